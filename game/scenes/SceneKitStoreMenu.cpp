// The store menu: the two mystery purchases.
#include "engine/ui/UiBuild.h"
#include "game/menus/ButtonController.h"
#include "game/menus/MenuController.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneKitMenus.h"

namespace scenekit {

using namespace wg::ui;

void BuildStoreMenu(wg::GameObject& menus, MenuController& controller,
                    wg::Ref<ButtonController> b) {
    MenuShell shell = CreateMenu(menus, MenuController::kStoreMenu, "Store", {900, 1100},
                                 OnButtons(b, [](ButtonController& c) { c.OnMenuStore(false); }));
    controller.RegisterMenu(MenuController::kStoreMenu, shell.group);
    CreatePillButton(shell.panel, "MysteryBox", RectDef::Anchored({0.5f, 1}, {0, -200}, {680, 200}),
                     "button_purple", "Mystery Box",
                     OnButtons(b, [](ButtonController& c) { c.OnBuyMysteryBox(); }));
    CreatePillButton(shell.panel, "MysterySkin",
                     RectDef::Anchored({0.5f, 1}, {0, -440}, {680, 200}), "button_blue",
                     "Mystery Skin",
                     OnButtons(b, [](ButtonController& c) { c.OnBuyMysterySkin(); }));
}

}  // namespace scenekit
