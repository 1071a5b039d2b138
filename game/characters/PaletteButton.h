#pragma once
// One of the creator's four palette swatches: its first child's image shows the palette's body
// colours for the skin on show; pressing it puts that palette on the creator's character. The
// creator reaches the swatches and the swatches reach the creator only through what the scene
// wires in, so neither header needs the other.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

class PaletteButton : public wg::Component {
public:
    int colorIndex = 0;                 // 0..3, set in the scene
    std::shared_ptr<wg::Material> mat;  // of the image on the first child
    // Puts palette `colorIndex` on the character.
    std::function<void(int colorIndex)> onChoose;
    // The skin the creator shows; empty before it knows (the profile's skin is then painted).
    std::function<std::string()> shownSkin;

    void SwapSkin(const std::string& skinName);
    void ActivateNewColors();

protected:
    void OnStart() override;
};
