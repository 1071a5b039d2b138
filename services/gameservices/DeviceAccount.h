#pragma once
// The account this installation signs in as through the development identity (the desktop's
// stand-in for a phone's platform account). By default every installation has its own, made up
// on first use and kept in the data folder, so two installs are two players; a setting names the
// account instead, so two installs can be one player, as one platform account on two phones is.
#include <functional>
#include <string>

namespace wg::services {

class DeviceAccount {
public:
    // The name set by SetName, else $WORDGAME_SERVICES_ACCOUNT, else the one in the data folder's
    // "services-account" file (created on first use). A setting that is not a valid account name
    // (1 to 64 letters, digits, '_', '-', '.') is logged and ignored.
    static std::string Name();
    // Names the account for this run (the command line's choice); empty clears it.
    static void SetName(std::string name);
    static bool IsValidName(const std::string& name);

    // A second place the made-up name is kept (the game keeps it in its encrypted profile,
    // which has a backup and repair of its own): a damaged or missing file is restored from
    // there, so the account and its cloud profile are not orphaned. `load` answers empty when
    // it holds none.
    struct Keeper {
        std::function<std::string()> load;
        std::function<void(const std::string& name)> store;
    };
    static void SetKeeper(Keeper keeper);
};

}  // namespace wg::services
