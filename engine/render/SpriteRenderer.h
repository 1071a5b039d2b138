#pragma once
// Draws one sprite at its object's transform: tinted by `color`, shaded by `material`, in the
// order its sortingOrder gives among the renderables a camera sees.
#include <memory>

#include "engine/render/AlphaTarget.h"
#include "engine/render/Material.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace wg {

class SpriteRenderer : public Renderable, public AlphaTarget {
public:
    Sprite sprite;  // none (the default) draws nothing
    Color color = Color::White();
    std::shared_ptr<Material> material;  // none: a plain sprite
    bool flipX = false;
    bool flipY = false;

    void Submit(DrawContext& context) override;
    float AnimatedAlpha() const override { return color.a; }
    void SetAnimatedAlpha(float alpha) override { color.a = alpha; }
};

}  // namespace wg
