#pragma once
// The UI's engine system. In the UI-dispatch phase it routes this frame's pointer events (the
// platform's, then any queued by tests) to UI elements — see PointerEvents.h for who hears what;
// in LateFrame it lays out every canvas, which is what the next frame's pointers are tested
// against. Switched off (SetEnabled(false)), it ignores all pointer input: held pointers are
// let go without a click and hovered elements hear an exit.
//
// After the pointer events it runs the keyboard focus (KeyboardFocus.h) on this frame's keys;
// switched off, the keyboard reaches no button either.
//
// Install it once per engine, before the first frame: EventSystem::Install(engine).
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/PointerEvents.h"

#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace wg::ui {

class EventSystem final : public EngineSystem {
public:
    // The engine's event system, added if it has none.
    static EventSystem& Install(Engine& engine);
    // The current engine's event system, or null.
    static EventSystem* Current();

    // Pixels a pointer must move from where it went down before a drag begins.
    float dragThreshold = 10;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Adds a pointer event (window pixels, top-left origin) to the next dispatch, after the
    // platform's. The test harness drives the UI through this.
    void Queue(const PointerEvent& event) { queued_.push_back(event); }
    void Queue(const WheelEvent& event) { queuedWheels_.push_back(event); }
    // A key press for the next frame, joining the platform's keys before anything reads them.
    void Queue(const KeyEvent& event) { queuedKeys_.push_back(event); }

    KeyboardFocus& Focus() { return focus_; }
    const KeyboardFocus& Focus() const { return focus_; }

    // The topmost element under a point in window pixels (top-left origin), over all canvases.
    static GameObject* Raycast(Vec2 windowPixel);
    // Whether a pointer is over any UI element (game code may ignore taps that the UI took).
    bool IsPointerOverUi(int pointerId = 0) const;

    void UiDispatch(Engine& engine) override;
    void LateFrame(Engine& engine) override;

private:
    struct PointerState {
        int id = 0;
        bool down = false;
        bool dragging = false;
        bool clickEligible = false;
        Vec2 position;                         // y-up screen pixels
        Vec2 pressPosition;                    // y-up screen pixels
        std::vector<Ref<GameObject>> hovered;  // hit object and its ancestors
        Ref<GameObject> pressTarget;
        Ref<GameObject> clickTarget;
        Ref<GameObject> dragTarget;
        Ref<GameObject> hit;
    };

    void Handle(const PointerEvent& event, int screenHeight);
    void Handle(const WheelEvent& event, int screenHeight);
    PointerState& State(int id);
    void UpdateHover(PointerState& p, GameObject* hit, const PointerEventData& data);
    void Release(PointerState& p, const PointerEventData& data, bool cancelled);
    PointerEventData Data(const PointerState& p, Vec2 delta) const;

    bool enabled_ = true;
    std::vector<PointerEvent> queued_;
    std::vector<WheelEvent> queuedWheels_;
    std::vector<KeyEvent> queuedKeys_;
    KeyboardFocus focus_;
    std::vector<PointerState> pointers_;
};

}  // namespace wg::ui
