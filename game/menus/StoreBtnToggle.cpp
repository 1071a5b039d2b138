/*
 * Applies one signed-in state to a button's interactability, press feedback and pictures together,
 * passing over a component or image that is absent.
 */
#include "game/menus/StoreBtnToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSprites.h"
#include "game/core/SignInState.h"
#include "game/presentation/ScaleOnEvent.h"

bool StoreBtnToggle::isGuest() const {
    return !IsPlayerSignedIn();
}

void StoreBtnToggle::Toggle() {
    Toggle(IsPlayerSignedIn());
}

void StoreBtnToggle::Toggle(bool signedIn) {
    if (auto* button = GetGameObject().GetComponent<wg::ui::Button>())
        button->interactable = signedIn;
    if (auto* feedback = GetGameObject().GetComponent<ScaleOnEvent>())
        feedback->SetEnabled(signedIn);
    const auto& sprites = signedIn ? spritesOrig : spritesGray;
    // The shorter list sets the limit: with three images and two sprite names, the third image
    // keeps its picture.
    for (size_t i = 0; i < images.size() && i < sprites.size(); ++i)
        if (images[i]) images[i]->sprite = wg::ui::FindSprite(sprites[i]);
}
