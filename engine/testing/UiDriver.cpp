/*
 * Plays a user's input into a headless app. Each pointer, wheel or key event is queued on the UI
 * event system and followed by one frame, so it has been through that frame when the call returns.
 * Clicks on an object first find its centre on screen and test what lies there, then send the same
 * down and up events as a click at a point. Label reads and rendering run no frame; they show the
 * state the last one left.
 */
#include "engine/testing/UiDriver.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"

namespace wg::harness {

// Keeps a reference, so the app must outlive the driver. Later Install calls serve to reach the
// event system for queuing and raycasts.
UiDriver::UiDriver(HeadlessApp& app) : app_(app) {
    ui::EventSystem::Install(app.GetEngine());
}

std::optional<Vec2> UiDriver::Center(std::string_view path) const {
    GameObject* object = app_.Find(path);
    if (!object) return std::nullopt;
    return Center(*object);
}

std::optional<Vec2> UiDriver::Center(const GameObject& object) const {
    const ui::Canvas* canvas = ui::Canvas::Of(object);
    if (!canvas) return std::nullopt;
    const Rect& r = object.GetTransform().rect;
    // The middle is taken in the element's own rectangle, then mapped through the canvas to window
    // pixels: x 10 and width 40 give 30 before mapping.
    return canvas->ElementToScreen(object).Apply({r.x + r.width / 2, r.y + r.height / 2});
}

void UiDriver::Send(int type, Vec2 windowPixel, int pointerId) {
    PointerEvent e;
    e.type = static_cast<PointerEvent::Type>(type);
    e.pointerId = pointerId;
    e.position = windowPixel;
    // Queued before the step, so that this very frame can handle it.
    ui::EventSystem::Install(app_.GetEngine()).Queue(e);
    app_.Step();
}

void UiDriver::PointerDown(Vec2 p, int id) {
    Send(static_cast<int>(PointerEvent::Type::Down), p, id);
}
void UiDriver::PointerMove(Vec2 p, int id) {
    Send(static_cast<int>(PointerEvent::Type::Move), p, id);
}
void UiDriver::PointerUp(Vec2 p, int id) {
    Send(static_cast<int>(PointerEvent::Type::Up), p, id);
}

void UiDriver::Wheel(Vec2 p, float notches) {
    ui::EventSystem::Install(app_.GetEngine()).Queue(WheelEvent{p, {0, notches}});
    app_.Step();
}

void UiDriver::Key(KeyEvent key) {
    ui::EventSystem::Install(app_.GetEngine()).Queue(key);
    app_.Step();
}

// Presses whatever is at the point, with no check of the target, and takes two frames.
void UiDriver::ClickAt(Vec2 p, int id) {
    PointerDown(p, id);
    PointerUp(p, id);
}

bool UiDriver::Click(std::string_view path, int id) {
    const GameObject* target = app_.Find(path);
    if (!target) {
        Log::Error("UiDriver: nothing to tap at " + std::string(path));
        return false;
    }
    return Click(*target, id);
}

bool UiDriver::Click(const GameObject& target, int id) {
    const std::optional<Vec2> centre = Center(target);
    if (!centre) {
        Log::Error("UiDriver: nothing to tap at " + target.Path());
        return false;
    }
    // Tests the hit before any event is sent, so a refused click runs no frame and leaves the UI
    // as it was.
    const GameObject* hit = ui::EventSystem::Install(app_.GetEngine()).Raycast(*centre);
    bool reaches = false;
    // Walks from the hit object up through its parents, so hitting a label inside a button counts
    // as hitting the button. With no hit the loop does not run and the click is refused.
    for (const GameObject* o = hit; o && !reaches; o = o->Parent())
        reaches = o == &target;
    if (!reaches) {
        Log::Error("UiDriver: " + target.Path() + " is covered by " +
                   (hit ? hit->Path() : std::string("nothing")));
        return false;
    }
    ClickAt(*centre, id);
    return true;
}

void UiDriver::Drag(Vec2 from, Vec2 to, int steps, int id) {
    PointerDown(from, id);
    // At least one move is sent, which also keeps the division below from dividing by zero.
    steps = steps < 1 ? 1 : steps;
    // Counts from 1 so that the last move lands on `to`: from 0 to 100 in 4 steps visits 25, 50,
    // 75 and 100. With down and up, that makes six frames.
    for (int i = 1; i <= steps; ++i)
        PointerMove(from + (to - from) * (static_cast<float>(i) / steps), id);
    PointerUp(to, id);
}

bool UiDriver::DragObject(std::string_view path, Vec2 by, int steps, int id) {
    // Unlike Click, this does not test whether something covers the object, and a missing object
    // gives false without a log line.
    const std::optional<Vec2> centre = Center(path);
    if (!centre) return false;
    Drag(*centre, *centre + by, steps, id);
    return true;
}

std::optional<std::string> UiDriver::LabelText(std::string_view path) const {
    GameObject* object = app_.Find(path);
    if (!object) return std::nullopt;
    const auto* label = object->GetComponent<ui::Label>();
    if (!label) return std::nullopt;
    return label->VisibleText();
}

wg::Image UiDriver::Render() const {
    Engine& engine = app_.GetEngine();
    return RenderSystem::RenderOffscreen(engine, engine.GetScreenSize());
}

bool UiDriver::Screenshot(const std::filesystem::path& file) const {
    std::string error;
    if (SavePng(Render(), file, &error)) return true;
    Log::Error("Screenshot not written: " + file.string() + ": " + error);
    return false;
}

}  // namespace wg::harness
