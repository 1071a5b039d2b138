/*
 * Sets the badge's text once, then each frame picks full or zero opacity from the blink flag of
 * the current CustomizerController; without a controller the badge stays visible.
 */
#include "game/characters/FlashText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Motion.h"
#include "engine/ui/Label.h"
#include "game/characters/CustomizerController.h"

void FlashText::OnStart() {
    text = GetGameObject().GetComponent<wg::ui::Label>();
    if (text) text->SetText("NEW!");
}

void FlashText::OnFrame() {
    if (!text) return;
    // Reduced motion: the badge stays lit instead of blinking.
    const bool hidden = !wg::Motion::Reduced() && wg::Current<CustomizerController>::Get() &&
                        wg::Current<CustomizerController>::Get()->Flashing();
    text->color = wg::Color::White().WithAlpha(hidden ? 0.0f : 1.0f);
}
