#pragma once
// Base of the UI elements that draw (Image, Label). The canvas lays the element out, then asks
// it to Refresh (labels lay their text out there) and, when drawing, to Draw itself.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/AlphaTarget.h"
#include "engine/render/DrawList.h"

namespace wg::ui {

class Graphic : public Component, public AlphaTarget {
public:
    using KindClass = Graphic;
    static inline const ComponentKindBit kKind = NewComponentKind();
    Graphic() { AddKind(kKind); }

    Color color = Color::White();
    // Whether pointers can hit this element (and so reach handlers on it and its ancestors).
    bool raycastTarget = true;
    // Pointers hit it within at least this size (own units), centred on its rectangle, however
    // small it is drawn: a small control keeps a finger-sized target without bigger art.
    Vec2 hitMinimum{0, 0};

    // Animators fade a graphic through its colour's alpha.
    float AnimatedAlpha() const override { return color.a; }
    void SetAnimatedAlpha(float alpha) override { color.a = alpha; }

    // After the element's rectangle has been laid out this frame, before drawing.
    virtual void Refresh() {}
    // Appends this element's triangles. `toScreen` maps the element's own space (canvas units,
    // y up) to output pixels; `alpha` is what the canvas groups above multiply in.
    virtual void Draw(DrawList& list, const Affine2& toScreen, float alpha) = 0;
};

}  // namespace wg::ui
