/*
 * Collects the events of one frame in arrival order and tracks which pointers are down. BeginFrame
 * empties the event lists, then Push refills them; queries such as KeyPressed scan those lists, so
 * they answer for the current frame only.
 */
#include "engine/core/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace wg {

const Input& Input::Current() {
    return Engine::Current().GetInput();
}

bool Input::KeyPressed(Key key) const {
    return std::any_of(keyEvents_.begin(), keyEvents_.end(),
                       [key](const KeyEvent& e) { return e.key == key; });
}

bool Input::LetterPressed(char letter) const {
    return std::any_of(keyEvents_.begin(), keyEvents_.end(), [letter](const KeyEvent& e) {
        return e.key == Key::Letter && e.letter == letter;
    });
}

void Input::BeginFrame() {
    // held_ is left alone, since a press can last over many frames.
    pointerEvents_.clear();
    keyEvents_.clear();
    wheelEvents_.clear();
}

void Input::Push(const PointerEvent& event) {
    pointerEvents_.push_back(event);
    auto held = std::find_if(held_.begin(), held_.end(),
                             [&](const PointerEvent& p) { return p.pointerId == event.pointerId; });
    switch (event.type) {
        case PointerEvent::Type::Down:
            if (held == held_.end()) {
                held_.push_back(event);
            } else {
                *held = event;
            }
            break;
        case PointerEvent::Type::Move:
            // A move without a press, such as mouse hover, is kept only in the event list. For a
            // held pointer the stored type stays Down.
            if (held != held_.end()) held->position = event.position;
            break;
        case PointerEvent::Type::Up:
        case PointerEvent::Type::Cancel:
            if (held != held_.end()) held_.erase(held);
            break;
    }
}

int Screen::Width() {
    return Engine::Current().GetScreenSize().x;
}
int Screen::Height() {
    return Engine::Current().GetScreenSize().y;
}

}  // namespace wg
