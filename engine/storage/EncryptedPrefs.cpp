/*
 * Stores typed values in the plain store as authenticated text. Each write goes through Seal,
 * which puts a type byte in front of the payload, encrypts both and files the result under the
 * key's hashed name. Each read goes through Open, which finds the same name, has OpenStored check
 * and decrypt the text, and hands the type byte and payload back to the typed getters.
 * MendPlainStore uses OpenStored as well, to judge entries by name alone. Both directions must
 * agree on key derivation, byte layout and associated data, or existing entries stop opening.
 */
#include "engine/storage/EncryptedPrefs.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/compat/BitCast.h"
#include "engine/crypto/Aes.h"
#include "engine/crypto/Kdf.h"

namespace wg {
namespace {

using crypto::Bytes;
using crypto::ByteView;

// Stored entry: base64 of [format][nonce][ciphertext + tag]; the format byte and the entry
// name are authenticated with the value.
constexpr std::uint8_t kFormat = 1;
// Serves the AES-256 key and the HMAC key alike, so one derivation yields twice this many bytes.
constexpr std::size_t kKeySize = 32;

// Seal and OpenStored must build identical bytes here, because GCM rejects the entry on any
// difference. Changing this layout makes the entries already stored unreadable.
Bytes AssociatedData(std::string_view entryName) {
    Bytes data(1 + entryName.size());
    data[0] = kFormat;
    std::copy(entryName.begin(), entryName.end(), data.begin() + 1);
    return data;
}

// Fixes the byte order whatever the host uses: 258 becomes 02 01 00 00.
Bytes LittleEndian(std::uint32_t bits) {
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

std::optional<std::uint32_t> FromLittleEndian(const Bytes& bytes) {
    // A payload of another length is refused before the fixed indexes below could read past its
    // end.
    if (bytes.size() != 4) {
        return std::nullopt;
    }
    // Each byte is widened before its shift; a bare byte would promote to signed int, and shifting
    // 0x80 or more left by 24 does not fit there.
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

EncryptedPrefs::EncryptedPrefs(PlainPrefs& plain, const Settings& settings) : plain_(&plain) {
    // One slow derivation gives 64 bytes: the first 32 encrypt values, the last 32 hash names.
    // Another password, salt or iteration count changes both halves, so earlier entries are then
    // not even found by name.
    const Bytes material = crypto::Pbkdf2Sha256(settings.password, crypto::AsBytes(settings.salt),
                                                settings.iterations, 2 * kKeySize);
    valueKey_.assign(material.begin(), material.begin() + kKeySize);
    nameKey_.assign(material.begin() + kKeySize, material.end());
}

void EncryptedPrefs::Rebind(PlainPrefs& plain) {
    plain_ = &plain;
    // The reported names belonged to the previous store, so damage in the new one must be able to
    // warn again. Mending comes last because it works through plain_.
    reported_.clear();
    MendPlainStore();
}

// The hash is deterministic, so a key leads to the same entry each time, but it cannot be turned
// back: keys cannot be listed from the plain store.
std::string EncryptedPrefs::EntryName(std::string_view key) const {
    return crypto::ToHex(crypto::HmacSha256(nameKey_, crypto::AsBytes(key)));
}

void EncryptedPrefs::Seal(std::string_view key, Tag tag, ByteView payload) {
    const std::string name = EntryName(key);
    // The type byte is encrypted along with the payload, so the plaintext is never empty, even for
    // an empty string. An int gives five bytes: 'i' and four of value.
    Bytes plaintext{static_cast<std::uint8_t>(tag)};
    plaintext.insert(plaintext.end(), payload.begin(), payload.end());
    // GCM must not reuse a nonce under one key, so each write draws a new one. Writing the same
    // value twice therefore stores different text.
    const Bytes nonce = crypto::RandomBytes(crypto::kGcmNonceSize);
    const Bytes sealed = crypto::Aes256GcmSeal(valueKey_, nonce, plaintext, AssociatedData(name));
    Bytes stored{kFormat};
    stored.insert(stored.end(), nonce.begin(), nonce.end());
    stored.insert(stored.end(), sealed.begin(), sealed.end());
    plain_->SetString(name, crypto::Base64Encode(stored));
    // The entry is good again, so damage found later deserves a new warning.
    reported_.erase(name);
}

// Works from the entry name instead of the key because mending sees only the names in the plain
// store. It logs nothing; Open does the reporting.
std::optional<Bytes> EncryptedPrefs::OpenStored(std::string_view name,
                                                std::string_view stored) const {
    auto bytes = crypto::Base64Decode(std::string(stored));
    // The length test comes first: it covers empty input before the first byte is read and keeps
    // both subspans below in range.
    if (!bytes || bytes->size() <= 1 + crypto::kGcmNonceSize || (*bytes)[0] != kFormat) {
        return std::nullopt;
    }
    const ByteView all(*bytes);
    auto opened =
        crypto::Aes256GcmOpen(valueKey_, all.subspan(1, crypto::kGcmNonceSize),
                              all.subspan(1 + crypto::kGcmNonceSize), AssociatedData(name));
    // Open reads the type byte at index 0 without a check of its own, so an empty plaintext counts
    // as a failure here.
    if (!opened || opened->empty()) return std::nullopt;
    return opened;
}

std::optional<EncryptedPrefs::Opened> EncryptedPrefs::Open(std::string_view key) const {
    const std::string name = EntryName(key);
    // An absent entry is an ordinary miss and stays silent; only one that exists but does not open
    // is warned about.
    if (!plain_->HasKey(name)) {
        return std::nullopt;
    }
    std::optional<Bytes> opened;
    // A number stored under this name cannot be a sealed value, so it leaves `opened` empty and
    // takes the failure path.
    if (plain_->TypeOf(name) == PlainPrefs::Type::Text) {
        opened = OpenStored(name, plain_->GetString(name));
    }
    if (!opened) {
        // insert() reports true only the first time a name goes in, which limits repeated reads of
        // a damaged entry to one warning.
        if (reported_.insert(name).second) {
            Log::Warning("Encrypted preference " + std::string(key) +
                         " failed authentication and reads as missing");
        }
        return std::nullopt;
    }
    // The cast accepts whatever byte was stored; callers compare the tag before they use the
    // payload.
    return Opened{static_cast<Tag>((*opened)[0]), Bytes(opened->begin() + 1, opened->end())};
}

// Our entries are named by a key hash, 64 hex digits; the plain store's own names are short
// words. A name of that length that is not hex is one of ours with a damaged name.
bool EncryptedPrefs::IsEntryName(std::string_view name) {
    // A SHA-256 digest has 32 bytes, the same as kKeySize, and hex takes two digits a byte: 64
    // characters.
    return name.size() == 2 * kKeySize;
}

void EncryptedPrefs::MendPlainStore() {
    // The callback answers in three ways: nothing for a name that is not ours, true for an entry
    // that opens, false for a damaged one.
    plain_->RepairFromBackup(
        [this](std::string_view name, std::string_view text) -> std::optional<bool> {
            if (!IsEntryName(name)) return std::nullopt;
            // The name is authenticated too, so an intact value under a damaged name also fails
            // here.
            return OpenStored(name, text).has_value();
        });
}

std::int32_t EncryptedPrefs::GetInt(std::string_view key) const {
    auto opened = Open(key);
    // Types are not converted: a stored float reads as 0 here. Since 0 can also be a stored value,
    // use Get to tell the cases apart.
    if (!opened || opened->tag != Tag::Int) {
        return 0;
    }
    auto bits = FromLittleEndian(opened->payload);
    return bits ? static_cast<std::int32_t>(*bits) : 0;
}

float EncryptedPrefs::GetFloat(std::string_view key) const {
    auto opened = Open(key);
    if (!opened || opened->tag != Tag::Float) {
        return 0.0f;
    }
    auto bits = FromLittleEndian(opened->payload);
    // The bit pattern is restored, not a decimal text, so the float comes back exactly as it was
    // set.
    return bits ? wg::BitCast<float>(*bits) : 0.0f;
}

std::string EncryptedPrefs::GetString(std::string_view key) const {
    auto opened = Open(key);
    if (!opened || opened->tag != Tag::Text) {
        return {};
    }
    return crypto::ToText(opened->payload);
}

std::optional<EncryptedPrefs::Value> EncryptedPrefs::Get(std::string_view key) const {
    auto opened = Open(key);
    if (!opened) return std::nullopt;
    switch (opened->tag) {
        case Tag::Int:
            if (auto bits = FromLittleEndian(opened->payload))
                return Value(static_cast<std::int32_t>(*bits));
            return std::nullopt;
        case Tag::Float:
            if (auto bits = FromLittleEndian(opened->payload))
                return Value(wg::BitCast<float>(*bits));
            return std::nullopt;
        case Tag::Text:
            return Value(crypto::ToText(opened->payload));
    }
    // Reached when the type byte is none of the three known tags.
    return std::nullopt;
}

void EncryptedPrefs::SetInt(std::string_view key, std::int32_t value) {
    Seal(key, Tag::Int, LittleEndian(static_cast<std::uint32_t>(value)));
}

void EncryptedPrefs::SetFloat(std::string_view key, float value) {
    Seal(key, Tag::Float, LittleEndian(wg::BitCast<std::uint32_t>(value)));
}

void EncryptedPrefs::SetString(std::string_view key, std::string_view value) {
    Seal(key, Tag::Text, crypto::AsBytes(value));
}

bool EncryptedPrefs::HasKey(std::string_view key) const {
    // Decrypts the entry in full, so this costs as much as a read and may log the warning. True
    // says nothing about the type: a getter for another type still returns its default.
    return Open(key).has_value();
}

void EncryptedPrefs::DeleteKey(std::string_view key) {
    const std::string name = EntryName(key);
    plain_->DeleteKey(name);
    reported_.erase(name);
}

void EncryptedPrefs::DeleteAll() {
    plain_->DeleteAll();
    reported_.clear();
}

bool EncryptedPrefs::Save() {
    return plain_->Save();
}

}  // namespace wg
