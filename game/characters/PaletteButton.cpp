/*
 * Paints a palette swatch in a given skin's colours and passes a press on through onChoose.
 */
#include "game/characters/PaletteButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/characters/SkinSettings.h"

void PaletteButton::OnStart() {
    if (GetGameObject().ChildCount() > 0)
        if (auto* image = GetGameObject().Child(0).GetComponent<wg::ui::Image>()) {
            // A material already on the image is kept. Either way mat shares the image's material,
            // so recolouring it in SwapSkin changes the picture directly.
            if (!image->material)
                image->material =
                    std::make_shared<wg::Material>(wg::Shading::CharacterPalette, "Swatch");
            mat = image->material;
        }
    // The creator knows which skin it shows; before it does, the profile's.
    SwapSkin(shownSkin ? shownSkin() : std::string());
}

void PaletteButton::SwapSkin(const std::string& skinName) {
    if (mat && !skinName.empty()) SkinSettings::SetPaletteImageColors(*mat, skinName, colorIndex);
}

void PaletteButton::ActivateNewColors() {
    if (onChoose) onChoose(colorIndex);
}
