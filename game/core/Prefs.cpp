/*
 * Passes plain reads and writes straight to the device store and encrypted ones through
 * Encrypted(), which hands out the single open store. Opening takes two steps: a worker thread
 * derives the keys into `opening_`, then the first encrypted call after InitEncryptedStore
 * collects the result. Encrypted profile writes raise UnsavedData and pass through Queue; Save
 * then flushes both stores, asks for the upload and lowers the flag if the flush succeeded.
 */
#include "game/core/Prefs.h"

#include "engine/core/Log.h"
#include "engine/core/PlainPrefs.h"
#include "engine/core/compat/Async.h"
#include "game/core/PlayerData.h"

namespace {

wg::PlainPrefs& Plain() {
    return wg::PlainPrefs::Default();
}

}  // namespace

void Prefs::PrepareEncryptedStore(const wg::EncryptedPrefs::Settings& settings) {
    if (opening_.valid()) opening_.wait();  // one derivation at a time, in order
    // The store only keeps a reference to the plain store, taken here on the main thread.
    opening_ = wg::StartAsync([&plain = Plain(), settings] {
        return std::make_unique<wg::EncryptedPrefs>(plain, settings);
    });
    // Marks `opening_` as prepared but not yet asked for; until InitEncryptedStore clears it,
    // Encrypted() keeps to a store already open.
    preparing_ = settings;
}

void Prefs::InitEncryptedStore(const wg::EncryptedPrefs::Settings& settings) {
    // A preparation counts only when password, salt and iterations all match. After an earlier
    // InitEncryptedStore `preparing_` is empty, so a repeated call derives the keys again.
    const bool prepared =
        opening_.valid() && preparing_ && preparing_->password == settings.password &&
        preparing_->salt == settings.salt && preparing_->iterations == settings.iterations;
    if (!prepared) PrepareEncryptedStore(settings);
    preparing_.reset();
    encrypted_.reset();
}

void Prefs::SetCloudSave(CloudSave cloudSave) {
    cloudSave_ = std::move(cloudSave);
}

wg::EncryptedPrefs& Prefs::Encrypted() {
    if (!encrypted_ && (!opening_.valid() || preparing_)) {
        // The loader opens the store first; should anything run earlier, the default settings
        // are the ones it would have used, so nothing written now is lost.
        wg::Log::Error("Encrypted preferences used before InitEncryptedStore; opening them now");
        InitEncryptedStore();
    }
    // get() empties the future, so this branch runs once for each opening and later calls go
    // straight to `encrypted_`.
    if (opening_.valid() && !preparing_) {
        encrypted_ = opening_.get();
        encrypted_->MendPlainStore();  // here, on the main thread that owns the plain store
    }
    // The device's plain store can be reopened (tests do); follow it.
    if (&encrypted_->Plain() != &Plain()) {
        encrypted_->Rebind(Plain());
    }
    return *encrypted_;
}

std::string Prefs::ID() {
    return PlayerData::ID;
}

std::string Prefs::GetString(const std::string& key) {
    return Plain().GetString(key);
}
std::int32_t Prefs::GetInt(const std::string& key) {
    return Plain().GetInt(key);
}
float Prefs::GetFloat(const std::string& key) {
    return Plain().GetFloat(key);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Plain().SetString(key, value);
}
void Prefs::SetInt(const std::string& key, std::int32_t value) {
    Plain().SetInt(key, value);
}
void Prefs::SetFloat(const std::string& key, float value) {
    Plain().SetFloat(key, value);
}
bool Prefs::HasKey(const std::string& key) {
    return Plain().HasKey(key);
}
void Prefs::DeleteKey(const std::string& key) {
    Plain().DeleteKey(key);
}

std::string Prefs::GetEncryptedString(const std::string& key) {
    return Encrypted().GetString(ID() + key);
}
std::int32_t Prefs::GetEncryptedInt(const std::string& key) {
    return Encrypted().GetInt(ID() + key);
}
float Prefs::GetEncryptedFloat(const std::string& key) {
    return Encrypted().GetFloat(ID() + key);
}
bool Prefs::HasEncryptedKey(const std::string& key) {
    return Encrypted().HasKey(ID() + key);
}

void Prefs::SetEncryptedString(const std::string& key, const std::string& value, bool addToCloud) {
    UnsavedData = true;
    Encrypted().SetString(ID() + key, value);
    Queue(key, value, addToCloud);
}

void Prefs::SetEncryptedInt(const std::string& key, std::int32_t value, bool addToCloud) {
    UnsavedData = true;
    Encrypted().SetInt(ID() + key, value);
    // With the ID "ap_", the key "Coins" is stored above as "ap_Coins" but queued here as plain
    // "Coins".
    Queue(key, value, addToCloud);
}

void Prefs::SetEncryptedFloat(const std::string& key, float value, bool addToCloud) {
    UnsavedData = true;
    Encrypted().SetFloat(ID() + key, value);
    Queue(key, value, addToCloud);
}

void Prefs::Queue(const std::string& key, const SaveValue& value, bool addToCloud) {
    if (addToCloud && cloudSave_.addToSave) {
        cloudSave_.addToSave(key, value);
    }
}

std::string Prefs::GetUnprefixedEncryptedString(const std::string& key) {
    return Encrypted().GetString(key);
}
void Prefs::SetUnprefixedEncryptedString(const std::string& key, const std::string& value) {
    Encrypted().SetString(key, value);
}
bool Prefs::HasUnprefixedEncryptedKey(const std::string& key) {
    return Encrypted().HasKey(key);
}

void Prefs::DeleteAll() {
    Encrypted().DeleteAll();
    Plain().DeleteAll();
    UnsavedData = true;
}

void Prefs::Save() {
    // A held save leaves UnsavedData raised, which is what makes the Save at the end of
    // SaveTogether write.
    if (!UnsavedData || heldSaves_ > 0) {
        return;
    }
    const bool saved = Plain().Save() && Encrypted().Save();
    if (cloudSave_.uploadCurrentSave) {
        cloudSave_.uploadCurrentSave();
    }
    if (saved) {
        saveProblem_.clear();
        UnsavedData = false;
    } else {
        saveProblem_ = Plain().SaveError();
    }
}

void Prefs::SaveAtQuit() {
    Save();
    // Save returns early when no encrypted value has changed, so this second write catches plain
    // settings changed alone. A problem already recorded is kept.
    if (!Plain().Save() && saveProblem_.empty()) saveProblem_ = Plain().SaveError();
}

std::string Prefs::SaveProblem() {
    if (Plain().ReadOnly()) return Plain().SaveError();
    return saveProblem_;
}

void Prefs::SaveTogether(const std::function<void()>& writes) {
    // A count rather than a flag, so calls can nest: an inner call leaves it at 1 and its Save
    // returns, the outer one brings it to 0 and writes. The destructor lowers it even if `writes`
    // throws.
    struct Hold {
        Hold() { ++heldSaves_; }
        ~Hold() { --heldSaves_; }
    };
    {
        // The block ends before the Save below; with the hold still in place that Save would
        // return without writing.
        Hold hold;
        writes();
    }
    Save();
}
