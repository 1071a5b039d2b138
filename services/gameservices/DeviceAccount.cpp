/*
 * Settles which account name this installation uses: a valid chosen name, then a valid environment
 * value, then a stored name cached per data folder. The stored name lives in a file and, when a
 * keeper is set, in a second copy; a valid file wins, and a new name is made only when neither
 * copy is valid. One mutex guards all of this state and is held while the keeper's callbacks run,
 * so they must not call back into Name, SetName or SetKeeper.
 */
#include "services/gameservices/DeviceAccount.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <mutex>
#include <random>
#include <sstream>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace wg::services {
namespace {

constexpr const char* ACCOUNT_FILE = "services-account";

std::mutex MUTEX;
std::string CHOSEN_NAME;
// Read or made once per data folder and run: a folder that cannot keep the file still gives
// one account for the whole run.
std::filesystem::path STORED_FOLDER;
std::string STORED_NAME;
DeviceAccount::Keeper KEEPER;

std::string NewDeviceName() {
    std::random_device device;
    std::ostringstream name;
    name << "device-" << std::hex << std::setfill('0');
    for (int i = 0; i < 4; ++i)
        name << std::setw(8) << device();
    return name.str();
}

void KeepFile(const std::filesystem::path& file, const std::string& name) {
    if (!WriteFileAtomically(file, name + "\n"))
        Log::Warning("Game services: the device account could not be kept; it lasts this run");
}

std::string StoredName() {
    auto file = Paths::PersistentDataPath() / ACCOUNT_FILE;
    std::error_code error;
    // Used only to tell a damaged file from a missing one in the log; passing the error code keeps
    // a failed query from throwing.
    const bool exists = std::filesystem::exists(file, error);
    std::ifstream in(file);
    std::string name;
    const std::string kept = KEEPER.load ? KEEPER.load() : std::string();
    if (in && std::getline(in, name) && DeviceAccount::IsValidName(name)) {
        // Brings the second copy in line with the file, and skips the store when they already
        // agree.
        if (KEEPER.store && kept != name) KEEPER.store(name);
        return name;
    }
    // An empty name is not valid, so having no keeper, or one that holds nothing, falls through to
    // making a new account.
    if (DeviceAccount::IsValidName(kept)) {
        Log::Warning(std::string("Game services: the device account file is ") +
                     (exists ? "damaged" : "missing") + "; restored from the profile");
        KeepFile(file, kept);
        return kept;
    }
    name = NewDeviceName();
    if (exists) {
        Log::Warning(
            "Game services: the device account file is damaged and the profile keeps "
            "no copy; making a new account");
    } else {
        Log::Info("Game services: a new install; made its device account");
    }
    KeepFile(file, name);
    if (KEEPER.store) KEEPER.store(name);
    return name;
}

}  // namespace

bool DeviceAccount::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
            return false;
    }
    return true;
}

void DeviceAccount::SetKeeper(Keeper keeper) {
    std::lock_guard lock(MUTEX);
    KEEPER = std::move(keeper);
    STORED_FOLDER.clear();  // read again, now with the second copy to check against
    STORED_NAME.clear();
}

void DeviceAccount::SetName(std::string name) {
    std::lock_guard lock(MUTEX);
    // Not checked here: Name() validates it on each call, and passes over an invalid one with a
    // warning.
    CHOSEN_NAME = std::move(name);
}

std::string DeviceAccount::Name() {
    std::lock_guard lock(MUTEX);
    const char* environment = std::getenv("WORDGAME_SERVICES_ACCOUNT");
    for (const std::string& candidate :
         {CHOSEN_NAME, std::string(environment ? environment : "")}) {
        if (candidate.empty()) continue;
        if (IsValidName(candidate)) return candidate;
        Log::Warning(
            "Game services: ignoring an account name that is not 1 to 64 letters, digits, "
            "_ - or .");
    }
    // Made once and kept: the same installation is the same player on every run.
    if (STORED_NAME.empty() || STORED_FOLDER != Paths::PersistentDataPath()) {
        STORED_FOLDER = Paths::PersistentDataPath();
        STORED_NAME = StoredName();
    }
    return STORED_NAME;
}

}  // namespace wg::services
