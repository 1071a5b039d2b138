/*
 * Routes pointer, wheel and key input to UI objects. UiDispatch raycasts each pointer and wheel
 * event against the canvases, finds the nearest handler up the tree from the hit object, and then
 * hands over to keyboard focus. Per-pointer state links a press to its later moves and release,
 * which is how clicks, drags and hover changes are recognised. LateFrame lays the canvases out,
 * and the next dispatch tests against that layout. Raycasts use y down from the top, while the
 * positions given to handlers use y up from the bottom.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace wg::ui {
namespace {

// The nearest object from `from` upward with an enabled component of handler kind H.
template <class H>
GameObject* FindHandler(GameObject* from) {
    // An object whose handler is disabled does not stop the search; it goes on to the parents. A
    // null start gives nullptr.
    for (GameObject* o = from; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return o;
        }
    }
    return nullptr;
}

// Calls `call` on every live handler of kind H on `target`. Handlers may change the tree
// (destroy, add components), so the list is taken first and each entry checked before use.
template <class H, class Call>
void Send(GameObject* target, Call call) {
    if (!target) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->Components())
        if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.Get();
        // Checked again at the time of the call, because an earlier handler may have disabled this
        // one or deactivated the object.
        if (c && c->IsActiveAndEnabled()) call(*dynamic_cast<H*>(c));
    }
}

// Lists the hit object first and the root last; a null hit gives an empty chain, which UpdateHover
// treats as leaving everything.
std::vector<Ref<GameObject>> Chain(GameObject* hit) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = hit; o; o = o->Parent())
        chain.emplace_back(o);
    return chain;
}

bool Contains(const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

}  // namespace

EventSystem& EventSystem::Install(Engine& engine) {
    if (auto* existing = engine.GetSystem<EventSystem>()) return *existing;
    return engine.AddSystem(std::make_unique<EventSystem>());
}

EventSystem* EventSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<EventSystem>() : nullptr;
}

void EventSystem::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled) return;
    // Switching off ends what is in progress: focus is dropped, held presses are released as
    // cancelled so they do not click, and hovered objects get their exit.
    focus_.Drop();
    for (PointerState& p : pointers_) {
        const PointerEventData data = Data(p, {});
        if (p.down) Release(p, data, true);
        UpdateHover(p, nullptr, data);
    }
}

GameObject* EventSystem::Raycast(Vec2 windowPixel) {
    const std::vector<Canvas*> canvases = Canvas::AllInDrawOrder();
    // Draw order is bottom first, so the reverse finds the topmost canvas with a hit.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (GameObject* hit = (*it)->Raycast(windowPixel)) return hit;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUi(int pointerId) const {
    // Reports the hit of the pointer's latest event, not a new raycast. An unknown pointer, or a
    // hit object since destroyed, gives false.
    for (const PointerState& p : pointers_)
        if (p.id == pointerId) return static_cast<bool>(p.hit);
    return false;
}

EventSystem::PointerState& EventSystem::State(int id) {
    for (PointerState& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back(PointerState{});
    pointers_.back().id = id;
    return pointers_.back();
}

PointerEventData EventSystem::Data(const PointerState& p, Vec2 delta) const {
    PointerEventData data;
    data.pointerId = p.id;
    data.position = p.position;
    data.delta = delta;
    data.pressPosition = p.pressPosition;
    data.dragging = p.dragging;
    data.hit = p.hit;
    return data;
}

void EventSystem::UiDispatch(Engine& engine) {
    std::vector<PointerEvent> events = engine.GetInput().PointerEvents();
    events.insert(events.end(), queued_.begin(), queued_.end());
    // Emptied before any handler runs, so an event queued by a handler waits for the next
    // dispatch. Emptying comes before the enabled test too, so input queued while disabled is not
    // delivered later.
    queued_.clear();
    std::vector<WheelEvent> wheels = engine.GetInput().WheelEvents();
    wheels.insert(wheels.end(), queuedWheels_.begin(), queuedWheels_.end());
    queuedWheels_.clear();
    Input& input = engine.GetInput();
    // Queued keys enter the engine's input even when the UI is disabled, unlike pointer and wheel
    // events.
    for (const KeyEvent& key : queuedKeys_)
        input.Push(key);
    queuedKeys_.clear();
    if (!enabled_) return;
    const int height = engine.GetScreenSize().y;
    // Tells the focus whether a press or a wheel turn happened in this dispatch; plain moves do
    // not count.
    bool pointerUsed = !wheels.empty();
    for (const PointerEvent& e : events) {
        pointerUsed = pointerUsed || e.type == PointerEvent::Type::Down;
        Handle(e, height);
    }
    for (const WheelEvent& e : wheels)
        Handle(e, height);
    focus_.Dispatch(input, pointerUsed);
}

void EventSystem::Handle(const WheelEvent& event, int screenHeight) {
    GameObject* hit = Raycast(event.position);
    PointerEventData data;
    // Flips y for the handler: on a screen 1920 high, y 100 from the top becomes 1820.
    data.position = {event.position.x, screenHeight - event.position.y};
    data.scrollDelta = event.delta;
    data.hit = hit;
    Send<ScrollHandler>(FindHandler<ScrollHandler>(hit),
                        [&](ScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::LateFrame(Engine& engine) {
    for (Canvas* canvas : Canvas::AllInDrawOrder())
        canvas->Layout(engine.GetScreenSize());
}

void EventSystem::UpdateHover(PointerState& p, GameObject* hit, const PointerEventData& data) {
    // Objects in both chains hear nothing. Moving from one child of a button to another sends exit
    // and enter to the children, but none to the button.
    std::vector<Ref<GameObject>> now = Chain(hit);
    // Leaving runs from the innermost object out, entering from the outermost in.
    for (const Ref<GameObject>& old : p.hovered)
        if (old && !Contains(now, old))
            Send<PointerExitHandler>(old.Get(),
                                     [&](PointerExitHandler& h) { h.OnPointerExit(data); });
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (*it && !Contains(p.hovered, *it))
            Send<PointerEnterHandler>(it->Get(),
                                      [&](PointerEnterHandler& h) { h.OnPointerEnter(data); });
    p.hovered = std::move(now);
}

void EventSystem::Handle(const PointerEvent& event, int screenHeight) {
    PointerState& p = State(event.pointerId);
    const Vec2 position{event.position.x, screenHeight - event.position.y};
    const Vec2 delta = position - p.position;
    p.position = position;
    GameObject* hit = Raycast(event.position);
    p.hit = hit;
    // Pointer 0 can hover without being pressed; the others hover only while down.
    const bool touch = event.pointerId != 0;

    switch (event.type) {
        case PointerEvent::Type::Down: {
            if (p.down) Release(p, Data(p, delta), true);  // a lost up: start afresh
            p.down = true;
            p.dragging = false;
            p.pressPosition = position;
            const PointerEventData data = Data(p, delta);
            UpdateHover(p, hit, data);
            GameObject* downTarget = FindHandler<PointerDownHandler>(hit);
            GameObject* clickTarget = FindHandler<PointerClickHandler>(hit);
            // Without a down handler the click handler's object stands in, so that it still
            // receives the matching up.
            p.pressTarget = downTarget ? downTarget : clickTarget;
            p.clickTarget = clickTarget;
            p.clickEligible = clickTarget != nullptr;
            // An object that handles the start of a drag is preferred, even when a plain drag
            // handler is nearer to the hit.
            GameObject* dragTarget = FindHandler<BeginDragHandler>(hit);
            if (!dragTarget) dragTarget = FindHandler<DragHandler>(hit);
            p.dragTarget = dragTarget;
            Send<PointerDownHandler>(downTarget,
                                     [&](PointerDownHandler& h) { h.OnPointerDown(data); });
            break;
        }
        case PointerEvent::Type::Move: {
            const PointerEventData data = Data(p, delta);
            if (!p.down) {
                if (!touch) UpdateHover(p, hit, data);
                break;
            }
            UpdateHover(p, hit, data);
            // Distance is measured from the press position, so slow moves add up: with a threshold
            // of 10, steps of 4 pixels start the drag on the third, at 12. If the press target is
            // also the drag target, the press goes on and may still click.
            if (!p.dragging && p.dragTarget &&
                (position - p.pressPosition).Length() >= dragThreshold) {
                p.dragging = true;
                if (p.pressTarget != p.dragTarget) {
                    // The drag belongs to something else (a list under a button): the press
                    // ends here and will not click.
                    Send<PointerUpHandler>(p.pressTarget.Get(),
                                           [&](PointerUpHandler& h) { h.OnPointerUp(data); });
                    // Cleared so that Release does not send a second up to the same object.
                    p.pressTarget.Reset();
                    p.clickEligible = false;
                }
                // Taken again because the earlier copy still says dragging is false.
                const PointerEventData begin = Data(p, delta);
                Send<BeginDragHandler>(p.dragTarget.Get(),
                                       [&](BeginDragHandler& h) { h.OnBeginDrag(begin); });
            }
            // Not an else branch: the move that begins a drag also delivers its first OnDrag.
            if (p.dragging) {
                const PointerEventData drag = Data(p, delta);
                Send<DragHandler>(p.dragTarget.Get(), [&](DragHandler& h) { h.OnDrag(drag); });
            }
            break;
        }
        case PointerEvent::Type::Up:
        case PointerEvent::Type::Cancel: {
            const PointerEventData data = Data(p, delta);
            if (p.down) Release(p, data, event.type == PointerEvent::Type::Cancel);
            // A lifted finger is no longer over anything, while pointer 0 keeps its hover after
            // the button comes up.
            if (touch) UpdateHover(p, nullptr, data);
            break;
        }
    }
}

void EventSystem::Release(PointerState& p, const PointerEventData& data, bool cancelled) {
    Send<PointerUpHandler>(p.pressTarget.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // Compares handlers, not hit objects: pressing a button's label and releasing on its icon
    // still clicks, since both lead up to the same button. Leaving the button and coming back
    // before release clicks as well, unless a drag took the press over.
    if (!cancelled && p.clickEligible && p.clickTarget &&
        FindHandler<PointerClickHandler>(p.hit.Get()) == p.clickTarget.Get()) {
        Send<PointerClickHandler>(p.clickTarget.Get(),
                                  [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // A cancelled drag gets its end as well, so a drag handler can rely on it to finish what it
    // began.
    if (p.dragging) {
        Send<EndDragHandler>(p.dragTarget.Get(), [&](EndDragHandler& h) { h.OnEndDrag(data); });
    }
    // Cleared after the handlers have been called, since the sends above read these targets. The
    // next press then starts from an empty state.
    p.down = false;
    p.dragging = false;
    p.clickEligible = false;
    p.pressTarget.Reset();
    p.clickTarget.Reset();
    p.dragTarget.Reset();
}

}  // namespace wg::ui
