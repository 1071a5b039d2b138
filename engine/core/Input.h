#pragma once
// What the platform reported during this frame's event phase: pointer (mouse and touch) events,
// key presses and typed text. Positions are window pixels, origin at the top left, y down.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace wg {

struct PointerEvent {
    enum class Type { Down, Move, Up, Cancel } type = Type::Move;
    int pointerId = 0;  // the mouse is 0; each touch finger its own id from 1
    Vec2 position;
};

// A turn of the mouse wheel (or a two-finger swipe on a touchpad) over `position`. `delta` is in
// wheel notches, y positive when the wheel turns away from the user (towards the top of a
// list), x positive to the right; touchpads give fractions.
struct WheelEvent {
    Vec2 position;
    Vec2 delta;
};

enum class Key { Unknown, Letter, Backspace, Enter, Escape, Space, Tab, Left, Right, Up, Down };

struct KeyEvent {
    Key key = Key::Unknown;
    char letter = 0;     // 'a'..'z' for Key::Letter
    bool shift = false;  // a Shift key was held (Shift+Tab steps backwards)
};

class Input {
public:
    // The current engine's input of this frame.
    static const Input& Current();

    const std::vector<PointerEvent>& PointerEvents() const { return pointerEvents_; }
    const std::vector<KeyEvent>& KeyEvents() const { return keyEvents_; }
    const std::vector<WheelEvent>& WheelEvents() const { return wheelEvents_; }
    bool KeyPressed(Key key) const;
    bool LetterPressed(char letter) const;
    // Pointers held down at the end of the event phase, by id, with their last positions.
    const std::vector<PointerEvent>& HeldPointers() const { return held_; }

    // Filled by platforms and the test harness.
    void BeginFrame();
    void Push(const PointerEvent& event);
    void Push(const KeyEvent& event) { keyEvents_.push_back(event); }
    // For the UI's keyboard focus, which takes out the keys it acted on (in the UI-dispatch
    // phase) so that no later reader acts on them a second time.
    std::vector<KeyEvent>& MutableKeyEvents() { return keyEvents_; }
    void Push(const WheelEvent& event) { wheelEvents_.push_back(event); }

private:
    std::vector<PointerEvent> pointerEvents_;
    std::vector<KeyEvent> keyEvents_;
    std::vector<WheelEvent> wheelEvents_;
    std::vector<PointerEvent> held_;
};

// The size of the window (or the off-screen target) in pixels.
class Screen {
public:
    static int Width();
    static int Height();
};

}  // namespace wg
