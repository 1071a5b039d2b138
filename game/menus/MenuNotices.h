#pragma once
// The menus' way of telling the player: PlayerNotices shown as popups by the current menu
// controller, installed as it starts. Without a live menu controller every call answers false.
#include <memory>

#include "game/core/PlayerNotices.h"

std::shared_ptr<PlayerNotices> MakeMenuNotices();
