#pragma once
// Keyboard focus over the UI's buttons and sliders, the way desktop programs move it: Tab steps
// to the next one in reading order (top to bottom, then left to right on screen), Shift+Tab to
// the previous one. Enter or Space presses a focused button exactly as a tap would (same
// handler, with the pressed tint for a moment); the Left and Right arrows move a focused slider
// a step (a tenth of its range, or one for whole numbers). A ring drawn round the focused
// element shows where the focus is.
//
// Focus only exists after a Tab: players of the mouse or a touch screen never see it, and any
// pointer press or wheel turn drops it again. With no focus, Enter, Space and the arrows are
// left to the rest of the program (its own shortcuts), and so are all other keys at all times.
// The keys focus acts on are taken out of the frame's input, so that nothing reads them twice.
//
// An element can take focus while it is active and enabled, focusable, interactable (its canvas
// groups too), fully shown (groups' alpha at 1, so not fading in or out), a tap at its centre
// would reach it (nothing covers it), and it lies in the front layer that `frontLayer` names.
// Focus on an element that stops meeting these is dropped quietly at the next check (each frame's
// dispatch, and before drawing).
//
// What stands in front (a KeyLayer: a popup, a menu, an advert) narrows where focus may go to
// itself and answers Escape, and Enter or Space while nothing has the focus (see KeyLayer.h).
//
// The EventSystem owns one and runs it in its UI dispatch, after the pointer events; each
// Canvas asks it to draw the ring above its own content, so that whatever draws above the
// canvas (a fader, an advert) covers the ring too.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace wg {
class DrawList;
}

namespace wg::ui {

class Button;
class Canvas;
class Slider;

// Where focus may go now.
struct FocusLayer {
    enum class Kind {
        Everything,  // every canvas (what covers what is left to the centre-tap test)
        Within,      // only buttons under `root`
        Nothing,     // something stands in front that takes no focus (yet): no button may
    };
    Kind kind = Kind::Everything;
    Ref<GameObject> root;

    static FocusLayer Everything() { return {}; }
    static FocusLayer Within(GameObject& root) { return {Kind::Within, &root}; }
    static FocusLayer Nothing() { return {Kind::Nothing, {}}; }
};

class KeyboardFocus {
public:
    // The program's answer to "what is in front?"; empty: everything.
    std::function<FocusLayer()> frontLayer;
    // The ring: a solid line hugging the button, a thin dark rim round it (so the ring stands
    // out on light ground and dark alike), and a soft glow fading out around that.
    Color ringColor{1.0f, 0.8f, 0.38f, 1};
    Color rimColor{0.2f, 0.12f, 0.36f, 0.8f};
    Color glowColor{1, 1, 1, 0.7f};
    // In canvas units, so the ring keeps its look on every screen shape.
    float ringGap = 8;
    float ringWidth = 12;
    float rimWidth = 3;
    float glowWidth = 16;

    // The focused Button or Slider, or null.
    Component* Focused() const;
    // The buttons and sliders Tab visits now, in reading order.
    std::vector<Component*> Reachable() const;
    bool CanFocus(const Component& element) const;
    // Where focus may go now: the program's answer, narrowed to the front KeyLayer.
    FocusLayer CurrentLayer() const;

    // Tab: the next reachable button after the focused one (the first without one), wrapping.
    void Step(bool backwards);
    void Drop() { focused_.Reset(); }

    // One frame's keys, after its pointer events (`pointerUsed`: a press or a wheel turn came).
    void Dispatch(Input& input, bool pointerUsed);
    // The ring, when the focused element is on `canvas`.
    void DrawOver(const Canvas& canvas, DrawList& list) const;

private:
    // Handles one key; whether it was used up.
    bool Handle(const KeyEvent& key);
    // Escape, and Enter or Space with nothing focused: the front KeyLayer's buttons.
    bool HandleForLayer(const KeyEvent& key);
    bool CanFocusIn(const Component& element, const FocusLayer& layer) const;

    Ref<Component> focused_;
};

}  // namespace wg::ui
