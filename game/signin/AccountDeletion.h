#pragma once
// The player's way to delete their game-services account from the settings menu: a
// confirmation that names what goes, then the server's deletion. On success the device forgets
// the account too (its local profile, its sync records and its mapping) and the player goes on
// with the guest profile; on failure a message says so and nothing changes, on either side.
#include <string>

#include "engine/core/Task.h"

namespace signin {

class AccountDeletion {
public:
    // A signed-in player (never a guest) outside a round, with no sign-in or deletion under way.
    static bool Offered();
    // Asks for confirmation, then deletes. Returns at once; the popups carry the outcome.
    static void Ask();
    // The deletion itself, confirmed: true once the account is gone on both sides.
    static wg::Task<bool> Delete();

    AccountDeletion() = delete;

private:
    static wg::Task<void> ConfirmThenDelete();
    static void ForgetOnDevice(const std::string& account, const std::string& profile);

    static inline bool running_ = false;
};

}  // namespace signin
