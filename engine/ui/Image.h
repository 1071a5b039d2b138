#pragma once
// A picture filling its rectangle: a sprite (stretched, nine-sliced by the sprite's border, or
// fitted keeping its aspect), tinted by `color` and shaded by an optional material. Without a
// sprite it is a solid rectangle of its colour. fillAmount below 1 shows only the left part
// of a simple image (loading bars).
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace wg::ui {

class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced };

    Sprite sprite;
    std::shared_ptr<Material> material;
    Type type = Type::Simple;
    bool preserveAspect = false;
    float fillAmount = 1;
    // Sliced: canvas units per sprite pixel of the border (2 draws the corners twice as big).
    float borderScale = 1;

    void Draw(DrawList& list, const Affine2& toScreen, float alpha) override;
};

}  // namespace wg::ui
