#pragma once
// A subsystem that plugs into fixed points of the frame (UI input, audio, rendering). Systems
// are owned by the Engine and called in the order they were added.
namespace wg {

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After platform events: route pointer input to UI elements (clicks, drags, sliders).
    virtual void UiDispatch(Engine& engine) {}
    // After deferred destroys and the scene load, before rendering: layout, audio updates.
    virtual void LateFrame(Engine& engine) {}
    // Draw the frame.
    virtual void Render(Engine& engine) {}
    // Before the engine tears down its scenes at shutdown.
    virtual void Shutdown(Engine& engine) {}
};

}  // namespace wg
