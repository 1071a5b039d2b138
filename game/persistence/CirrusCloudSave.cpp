#include "game/persistence/CirrusCloudSave.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/PlainPrefs.h"
#include "game/core/PlayerData.h"
#include "game/core/PlayerNotices.h"
#include "game/core/Prefs.h"
#include "game/core/SignInState.h"
#include "game/persistence/AccountSyncState.h"
#include "game/persistence/CloudValueText.h"
#include "game/persistence/LocalProfile.h"
#include "game/persistence/ProfileMerge.h"
#include "game/persistence/Serialization.h"
#include "game/progression/DailyReward.h"
#include "services/gameservices/GameServicesClient.h"

namespace {

using wg::services::GameServices;
using wg::services::ServicesError;

// The waits between tries of a failed sync: seconds first, then tens of seconds.
constexpr double kBackOffSeconds[] = {2, 5, 10, 30, 60};

// Read afresh at every step: a test or the program may install another client meanwhile.
wg::services::GameServicesClient& Client() {
    return GameServices::Client();
}

bool SignedIn() {
    return IsPlayerSignedIn();
}

// The sync stops where the open account changed under it (a sign-out, another account).
struct AccountChanged : std::runtime_error {
    AccountChanged() : std::runtime_error("the account changed during the sync") {}
};

void LogUploadError(const ServicesError& error) {
    switch (error.kind) {
        case wg::services::ErrorKind::Validation:
            wg::Log::Error(std::string("Cloud save refused the upload: ") + error.what());
            for (const auto& detail : error.details)
                wg::Log::Error(detail);
            break;
        case wg::services::ErrorKind::Authentication:
            // The account notifications take it from here (the sign-in is tried again).
            wg::Log::Warning(std::string("Cloud upload stopped, signed out: ") + error.what());
            break;
        default:
            // Unreachable or erring servers are expected on the road; the sync is tried again.
            wg::Log::Warning(std::string("Cloud sync failed: ") + error.what());
            break;
    }
}

std::string Shortened(const std::string& text) {
    return text.size() <= 40 ? text : text.substr(0, 40) + "...";
}

wg::services::CloudBatch ToBatch(const SaveMap& values) {
    wg::services::CloudBatch batch;
    for (const auto& [key, value] : values)
        batch.emplace_back(key,
                           std::visit([](auto v) { return wg::services::CloudValue(v); }, value));
    return batch;
}

// The cloud's values in their profile types; one that does not fit its key is left out.
SaveMap Typed(const wg::services::CloudValues& texts) {
    SaveMap values;
    for (const auto& [key, text] : texts) {
        if (auto value = ProfileValueFromText(key, text)) {
            values.Set(key, std::move(*value));
        } else {
            wg::Log::Warning("Saved value of the wrong type for " + key +
                             ", keeping the local value: " + Shortened(text));
        }
    }
    return values;
}

// What `local` holds that `base` does not (the pending changes), the server's keys aside.
SaveMap Changes(const SaveMap& local, const SaveMap& base) {
    SaveMap changes;
    for (const auto& [key, value] : local) {
        if (ProfileMerge::RuleOf(key) == MergeRule::CloudOnly) continue;
        const SaveValue* agreed = base.Find(key);
        if (!agreed || !LocalProfile::Same(*agreed, value)) changes.Set(key, value);
    }
    return changes;
}

// A base for a device that synced with the account before but no longer has a readable base
// (a damaged record, or a profile kept by an older version that knew no bases): counters
// count from the lesser of the two sides, so merging keeps the greater and nothing is counted
// twice; other keys count from the cloud, so the local side's changes stand.
SaveMap StandInBase(const SaveMap& local, const SaveMap& cloud) {
    SaveMap base = cloud;
    for (const auto& [key, value] : cloud) {
        const MergeRule rule = ProfileMerge::RuleOf(key);
        if (rule != MergeRule::Counter && rule != MergeRule::Balance) continue;
        const SaveValue* mine = local.Find(key);
        const auto* a = std::get_if<std::int32_t>(&value);
        const auto* b = mine ? std::get_if<std::int32_t>(mine) : nullptr;
        if (a && b) base.Set(key, std::min(*a, *b));
    }
    return base;
}

// Revisions only grow and the identifier is written with a profile's first upload: a cloud
// behind the base, or without the identifier the base had, is no longer the one agreed with.
bool CloudWasReset(const CloudBase& base, const SaveMap& cloud, std::int64_t revision) {
    return revision < base.revision || (base.values.Contains(CirrusCloudSave::ID_KEY) &&
                                        !cloud.Contains(CirrusCloudSave::ID_KEY));
}

std::string UtcDay() {
    const wg::DateTime now = wg::Clock::UtcNow();
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.year, now.month, now.day);
    return text;
}

constexpr const char* EVER_SYNCED = "CloudSynced:";

}  // namespace

void CirrusCloudSave::Install() {
    Prefs::SetCloudSave({
        [](const std::string& key, const SaveValue& value) {
            if (PlayerData::ID != PlayerData::BASE_ID) AddToSave(key, value);
        },
        [] { UploadCurrentSave(); },
    });
}

void CirrusCloudSave::ResetSession() {
    currentSave.Clear();
    account_.clear();
    downloaded_ = false;
    running_ = false;
    requested_ = false;
    mergedGuest_ = false;
    retryIn_ = 0;
    failures_ = 0;
    snapshotKeys_.clear();
    snapshotRead_ = false;
    idle_.clear();
}

void CirrusCloudSave::AddToSave(const std::string& key, const SaveValue& value) {
    currentSave.Set(key, value);
}

void CirrusCloudSave::OnApplicationQuit() {
    // The profile itself holds every pending change (what it holds beyond the base); the file
    // is the record of what had not reached the cloud at quit.
    if (wg::PlainPrefs::Default().ReadOnly()) return;
    Serialization::StoreSave(currentSave);
}

// ---- Choosing the account's profile --------------------------------------------------------

std::string CirrusCloudSave::ProfileFor(const std::string& account) {
    std::string profile = AccountSyncState::ProfileOf(account);
    if (!profile.empty()) return profile;
    // The install's first account adopts the profile opened at launch: what was played before
    // any sign-in, or the signed-in profile an older version kept. Every later account gets
    // its own.
    const std::string launched = Prefs::HasUnprefixedEncryptedKey(ID_KEY)
                                     ? Prefs::GetUnprefixedEncryptedString(ID_KEY)
                                     : std::string("ap_");
    if (!launched.empty() && launched != PlayerData::BASE_ID &&
        AccountSyncState::OwnerOf(launched).empty())
        return launched;
    return "ap_" + account + "_";
}

wg::Task<bool> CirrusCloudSave::Init() {
    mergedGuest_ = false;
    if (wg::PlainPrefs::Default().ReadOnly()) {
        wg::Log::Warning("Profile opened read-only by a second copy of the game: no cloud sync");
        co_return false;
    }
    const std::string account = Client().PlayerId();
    if (account.empty()) {
        wg::Log::Warning("Signed in without a player id: no cloud sync");
        co_return false;
    }
    const bool firstSignIn = AccountSyncState::ProfileOf(account).empty();
    const std::string profile = ProfileFor(account);
    if (account != account_) {
        downloaded_ = false;
        account_ = account;
    }
    AccountSyncState::SetProfile(account, profile);
    // The profile opened at the next launch, before its sign-in is through: progress made on
    // it meanwhile belongs to this account.
    Prefs::SetUnprefixedEncryptedString(ID_KEY, profile);
    PlayerData::SetupInitialDataValues();
    if (firstSignIn && !AccountSyncState::GuestMerged()) MergeGuestProgress();
    AccountSyncState::SetResumeSignIn(true);
    if (!Prefs::Flush()) wg::Log::Warning("The account's profile could not be saved yet");
    co_return co_await Synchronise();
}

void CirrusCloudSave::MergeGuestProgress() {
    const std::string accountProfile = PlayerData::ID;
    if (!Prefs::HasKey(PlayerData::BASE_ID + PlayerData::HAS_DATA_KEY)) return;
    PlayerData::ID = PlayerData::BASE_ID;
    const SaveMap guest = LocalProfile::Read({});
    PlayerData::ID = accountProfile;
    const SaveMap start = PlayerData::FirstLaunchValues();
    if (Changes(guest, start).Empty()) return;  // a guest who never played brings nothing
    // The guest's progress counts as a change of this device's, made against the start-up
    // values; the guest profile itself stays as it is.
    const SaveMap account = LocalProfile::Read({});
    LocalProfile::Write(ProfileMerge::Merge(start, guest, account), account);
    AccountSyncState::SetGuestMerged();
    mergedGuest_ = true;
    wg::Log::Info("Guest progress merged into the account's profile");
}

// ---- Running syncs -------------------------------------------------------------------------

bool CirrusCloudSave::CanSync() {
    return !account_.empty() && SignedIn() && !wg::PlainPrefs::Default().ReadOnly() &&
           Client().PlayerId() == account_ &&
           PlayerData::ID == AccountSyncState::ProfileOf(account_);
}

void CirrusCloudSave::StillOn(const std::string& account) {
    if (account != account_ || !CanSync()) throw AccountChanged();
}

void CirrusCloudSave::UploadCurrentSave() {
    if (!currentSave.Empty()) StampAttempt();
    if (!CanSync()) return;
    if (running_) {
        requested_ = true;
        return;
    }
    Synchronise();
}

void CirrusCloudSave::Tick(double realSeconds) {
    if (retryIn_ <= 0) return;
    retryIn_ -= realSeconds;
    if (retryIn_ > 0) return;
    retryIn_ = 0;
    if (!running_) Synchronise();
}

void CirrusCloudSave::ScheduleRetry() {
    const std::size_t step =
        std::min<std::size_t>(static_cast<std::size_t>(failures_), std::size(kBackOffSeconds) - 1);
    retryIn_ = kBackOffSeconds[step];
    ++failures_;
}

wg::Task<bool> CirrusCloudSave::Synchronise() {
    while (running_) {
        wg::TaskSource<void> turn;
        idle_.push_back(turn);
        co_await turn.GetTask();
    }
    running_ = true;
    requested_ = false;
    bool synced = false;
    try {
        synced = co_await SyncOnce(account_);
    } catch (const AccountChanged&) {
        wg::Log::Info("Cloud sync stopped: the account is no longer signed in");
    } catch (const ServicesError& error) {
        LogUploadError(error);
        if (error.kind == wg::services::ErrorKind::Validation && !account_.empty()) {
            // A refused save wrote nothing; sent again as it was it would only be refused again.
            AccountSyncState::ClearUpload(account_);
            Prefs::Flush();
        }
    } catch (const std::exception& error) {
        wg::Log::Error(std::string("Cloud sync failed: ") + error.what());
    }
    running_ = false;
    if (synced) {
        wg::Log::Info("Cloud sync complete");
        failures_ = 0;
        retryIn_ = 0;
    } else if (CanSync() || !account_.empty()) {
        // Tried again after a while, and at once when the account is signed in again.
        ScheduleRetry();
    }
    auto waiting = std::exchange(idle_, {});
    if (waiting.empty() && synced && requested_ && CanSync()) Synchronise();
    for (auto& turn : waiting)
        turn.SetResult();
    co_return synced;
}

wg::Task<bool> CirrusCloudSave::SyncOnce(std::string account) {
    if (!CanSync()) co_return false;
    co_await ResendUpload(account);
    for (int attempt = 0; attempt <= MAX_CONFLICT_RETRIES; ++attempt) {
        if (!downloaded_ || attempt > 0) co_await DownloadAndMerge(account);
        if (co_await UploadChanges(account)) {
            co_await ClaimDailyReward(account);
            co_return true;
        }
    }
    wg::Log::Warning("Cloud save kept changing during the sync; trying again later");
    co_return false;
}

// An upload kept on disk whose answer never came (lost, or the game was killed) goes again as
// it was: the server answers a repeated save id as the first time and applies it once.
wg::Task<void> CirrusCloudSave::ResendUpload(const std::string& account) {
    const std::optional<PendingUpload> upload = AccountSyncState::Upload(account);
    if (!upload) co_return;
    const wg::services::SaveOutcome outcome = co_await Client().SaveProfile(
        ToBatch(upload->entries), upload->saveId, upload->baseRevision);
    StillOn(account);
    Acknowledge(account, *upload, outcome.revision, outcome.saved);
}

bool CirrusCloudSave::Acknowledge(const std::string& account, const PendingUpload& upload,
                                  std::int64_t revision, bool saved) {
    AccountSyncState::ClearUpload(account);
    if (saved) {
        // The base is the cloud at the revision this save made: exactly the batch's values on
        // top of the base it was made on.
        std::optional<CloudBase> base = AccountSyncState::Base(account);
        if (base && base->revision == upload.baseRevision) {
            for (const auto& [key, value] : upload.entries)
                base->values.Set(key, value);
            base->revision = revision;
            AccountSyncState::SetBase(account, *base);
        }
        for (const auto& [key, value] : upload.entries) {
            const SaveValue* now = currentSave.Find(key);
            if (now && LocalProfile::Same(*now, value)) currentSave.Erase(key);
        }
    }
    if (!Prefs::Flush()) wg::Log::Warning("The cloud save's progress could not be kept yet");
    return saved;
}

std::vector<std::string> CirrusCloudSave::KnownKeys() {
    if (!std::exchange(snapshotRead_, true)) {
        // The snapshot the last run left names keys the profile may hold beyond the key
        // table; its values are in the profile already.
        if (auto snapshot = Serialization::TryRestoreSave()) {
            for (const auto& [key, text] : *snapshot)
                snapshotKeys_.push_back(key);
        }
    }
    std::vector<std::string> keys = snapshotKeys_;
    for (const auto& [key, value] : currentSave)
        keys.push_back(key);
    return keys;
}

wg::Task<void> CirrusCloudSave::DownloadAndMerge(const std::string& account) {
    wg::services::CloudProfile profile;
    try {
        profile = co_await Client().LoadProfile();
    } catch (const std::exception&) {
        // A failed or partial download is no sync: nothing is uploaded after it.
        wg::Log::Warning("Failed to Get Data from Cloud Save. Using local data.");
        throw;
    }
    StillOn(account);
    const SaveMap cloud = Typed(profile.values);
    if (cloud.Contains(ID_KEY)) {
        wg::Log::Info("Cloud data found for ID. Syncing remaining data.");
    } else {
        wg::Log::Info("Cloud save not found. Backing up initial save to Cloud.");
    }
    std::vector<std::string> keys = KnownKeys();
    for (const auto& [key, value] : cloud)
        keys.push_back(key);
    std::optional<CloudBase> base = AccountSyncState::Base(account);
    if (base) {
        for (const auto& [key, value] : base->values)
            keys.push_back(key);
    }
    const SaveMap local = LocalProfile::Read(keys);
    SaveMap baseValues;
    if (base && CloudWasReset(*base, cloud, profile.revision)) {
        // The cloud lost what it agreed with this device (its store made afresh, a profile
        // deleted): reading the base as agreed would count every value as removed by the
        // cloud, so the device's whole profile counts as its change instead.
        wg::Log::Warning("Cloud save was reset (revision " + std::to_string(profile.revision) +
                         ", last agreed " + std::to_string(base->revision) +
                         "); merging the whole local profile into it");
        baseValues = PlayerData::FirstLaunchValues();
    } else if (base) {
        baseValues = base->values;
    } else if (Prefs::HasUnprefixedEncryptedKey(EVER_SYNCED + account) ||
               Prefs::HasEncryptedKey(ID_KEY)) {
        wg::Log::Warning("No readable cloud base for this account; merging by the greater value");
        baseValues = StandInBase(local, cloud);
    } else {
        // Never synced with this account: its own earnings count from the start-up values.
        baseValues = PlayerData::FirstLaunchValues();
    }
    const SaveMap merged = ProfileMerge::Merge(baseValues, local, cloud);
    LocalProfile::Write(merged, local);
    AccountSyncState::SetBase(account, CloudBase{cloud, profile.revision});
    Prefs::SetUnprefixedEncryptedString(EVER_SYNCED + account, "1");
    currentSave.Clear();
    for (const auto& [key, value] : Changes(merged, cloud))
        currentSave.Set(key, value);
    if (!Prefs::Flush()) throw std::runtime_error("the merged profile could not be saved");
    downloaded_ = true;
    PlayerData::ReloadOpenProfile();
    wg::Log::Info("Local data synced with NMB Cloud Data.");
}

wg::Task<bool> CirrusCloudSave::UploadChanges(const std::string& account) {
    std::optional<CloudBase> base = AccountSyncState::Base(account);
    if (!base) throw std::runtime_error("the cloud base is missing");
    std::vector<std::string> keys = KnownKeys();
    for (const auto& [key, value] : base->values)
        keys.push_back(key);
    SaveMap changes = Changes(LocalProfile::Read(keys), base->values);
    if (!base->values.Contains(ID_KEY)) {
        // The marks of an existing cloud profile, written with its first upload.
        changes.Set(ID_KEY, PlayerData::ID);
        changes.Set(FORCE_REFRESH, 0);
    }
    currentSave = changes;  // what was queued and is the same as the cloud's is no change
    if (changes.Empty()) co_return true;
    StampAttempt();
    const std::vector<SaveMap::Entry> entries(changes.begin(), changes.end());
    for (std::size_t at = 0; at < entries.size(); at += MAX_BATCH_UPLOAD) {
        PendingUpload upload;
        upload.saveId = AccountSyncState::NewId();
        upload.baseRevision = base->revision;
        for (std::size_t i = at; i < std::min(entries.size(), at + MAX_BATCH_UPLOAD); ++i)
            upload.entries.Set(entries[i].first, entries[i].second);
        // On disk before it is sent: after a kill the same save goes again.
        AccountSyncState::SetUpload(account, upload);
        if (!Prefs::Flush()) {
            AccountSyncState::ClearUpload(account);
            throw std::runtime_error("the upload could not be kept on the device");
        }
        const wg::services::SaveOutcome outcome = co_await Client().SaveProfile(
            ToBatch(upload.entries), upload.saveId, upload.baseRevision);
        StillOn(account);
        if (!Acknowledge(account, upload, outcome.revision, outcome.saved)) co_return false;
        base = AccountSyncState::Base(account);
        if (!base) throw std::runtime_error("the cloud base is missing");
    }
    co_await StampSync();
    co_return true;
}

void CirrusCloudSave::StampAttempt() {
    Prefs::SetUnprefixedEncryptedString(CLOUD_ATTEMPT,
                                        std::to_string(wg::Clock::UtcNow().UnixMilliseconds()));
}

// The record of the last completed sync; it decides nothing.
wg::Task<void> CirrusCloudSave::StampSync() {
    try {
        const std::string stamp = co_await Client().CallFunction("SetSyncTimestamp");
        Prefs::SetUnprefixedEncryptedString(CLOUD_ATTEMPT, stamp);
    } catch (const std::exception& error) {
        wg::Log::Warning(std::string("Sync time not recorded: ") + error.what());
    }
}

// The day's reward: one claim id per UTC day and account, kept before the call; the coins are
// in the saved profile, with the claim marked credited, before the popup shows them.
wg::Task<void> CirrusCloudSave::ClaimDailyReward(const std::string& account) {
    std::optional<DailyClaim> claim = AccountSyncState::Claim(account);
    const std::string today = UtcDay();
    // An earlier claim whose answer never came is asked again before a new day's is made.
    if (!claim || (claim->credited && claim->day != today)) {
        claim = DailyClaim{today, AccountSyncState::NewId(), false};
        AccountSyncState::SetClaim(account, *claim);
        if (!Prefs::Flush()) co_return;
    }
    if (claim->credited) co_return;
    std::string reply;
    try {
        reply = co_await Client().ClaimDailyReward(claim->claimId);
    } catch (const std::exception& error) {
        wg::Log::Warning(std::string("Daily reward not claimed yet: ") + error.what());
        co_return;
    }
    StillOn(account);
    wg::Log::Info("DAILY REWARD = " + reply);
    const std::optional<std::int32_t> day = ParseCloudInt(reply);
    const bool due = day && *day > 0;
    Prefs::SaveTogether([&] {
        if (due) PlayerData::AddCoins(*day * DailyReward::COIN_REWARD);
        claim->credited = true;
        AccountSyncState::SetClaim(account, *claim);
        Prefs::UnsavedData = true;
    });
    if (!due) co_return;
    if (!Installed<PlayerNotices>::Get().ShowDailyReward(*day)) {
        wg::Log::Warning("Daily reward of day " + std::to_string(*day) + " not shown: no menus");
    }
}
