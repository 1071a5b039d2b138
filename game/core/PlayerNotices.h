#pragma once
// What the parts below the menus (saving, sign-in, the cloud's daily reward, start-up checks,
// the profile's level-ups) tell the player. They ask Installed<PlayerNotices>; the menus install
// the implementation that shows popups. Each call answers whether the player will see it: the
// default shows nothing and answers false, so the caller logs what went unsaid.
#include <functional>
#include <string_view>

#include "game/core/Installed.h"
#include "game/core/PrizeGranted.h"

class PlayerNotices {
public:
    virtual ~PlayerNotices() = default;
    // A message with a title and an OK button.
    virtual bool Notify(std::string_view title, std::string_view body);
    // The servers cannot be reached; the notice closes by itself after a while.
    virtual bool TroubleConnecting();
    // Syncing failed: asks whether to play on meanwhile; `onPlayOn` runs on a yes only.
    virtual bool AskToPlayOnUnsynced(std::function<void()> onPlayOn);
    // The daily reward of `dayCount` days, already credited, presented once the player is on
    // the level select.
    virtual bool ShowDailyReward(int dayCount);
    // The level-up popup for `newLevel`, presenting `prize`, already granted.
    virtual bool ShowLevelUp(int newLevel, const GrantedPrize& prize);
};
