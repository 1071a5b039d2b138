#include "game/persistence/CirrusCloudSave.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/characters/SkeletonTools.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/menus/MenuController.h"
#include "game/persistence/CloudValueText.h"
#include "game/persistence/Serialization.h"
#include "game/signin/CirrusAuth.h"
#include "services/gameservices/GameServicesClient.h"

namespace {

using wg::services::GameServices;
using wg::services::ServicesError;

// Read afresh at every step: a test or the program may install another client meanwhile.
wg::services::GameServicesClient& Client() {
    return GameServices::Client();
}

bool SignedIn() {
    return Tavlora::SSO::CirrusAuth::IsAuthenticated();
}

// Equal values, floats compared by their bits so that a NaN counts as unchanged.
bool SameValue(const SaveValue& a, const SaveValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        const float y = std::get<float>(b);
        return std::memcmp(x, &y, sizeof y) == 0;
    }
    return a == b;
}

void LogUploadError(const ServicesError& error) {
    switch (error.kind) {
        case wg::services::ErrorKind::Validation:
            wg::Log::Error(std::string("Cloud save refused the upload: ") + error.what());
            for (const auto& detail : error.details)
                wg::Log::Error(detail);
            break;
        case wg::services::ErrorKind::Authentication:
            // The account notifications take it from here (the sign-in is retried).
            wg::Log::Warning(std::string("Cloud upload stopped, signed out: ") + error.what());
            break;
        default:
            wg::Log::Error(std::string("Cloud upload failed: ") + error.what());
            break;
    }
}

std::string Shortened(const std::string& text) {
    return text.size() <= 40 ? text : text.substr(0, 40) + "...";
}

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
    uploading_ = false;
    uploadRequested_ = false;
    syncing_ = false;
    snapshotRead_ = false;
}

void CirrusCloudSave::AddToSave(const std::string& key, const SaveValue& value) {
    currentSave.Set(key, value);
}

void CirrusCloudSave::ForceAddToSave(const std::string& key, ValueType type) {
    switch (type) {
        case ValueType::String:
            AddToSave(key, Prefs::GetEncryptedString(key));
            return;
        case ValueType::Int:
            AddToSave(key, Prefs::GetEncryptedInt(key));
            return;
        case ValueType::Float:
            AddToSave(key, Prefs::GetEncryptedFloat(key));
            return;
    }
    wg::Log::Warning("Type not recognized. The supported types are string, int, and float.");
}

void CirrusCloudSave::OnApplicationQuit() {
    if (snapshotRead_) {
        Serialization::StoreSave(currentSave);
        return;
    }
    // No sync read the snapshot this run (a guest's run, a sign-in that never got through):
    // the values the last run left in it have not reached the cloud either. They stay, under
    // this run's newer ones.
    TextMap texts = Serialization::TryRestoreSave().value_or(TextMap{});
    for (const auto& [key, value] : currentSave)
        texts.Set(key, SaveValueToText(value));
    Serialization::StoreTexts(texts);
}

// ---- First synchronisation -----------------------------------------------------------------

wg::Task<void> CirrusCloudSave::Init() {
    // Uploads asked for meanwhile wait for the sync: queued values must not reach the cloud
    // before it is known which copy wins.
    syncing_ = true;
    std::exception_ptr failure;
    try {
        co_await Synchronise();
    } catch (...) {
        failure = std::current_exception();
    }
    syncing_ = false;
    // What the local copy holds beyond the cloud goes up now rather than at the next save.
    const bool pending = !failure && !currentSave.Empty();
    if (std::exchange(uploadRequested_, false) || pending) UploadCurrentSave();
    if (failure) std::rethrow_exception(failure);
}

wg::Task<void> CirrusCloudSave::Synchronise() {
    bool localSaveMoreRecentThanCloud = false;
    std::vector<std::string> keys{ID_KEY, SYNC_TIMESTAMP};
    const wg::services::CloudValues head = co_await Client().LoadValues(std::move(keys));
    const bool firstSyncOfProcess = !std::exchange(snapshotRead_, true);
    if (auto stamp = head.find(SYNC_TIMESTAMP); stamp != head.end()) {
        try {
            localSaveMoreRecentThanCloud = LocalCopyWins(stamp->second, firstSyncOfProcess);
        } catch (const std::exception& error) {
            wg::Log::Error(std::string("Could not use the local save: ") + error.what());
        }
    }
    const auto id = head.find(ID_KEY);
    const std::string identifier = id == head.end() ? "" : RemoveQuotationMarks(id->second);
    if (identifier.empty()) {
        ForceAddNewSaveToCloud();
    } else {
        Prefs::SetUnprefixedEncryptedString(ID_KEY, identifier);
        PlayerData::SetupInitialDataValues();
        if (!localSaveMoreRecentThanCloud) {
            wg::Log::Info("Cloud data found for ID. Syncing remaining data.");
            co_await GetDataFromCloudSave();
        }
    }
    const std::string reward = co_await Client().CallFunction("GetDailyReward");
    wg::Log::Info("DAILY REWARD = " + reward);
    ShowDailyReward(reward);
}

bool CirrusCloudSave::LocalCopyWins(const std::string& cloudStamp, bool firstSyncOfProcess) {
    const std::int64_t local =
        ParseCloudInt64(Prefs::GetUnprefixedEncryptedString(CLOUD_ATTEMPT)).value_or(0);
    const std::int64_t cloud = ParseCloudInt64(RemoveQuotationMarks(cloudStamp)).value_or(0);
    if (local <= cloud) return false;
    // The local copy beyond the cloud's: this run's queue, and on the first sync of a run what
    // the last run left in the snapshot file. After that first sync the file is older than
    // what this run has written, so it is not read again.
    bool localValues = !currentSave.Empty();
    if (firstSyncOfProcess) {
        const std::optional<TextMap> snapshot = Serialization::TryRestoreSave();
        if (!snapshot) throw std::runtime_error("the snapshot file does not hold a text map");
        // Applied and queued again: these values never reached the cloud. Values this run
        // has queued since are newer still.
        for (const auto& [key, text] : *snapshot) {
            if (!currentSave.Contains(key)) localValues |= ApplyTextToProfile(key, text, true);
        }
    }
    if (localValues) wg::Log::Info("Local Save more recent than cloud. Using local.");
    return localValues;
}

bool CirrusCloudSave::ApplyTextToProfile(const std::string& key, const std::string& text,
                                         bool queueForCloud) {
    const std::optional<SaveValue> value = ProfileValueFromText(key, text);
    if (!value) {
        wg::Log::Warning("Saved value of the wrong type for " + key +
                         ", keeping the local value: " + Shortened(text));
        return false;
    }
    if (const auto* number = std::get_if<std::int32_t>(&*value)) {
        Prefs::SetEncryptedInt(key, *number, false);
    } else if (const auto* real = std::get_if<float>(&*value)) {
        Prefs::SetEncryptedFloat(key, *real, false);
    } else {
        Prefs::SetEncryptedString(key, std::get<std::string>(*value), false);
    }
    if (queueForCloud) AddToSave(key, *value);
    return true;
}

wg::Task<void> CirrusCloudSave::GetDataFromCloudSave() {
    try {
        const wg::services::CloudValues all = co_await Client().LoadAllValues();
        for (const auto& [key, text] : all) {
            // The cloud's value stands; a value queued before the sync would undo it.
            if (ApplyTextToProfile(key, text, false)) currentSave.Erase(key);
        }
        wg::Log::Info("Local data synced with NMB Cloud Data.");
    } catch (const std::exception&) {
        wg::Log::Warning("Failed to Get Data from Cloud Save. Using local data.");
    }
}

void CirrusCloudSave::ForceAddNewSaveToCloud() {
    wg::Log::Info("Cloud save not found. Backing up initial save to Cloud.");
    AddToSave(ID_KEY, PlayerData::ID);
    AddToSave(FORCE_REFRESH, 0);
    ForceAddToSave(PlayerData::CURRENT_SKIN_KEY, tString);
    ForceAddToSave(PlayerData::CURRENT_SKIN_COLOR_KEY, tInt);
    ForceAddToSave(PlayerData::COINS_KEY, tInt);
    ForceAddToSave(PlayerData::UNLOCKED_SKINS_COUNT_KEY, tInt);
    ForceAddToSave(PlayerData::XP_KEY, tInt);
    for (int t = 0; t < PlayerData::NUM_EQUIPMENT_TYPES; ++t) {
        ForceAddToSave(PlayerData::EQUIPMENT_SLOT_KEY + std::to_string(t), tInt);
        const int count = t < kEquipmentTypeCount ? SkeletonTools::equipmentCounts[t] : 0;
        for (int i = 0; i < count; ++i) {
            if (PlayerData::IsEquipmentUnlocked(t, i))
                ForceAddToSave(PlayerData::EQUIPMENT_KEY + std::to_string(t) + std::to_string(i),
                               tInt);
        }
    }
    for (int n = 0; n < Prefs::GetEncryptedInt(PlayerData::UNLOCKED_SKINS_COUNT_KEY); ++n)
        ForceAddToSave(PlayerData::UNLOCKED_SKIN_SLOT_KEY + std::to_string(n), tString);
    UploadCurrentSave();
}

void CirrusCloudSave::ShowDailyReward(const std::string& reply) {
    const std::optional<std::int32_t> day = ParseCloudInt(reply);
    if (!day || *day <= 0) return;
    if (MenuController::Instance) {
        MenuController::Instance->StartDailyReward(*day);
    } else {
        wg::Log::Warning("Daily reward of day " + std::to_string(*day) + " not shown: no menus");
    }
}

// ---- Uploads -------------------------------------------------------------------------------

void CirrusCloudSave::StampAttempt() {
    Prefs::SetUnprefixedEncryptedString(CLOUD_ATTEMPT,
                                        std::to_string(wg::Clock::UtcNow().UnixMilliseconds()));
}

void CirrusCloudSave::UploadCurrentSave() {
    // The attempt time says when local values last set out for the cloud. A save that has
    // nothing queued (the loader's, a guest's) sends nothing: stamped, it would make the
    // values of an older snapshot look newer than another device's later upload.
    if (!currentSave.Empty()) StampAttempt();
    if (!SignedIn()) return;
    if (uploading_ || syncing_) {
        uploadRequested_ = true;
        return;
    }
    RunUploads();
}

wg::Task<void> CirrusCloudSave::RunUploads() {
    uploading_ = true;
    for (;;) {
        uploadRequested_ = false;
        const bool completed = co_await UploadOnce();
        // Entries changed while their upload was in flight are still queued: send them too.
        const bool again = uploadRequested_ || (completed && !currentSave.Empty());
        if (!again || !SignedIn()) break;
        StampAttempt();
    }
    uploading_ = false;
}

wg::Task<bool> CirrusCloudSave::UploadOnce() {
    const std::vector<SaveMap::Entry> sent(currentSave.begin(), currentSave.end());
    try {
        for (std::size_t at = 0; at < sent.size(); at += MAX_BATCH_UPLOAD) {
            const std::size_t end = std::min(sent.size(), at + MAX_BATCH_UPLOAD);
            co_await Client().ForceSave(
                wg::services::CloudBatch(sent.begin() + static_cast<std::ptrdiff_t>(at),
                                         sent.begin() + static_cast<std::ptrdiff_t>(end)));
        }
        const std::string stamp = co_await Client().CallFunction("SetSyncTimestamp");
        Prefs::SetUnprefixedEncryptedString(CLOUD_ATTEMPT, stamp);
        for (const auto& [key, value] : sent) {
            const SaveValue* now = currentSave.Find(key);
            if (now && SameValue(*now, value)) currentSave.Erase(key);
        }
        co_return true;
    } catch (const ServicesError& error) {
        LogUploadError(error);
    } catch (const std::exception& error) {
        wg::Log::Error(std::string("Cloud upload failed: ") + error.what());
    }
    co_return false;
}
