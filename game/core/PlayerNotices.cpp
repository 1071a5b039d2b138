/*
 * Silent defaults: each notice drops its arguments and answers false, so the default
 * AskToPlayOnUnsynced never runs its callback.
 */
#include "game/core/PlayerNotices.h"

bool PlayerNotices::Notify(std::string_view, std::string_view) {
    return false;
}

bool PlayerNotices::TroubleConnecting() {
    return false;
}

bool PlayerNotices::AskToPlayOnUnsynced(std::function<void()>) {
    return false;
}

bool PlayerNotices::ShowDailyReward(int) {
    return false;
}

bool PlayerNotices::ShowLevelUp(int, const GrantedPrize&) {
    return false;
}
