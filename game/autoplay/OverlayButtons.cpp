/*
 * Walks the persistent scene and then the active one for a button that can be pressed and has a
 * wanted name.
 */
#include "game/autoplay/OverlayButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"

wg::GameObject* FindActiveButton(std::initializer_list<std::string_view> names) {
    wg::SceneManager& scenes = wg::SceneManager::Current();
    for (const wg::Scene* scene : {&scenes.PersistentScene(), &scenes.ActiveScene()}) {
        for (const auto& root : scene->Roots()) {
            for (wg::ui::Button* button : root->GetComponentsInChildren<wg::ui::Button>()) {
                if (!button->IsInteractable()) continue;
                // The order of names sets no priority: the first matching button in the hierarchy
                // wins, so a Close met before a Collect is returned although Collect is listed
                // first.
                for (std::string_view name : names) {
                    if (button->GetGameObject().Name() == name) return &button->GetGameObject();
                }
            }
        }
    }
    return nullptr;
}

wg::GameObject* FindOverlayDismissButton() {
    return FindActiveButton({"Collect", "Close", "Done", "AdClose"});
}
