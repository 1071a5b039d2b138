#include "engine/ui/KeyLayer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace wg::ui {

namespace {

bool Shown(const KeyLayer& layer) {
    return layer.IsActiveAndEnabled() && CanvasGroup::EffectiveAlpha(layer.GetGameObject()) > 0;
}

}  // namespace

KeyLayer* KeyLayer::Front() {
    KeyLayer* front = nullptr;
    for (Canvas* canvas : Canvas::AllInDrawOrder()) {
        // A layer inside the canvas stands in front of the rest of it; a layer round the
        // canvas (a popup that brings its own canvas) stands where the canvas draws.
        KeyLayer* here = nullptr;
        for (KeyLayer* layer : canvas->GetGameObject().GetComponentsInChildren<KeyLayer>())
            if (Canvas::Of(layer->GetGameObject()) == canvas && Shown(*layer)) here = layer;
        if (!here) {
            KeyLayer* around = canvas->GetGameObject().GetComponentInParent<KeyLayer>();
            if (around && Shown(*around)) here = around;
        }
        if (here) front = here;
    }
    return front;
}

Button* KeyLayer::FirstUsable(const std::vector<Ref<Button>>& buttons) {
    for (const Ref<Button>& button : buttons)
        if (button && button->IsActiveAndEnabled() && button->IsInteractable()) return button.Get();
    return nullptr;
}

}  // namespace wg::ui
