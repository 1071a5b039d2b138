#pragma once
// One of the creator's four palette swatches: its first child's image shows the palette's body
// colours for the skin on show; pressing it puts that palette on the creator's character.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

class PaletteButton : public wg::Component {
public:
    int colorIndex = 0;                 // 0..3, set in the scene
    std::shared_ptr<wg::Material> mat;  // of the image on the first child

    void SwapSkin(const std::string& skinName);
    void ActivateNewColors();

protected:
    void OnStart() override;
};
