/*
 * Keeps the sync records in the encrypted store, each under a fixed prefix followed by the account
 * or profile it belongs to. The base, the upload and the claim are JSON objects: setters build
 * them and Write stores them, while getters go through Read and then check the fields they need,
 * so a damaged record comes back as none, just like a missing one. Value sets inside them pass
 * through ValuesJson and ValuesFrom, which Encode and Decode share. The profile links and the two
 * device-wide flags are plain strings.
 */
#include "game/persistence/AccountSyncState.h"

#include <nlohmann/json.hpp>

#include <iomanip>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "game/core/Prefs.h"

namespace {

using nlohmann::ordered_json;

// These names are the keys of records already on players' devices, so changing one orphans what
// was stored under it. The colon separates the prefix from the account or profile, and Read cuts
// its log text there. The last two have no colon because they exist once per device.
constexpr const char* BASE = "CloudBase:";
constexpr const char* UPLOAD = "CloudUpload:";
constexpr const char* CLAIM = "DailyClaim:";
constexpr const char* PROFILE = "AccountProfile:";
constexpr const char* OWNER = "ProfileOwner:";
constexpr const char* GUEST_MERGED = "GuestProgressMerged";
constexpr const char* RESUME_SIGN_IN = "ResumeSignIn";

ordered_json ValuesJson(const SaveMap& values) {
    // Pairs rather than an object: a value's type must survive (1.0 stays a float).
    ordered_json list = ordered_json::array();
    for (const auto& [name, value] : values) {
        // A named copy: the browser build's compiler cannot capture a structured binding.
        const std::string& key = name;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // Whatever is neither a string nor a 32-bit integer is tagged as a float, so a
                // further type in SaveValue would need its own tag here and a matching branch in
                // ValuesFrom. An integer 5 under the key "k" becomes ["k","i",5].
                const char* tag = std::is_same_v<T, std::string>    ? "s"
                                  : std::is_same_v<T, std::int32_t> ? "i"
                                                                    : "f";
                list.push_back({key, tag, v});
            },
            value);
    }
    return list;
}

// All or nothing: one malformed entry rejects the whole list. A base with keys left out would make
// the sync take those keys for local changes. An empty list is valid and gives an empty map.
std::optional<SaveMap> ValuesFrom(const ordered_json& list) {
    if (!list.is_array()) return std::nullopt;
    SaveMap values;
    for (const auto& entry : list) {
        if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() ||
            !entry[1].is_string())
            return std::nullopt;
        const std::string key = entry[0];
        const std::string tag = entry[1];
        const auto& value = entry[2];
        // The tag decides the type and the JSON value must fit it: "i" refuses 1.0, while "f" also
        // takes a number written without a fraction. An unknown tag ends in the last branch.
        if (tag == "s" && value.is_string()) {
            values.Set(key, value.get<std::string>());
        } else if (tag == "i" && value.is_number_integer()) {
            values.Set(key, value.get<std::int32_t>());
        } else if (tag == "f" && value.is_number()) {
            values.Set(key, value.get<float>());
        } else {
            return std::nullopt;
        }
    }
    return values;
}

// A stored record that does not read back is reported and treated as missing.
std::optional<ordered_json> Read(const std::string& name) {
    if (!Prefs::HasUnprefixedEncryptedKey(name)) return std::nullopt;
    // With exceptions turned off, text that does not parse yields a discarded value, which the
    // next test catches.
    ordered_json json =
        ordered_json::parse(Prefs::GetUnprefixedEncryptedString(name), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        // Only the part before the colon is logged, which keeps the account id out of the log:
        // "CloudBase:abc" is reported as "CloudBase".
        wg::Log::Warning("Cloud sync record " + name.substr(0, name.find(':')) +
                         " could not be read");
        return std::nullopt;
    }
    return json;
}

void Write(const std::string& name, const ordered_json& json) {
    Prefs::SetUnprefixedEncryptedString(name, json.dump());
}

}  // namespace

std::string AccountSyncState::Encode(const SaveMap& values) {
    return ValuesJson(values).dump();
}

std::optional<SaveMap> AccountSyncState::Decode(const std::string& text) {
    const ordered_json json = ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return ValuesFrom(json);
}

std::optional<CloudBase> AccountSyncState::Base(const std::string& account) {
    auto json = Read(BASE + account);
    if (!json) return std::nullopt;
    // A missing field gives a null default, which ValuesFrom refuses because it is not an array,
    // so absence and damage end in the same check below.
    auto values = ValuesFrom(json->value("values", ordered_json()));
    const auto revision = json->find("revision");
    if (!values || revision == json->end() || !revision->is_number_integer()) {
        wg::Log::Warning("Cloud sync record CloudBase could not be read");
        return std::nullopt;
    }
    return CloudBase{std::move(*values), revision->get<std::int64_t>()};
}

void AccountSyncState::SetBase(const std::string& account, const CloudBase& base) {
    // Every inner pair starts with a string, so nlohmann builds an object from the list, which is
    // the form Read insists on.
    Write(BASE + account, {{"revision", base.revision}, {"values", ValuesJson(base.values)}});
}

std::optional<PendingUpload> AccountSyncState::Upload(const std::string& account) {
    auto json = Read(UPLOAD + account);
    if (!json) return std::nullopt;
    auto entries = ValuesFrom(json->value("entries", ordered_json()));
    // The save id and base revision must come back exactly as they were stored, since the upload
    // is sent again under them; a record lacking either is of no use and is given up whole.
    const auto id = json->find("saveId");
    const auto revision = json->find("baseRevision");
    if (!entries || id == json->end() || !id->is_string() || revision == json->end() ||
        !revision->is_number_integer()) {
        wg::Log::Warning("Cloud sync record CloudUpload could not be read");
        return std::nullopt;
    }
    return PendingUpload{id->get<std::string>(), revision->get<std::int64_t>(),
                         std::move(*entries)};
}

void AccountSyncState::SetUpload(const std::string& account, const PendingUpload& upload) {
    Write(UPLOAD + account, {{"saveId", upload.saveId},
                             {"baseRevision", upload.baseRevision},
                             {"entries", ValuesJson(upload.entries)}});
}

void AccountSyncState::ClearUpload(const std::string& account) {
    Prefs::DeleteUnprefixedEncryptedKey(UPLOAD + account);
}

std::optional<DailyClaim> AccountSyncState::Claim(const std::string& account) {
    auto json = Read(CLAIM + account);
    if (!json) return std::nullopt;
    DailyClaim claim;
    claim.day = json->value("day", "");
    claim.claimId = json->value("claimId", "");
    // A missing mark reads as not credited, so the claim is asked again under its stored id.
    // Without a day or an id there is nothing to repeat, and the caller makes a new claim.
    claim.credited = json->value("credited", false);
    if (claim.day.empty() || claim.claimId.empty()) return std::nullopt;
    return claim;
}

void AccountSyncState::SetClaim(const std::string& account, const DailyClaim& claim) {
    Write(CLAIM + account,
          {{"day", claim.day}, {"claimId", claim.claimId}, {"credited", claim.credited}});
}

std::string AccountSyncState::ProfileOf(const std::string& account) {
    return Prefs::GetUnprefixedEncryptedString(PROFILE + account);
}

std::string AccountSyncState::OwnerOf(const std::string& profile) {
    return Prefs::GetUnprefixedEncryptedString(OWNER + profile);
}

// The link is written in both directions, and the two must agree: CirrusCloudSave finds an
// account's profile through the first, and uses the second to keep another account from adopting a
// profile that already has an owner.
void AccountSyncState::SetProfile(const std::string& account, const std::string& profile) {
    Prefs::SetUnprefixedEncryptedString(PROFILE + account, profile);
    Prefs::SetUnprefixedEncryptedString(OWNER + profile, account);
}

// The caller names the profile, so its owner link can go even though the account's own link is
// deleted first. The guest-merged and resume flags stay, as they belong to the device rather than
// to one account.
void AccountSyncState::Forget(const std::string& account, const std::string& profile) {
    for (const char* record : {BASE, UPLOAD, CLAIM, PROFILE})
        Prefs::DeleteUnprefixedEncryptedKey(record + account);
    Prefs::DeleteUnprefixedEncryptedKey(OWNER + profile);
}

bool AccountSyncState::GuestMerged() {
    // The key's presence is the answer; its value is not read.
    return Prefs::HasUnprefixedEncryptedKey(GUEST_MERGED);
}

void AccountSyncState::SetGuestMerged() {
    Prefs::SetUnprefixedEncryptedString(GUEST_MERGED, "1");
}

bool AccountSyncState::ResumeSignIn() {
    // Here the value counts, not the key's presence, because turning the flag off stores "0"
    // instead of deleting the entry.
    return Prefs::GetUnprefixedEncryptedString(RESUME_SIGN_IN) == "1";
}

void AccountSyncState::SetResumeSignIn(bool resume) {
    Prefs::SetUnprefixedEncryptedString(RESUME_SIGN_IN, resume ? "1" : "0");
}

std::string AccountSyncState::NewId() {
    static std::random_device device;
    std::ostringstream id;
    id << std::hex << std::setfill('0');
    // Four 32-bit numbers of eight digits each make the 32. The width holds for one output only,
    // so it is set each time, and the zero fill keeps small numbers full length: 0x1a2b is written
    // as 00001a2b.
    for (int i = 0; i < 4; ++i)
        id << std::setw(8) << device();
    return id.str();
}
