/*
 * Finds the button a player would press next by looking through the live scenes, trying the
 * frontmost key layer before falling back on well-known button names.
 */
#include "game/autoplay/OverlayButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyLayer.h"

// The order of `names` carries no priority: if "Close" stands earlier in the tree than "Collect",
// "Close" is returned even when "Collect" is listed first.
wg::GameObject* FindActiveButton(std::initializer_list<std::string_view> names) {
    wg::SceneManager& scenes = wg::SceneManager::Current();
    for (const wg::Scene* scene : {&scenes.PersistentScene(), &scenes.ActiveScene()}) {
        for (const auto& root : scene->Roots()) {
            for (wg::ui::Button* button : root->GetComponentsInChildren<wg::ui::Button>()) {
                if (!button->IsInteractable()) continue;
                for (std::string_view name : names) {
                    if (button->GetGameObject().Name() == name) return &button->GetGameObject();
                }
            }
        }
    }
    return nullptr;
}

wg::GameObject* FindOverlayDismissButton() {
    // What stands in front first: a hidden menu's close further down the tree is no way out.
    if (wg::ui::KeyLayer* front = wg::ui::KeyLayer::Front()) {
        // Confirm goes before cancel, so a layer offering both is accepted. With neither usable,
        // the search by name below still runs.
        wg::ui::Button* button = wg::ui::KeyLayer::FirstUsable(front->confirm);
        if (!button) button = wg::ui::KeyLayer::FirstUsable(front->cancel);
        if (button) return &button->GetGameObject();
    }
    return FindActiveButton({"Collect", "Close", "Done", "AdClose"});
}
