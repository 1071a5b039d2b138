#pragma once
// Base of every component that draws: sprite renderers, particle emitters, skeleton renderers,
// UI canvases. Each frame the render system walks the scenes (persistent scene first, then the
// active one, each in hierarchy order), collects the enabled renderables on active objects, and
// for each camera calls Submit on those whose object's layer is in the camera's culling mask,
// ordered by sortingOrder, then farther z first, then hierarchy order. Screen overlays (a UI
// canvas drawn over everything) are submitted once after all cameras, by sortingOrder.
#include "engine/core/Component.h"
#include "engine/core/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTypes.h"

namespace wg {

class Camera;

// Where a submitter draws, for one camera (or the overlay pass, where camera is null).
struct DrawContext {
    DrawList& list;
    // World units to output pixels for this camera (identity in the overlay pass).
    Affine2 worldToScreen;
    const Camera* camera = nullptr;
    PixelRect viewport;  // the camera's part of the output, or the whole output
    ScreenSize screen;   // size of the output in pixels
};

class Renderable : public Component {
public:
    using KindClass = Renderable;
    static inline const ComponentKindBit kKind = NewComponentKind();
    Renderable() { AddKind(kKind); }

    int sortingOrder = 0;

    // Appends this frame's triangles. Called once per camera that sees it (or once in the
    // overlay pass), after every component's OnFrame and the end-of-frame destroys.
    virtual void Submit(DrawContext& context) = 0;
    // True for things drawn over all cameras in output pixels.
    virtual bool IsScreenOverlay() const { return false; }

    // The object's transform as a matrix from its local space to world space.
    Affine2 LocalToWorld() const;
};

}  // namespace wg
