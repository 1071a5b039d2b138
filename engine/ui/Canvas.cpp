/*
 * Flattens a tree of UI objects into two lists, one to draw and one to hit-test. Layout fixes the
 * scale and the root rectangle, then Visit goes down the tree depth first and appends to draws_
 * and hits_. Submit replays draws_ from front to back, and Raycast searches hits_ from the back,
 * so what was drawn last is hit first. Both lists describe the latest layout only. A registry
 * shared by all canvases, kept up to date by enabling and disabling, feeds AllInDrawOrder.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiMath.h"

namespace wg::ui {
namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Grows with each enabling, so a canvas that is switched off and on again moves above others of
// the same sortingOrder.
int64_t NextSerial() {
    static int64_t serial = 0;
    return ++serial;
}

PixelRect ToPixels(const Rect& r) {
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.width));
    const int y1 = static_cast<int>(std::ceil(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// State carried down the tree while laying out.
struct Canvas::Walk {
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;                     // output pixels
    bool skipOutsideClip = false;  // this object is a cell of a grid that skips hidden cells
};

// Keeps the registry free of dangling pointers; erasing does nothing if OnDisable already removed
// this canvas.
Canvas::~Canvas() {
    std::erase(Registry(), this);
}

void Canvas::OnEnable() {
    enableSerial_ = NextSerial();
    Registry().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

// Returns a separate list, so enabling or disabling a canvas while going through it does not
// disturb the iteration.
std::vector<Canvas*> Canvas::AllInDrawOrder() {
    std::vector<Canvas*> all;
    for (Canvas* c : Registry())
        if (c->IsActiveAndEnabled()) all.push_back(c);
    std::stable_sort(all.begin(), all.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSerial_ < b->enableSerial_;
    });
    return all;
}

Canvas* Canvas::Of(const GameObject& object) {
    return object.GetComponentInParent<Canvas>();
}

// The negative scale flips y. On 1080 x 1920 at scale 1, canvas point (100, 200) lands on pixel
// (540 + 100, 960 - 200) = (640, 760).
Affine2 Canvas::CanvasToScreen() const {
    return {scale_, 0, 0, -scale_, screen_.x / 2.0f, screen_.y / 2.0f};
}

// Multiplies each ancestor's matrix in from the left, up to but not including the canvas object,
// whose own transform plays no part. The element has to be below this canvas for the result to
// mean anything.
Affine2 Canvas::ElementToScreen(const GameObject& element) const {
    Affine2 toCanvas;
    for (const GameObject* o = &element; o && o != &GetGameObject(); o = o->Parent())
        toCanvas = LocalMatrix(o->GetTransform()) * toCanvas;
    return CanvasToScreen() * toCanvas;
}

void Canvas::Layout(ScreenSize screen) {
    screen_ = screen;
    layoutFrame_ = Time::FrameCount();
    const auto* scaler = GetGameObject().GetComponent<CanvasScaler>();
    scale_ = scaler && scaler->Enabled() ? scaler->ScaleFactor(screen) : 1.0f;
    size_ = {screen.x / scale_, screen.y / scale_};
    Transform& root = GetTransform();
    // Centred on the origin, and set before the walk because the children's rectangles are worked
    // out from it. At scale 0.5, 1080 x 1920 pixels give a canvas of 2160 x 3840 units.
    root.rect = Rect{-size_.x / 2, -size_.y / 2, size_.x, size_.y};

    draws_.clear();
    hits_.clear();
    Walk walk;
    const Affine2 identity;
    // Starts at the children, so a graphic on the canvas object itself is neither drawn nor hit.
    for (const auto& child : GetGameObject().Children())
        Visit(*child, identity, root.rect, walk);
}

namespace {

// `r` grown about its centre to at least `size` each way.
Rect GrowTo(const Rect& r, Vec2 size) {
    const float w = std::max(r.width, size.x), h = std::max(r.height, size.y);
    return {r.x - (w - r.width) / 2, r.y - (h - r.height) / 2, w, h};
}

}  // namespace

// Handles one object and then its children, so children are drawn over their parent and hit before
// it. The early returns all come before PushClip is added, which keeps pushes and pops paired.
void Canvas::Visit(GameObject& object, const Affine2& parentToCanvas, const Rect& parentRect,
                   Walk walk) {
    if (!object.ActiveSelf()) return;
    // An enabled nested canvas is laid out by itself; a disabled one is walked like any other
    // object.
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && nested->Enabled()) return;
    Transform& t = object.GetTransform();
    // Has to come before LocalMatrix, which reads the transform that this updates.
    if (t.isRect) LayoutRect(t, parentRect);
    const Affine2 toCanvas = parentToCanvas * LocalMatrix(t);
    const Affine2 toScreen = CanvasToScreen() * toCanvas;
    if (walk.skipOutsideClip && walk.clipped && t.isRect) {
        const Rect shown = Intersect(walk.clip, MapBounds(toScreen, t.rect));
        if (shown.width <= 0 || shown.height <= 0) return;
    }
    // The skipping is meant for the grid's direct children, not for what lies inside a cell.
    walk.skipOutsideClip = false;

    bool masked = false;
    bool skipCells = false;
    const GridLayout* grid = nullptr;
    static const ComponentKindBit kShapesLayout =
        CanvasGroup::kKind | GridLayout::kKind | RectMask::kKind;
    // One test of the combined kinds spares most objects the loop. That loop finishes before any
    // graphic is handled, so a group or mask affects graphics on its own object whatever the
    // component order.
    if (object.HasKind(kShapesLayout)) {
        for (const auto& c : object.Components()) {
            Component* component = c.get();
            if (!component->Enabled()) continue;
            if (component->HasKind(CanvasGroup::kKind)) {
                auto* group = static_cast<CanvasGroup*>(component);
                // Alpha 0.5 under an inherited 0.5 gives 0.25, or 0.5 if the group ignores its
                // parents.
                walk.alpha = group->ignoreParentGroups ? group->alpha : walk.alpha * group->alpha;
                walk.blocks = (group->ignoreParentGroups || walk.blocks) && group->blocksRaycasts;
            } else if (component->HasKind(GridLayout::kKind)) {
                auto* layout = static_cast<GridLayout*>(component);
                layout->Arrange();
                if (t.isRect) LayoutRect(t, parentRect);  // its size may have followed the cells
                skipCells = layout->skipCellsOutsideClip;
                grid = layout;
            } else if (component->HasKind(RectMask::kKind)) {
                masked = true;
            }
        }
    }
    const Rect ownRect = t.isRect ? t.rect : Rect{};
    if (masked) {
        const Rect bounds = MapBounds(toScreen, ownRect);
        // The walk carries the intersection with outer masks, for hit tests and cell skipping,
        // while the draw item below holds this mask's bounds alone.
        walk.clip = walk.clipped ? Intersect(walk.clip, bounds) : bounds;
        walk.clipped = true;
        DrawItem push;
        push.kind = DrawItem::Kind::PushClip;
        push.clip = ToPixels(bounds);
        draws_.push_back(push);
    }
    for (const auto& c : object.Components()) {
        if (!c->HasKind(Graphic::kKind)) continue;
        auto* graphic = static_cast<Graphic*>(c.get());
        if (!graphic->Enabled()) continue;
        // Runs even at alpha 0. Such a graphic is left out of the drawing but can still be hit, as
        // only blocksRaycasts and raycastTarget decide that.
        graphic->Refresh();
        if (walk.alpha > 0)
            draws_.push_back({DrawItem::Kind::Graphic, graphic, toScreen, walk.alpha, {}});
        if (graphic->raycastTarget && walk.blocks)
            hits_.push_back({Ref<Graphic>(graphic), Inverse(toScreen),
                             GrowTo(ownRect, graphic->hitMinimum), walk.clipped, walk.clip});
    }
    walk.skipOutsideClip = skipCells;
    if (skipCells && walk.clipped && t.isRect) {
        // A long list: only the cells the clip may reach are visited at all; the rest are not
        // laid out, drawn or hit, and cost nothing but being counted.
        const auto [first, last] = grid->CellsReaching(MapBounds(Inverse(toScreen), walk.clip));
        int cell = 0;
        for (const auto& child : object.Children()) {
            if (!child->ActiveSelf()) continue;
            if (cell >= first && cell < last) Visit(*child, toCanvas, ownRect, walk);
            ++cell;
        }
    } else {
        for (const auto& child : object.Children())
            Visit(*child, toCanvas, ownRect, walk);
    }
    if (masked) draws_.push_back({DrawItem::Kind::PopClip, nullptr, {}, 1, {}});
}

// Lays out again if this frame has no layout yet or the output size differs from the one used,
// then replays the list in order, since clips apply to the items between push and pop.
void Canvas::Submit(DrawContext& context) {
    // The draw items point at components; only this frame's layout may be trusted.
    if (layoutFrame_ != Time::FrameCount() ||
        !(screen_.x == context.screen.x && screen_.y == context.screen.y))
        Layout(context.screen);
    for (const DrawItem& item : draws_) {
        switch (item.kind) {
            case DrawItem::Kind::Graphic:
                item.graphic->Draw(context.list, item.toScreen, item.alpha);
                break;
            case DrawItem::Kind::PushClip:
                context.list.PushClip(item.clip);
                break;
            case DrawItem::Kind::PopClip:
                context.list.PopClip();
                break;
        }
    }
    if (const EventSystem* events = EventSystem::Current())
        events->Focus().DrawOver(*this, context.list);
}

// The list may be from the previous frame, so graphics that have since gone or been disabled are
// passed over. The clip is tested in output pixels, the rectangle in the element's own space,
// which keeps the test right for rotated or scaled elements.
GameObject* Canvas::Raycast(Vec2 point) const {
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        Graphic* graphic = it->graphic.Get();
        if (!graphic || !graphic->IsActiveAndEnabled()) continue;
        if (it->clipped && !it->clip.Contains(point)) continue;
        if (it->rect.Contains(it->screenToLocal.Apply(point))) return &graphic->GetGameObject();
    }
    return nullptr;
}

}  // namespace wg::ui
