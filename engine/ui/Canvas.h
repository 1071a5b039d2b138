#pragma once
// The root of a UI tree, drawn over every camera in screen pixels. It covers the whole output;
// its size in canvas units is the output size divided by the scale factor of the CanvasScaler
// on the same object (1 without one). Canvas space has its origin at the centre, y up.
//
// Each frame, after the scene's moments (the event system's LateFrame), Layout() walks the tree
// in order: rect fields become rectangles and positions, grids place their children, canvas
// groups multiply alpha, labels lay their text out if it changed; the result is a flat list of
// what to draw and what pointers can hit. Submit() draws that list (and the keyboard focus
// ring last, when the focused button is on this canvas); the next frame's pointer
// events are tested against it, so a tap hits what was on screen. Several canvases draw by
// sortingOrder (then the order they were enabled); pointers try the topmost first.
#include <vector>

#include "engine/core/Platform.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderable.h"

#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"

namespace wg::ui {

class Graphic;

class Canvas final : public Renderable {
public:
    using KindClass = Canvas;
    static inline const ComponentKindBit kKind = NewComponentKind();
    Canvas() { AddKind(kKind); }

    // The camera this canvas is meant for (set by SelectMainCamera); drawing ignores it.
    Ref<Camera> worldCamera;

    ~Canvas() override;

    bool IsScreenOverlay() const override { return true; }
    void Submit(DrawContext& context) override;

    // Lays the tree out for an output of `screen` pixels (see above).
    void Layout(ScreenSize screen);

    float ScaleFactor() const { return scale_; }
    Vec2 Size() const { return size_; }            // canvas units
    ScreenSize Output() const { return screen_; }  // pixels, as of the last layout
    // Canvas units (origin centre, y up) to output pixels (origin top left, y down).
    Affine2 CanvasToScreen() const;
    // An element's own space to output pixels, as of the last layout.
    Affine2 ElementToScreen(const GameObject& element) const;

    // The topmost element hit at a point in output pixels (top-left origin): the graphic's
    // object, or nullptr. Elements under a group that does not block raycasts are skipped.
    GameObject* Raycast(Vec2 outputPixel) const;

    // Enabled canvases on active objects, bottom first (sortingOrder, then enabling order).
    static std::vector<Canvas*> AllInDrawOrder();
    // The canvas an object belongs to (nearest up the tree), or nullptr.
    static Canvas* Of(const GameObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct DrawItem {
        enum class Kind { Graphic, PushClip, PopClip } kind = Kind::Graphic;
        Graphic* graphic = nullptr;
        Affine2 toScreen;
        float alpha = 1;
        PixelRect clip;
    };
    struct HitItem {
        Ref<Graphic> graphic;
        Affine2 screenToLocal;
        Rect rect;
        bool clipped = false;
        Rect clip;  // output pixels
    };
    struct Walk;

    void Visit(GameObject& object, const Affine2& toCanvas, const Rect& parentRect, Walk walk);

    float scale_ = 1;
    Vec2 size_{1080, 1920};
    ScreenSize screen_{1080, 1920};
    std::vector<DrawItem> draws_;
    std::vector<HitItem> hits_;
    int64_t enableSerial_ = 0;
    int64_t layoutFrame_ = -1;
};

}  // namespace wg::ui
