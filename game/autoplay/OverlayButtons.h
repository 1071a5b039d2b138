#pragma once
// Finding what a player would press to get rid of something on top of the game: a popup's
// close button, a reward's collect button, a menu's done button.
#include <initializer_list>
#include <string_view>

namespace wg {
class GameObject;
}

// The first active, interactable button named one of `names`, in the scenes that survive
// loads (popups and menus live there) and then the active scene; nullptr when there is none.
wg::GameObject* FindActiveButton(std::initializer_list<std::string_view> names);

// The close, collect or done button of whatever popup, menu or advert is open, if any.
wg::GameObject* FindOverlayDismissButton();
