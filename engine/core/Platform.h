#pragma once
// The engine's window on the outside world: events in, frame pacing. The SDL platform lives in
// engine/platform; the null platform (headless runs, tests) reports nothing.
#include <string>

#include "engine/core/Math.h"

namespace wg {

class Engine;

struct ScreenSize {
    int x = 1080;
    int y = 1920;
};

class Platform {
public:
    virtual ~Platform() = default;
    // Pushes this frame's pointer and key events into the engine's Input, and reports focus
    // changes and quit requests through Engine::NotifyFocusChanged / RequestQuit.
    virtual void PollEvents(Engine& engine) = 0;
    virtual ScreenSize Size() const = 0;
    // Seconds between frames the display wants (1/refresh rate); 0 when there is no display.
    virtual double FrameInterval() const { return 0; }
    // Sleeps until the next frame is due, so an idle game does not spin the CPU.
    virtual void WaitForNextFrame(double secondsSinceFrameStart) {}
    // Opens a web address in the device's browser; false when there is none to open it in.
    virtual bool OpenURL(const std::string& url) { return false; }
};

// Asks `engine` to quit when a quit signal has arrived (see QuitSignals.h); every platform's
// PollEvents calls it.
void RequestQuitOnSignal(Engine& engine);

// No window and no events. With a frame interval it sleeps between frames like a display
// would (headless real-time runs); without one it runs frames back to back (tests, soak runs).
class NullPlatform final : public Platform {
public:
    explicit NullPlatform(ScreenSize size = {}, double frameInterval = 0)
        : size_(size), frameInterval_(frameInterval) {}
    void PollEvents(Engine& engine) override;
    ScreenSize Size() const override { return size_; }
    void SetSize(ScreenSize size) { size_ = size; }
    double FrameInterval() const override { return frameInterval_; }
    void WaitForNextFrame(double secondsSinceFrameStart) override;

private:
    ScreenSize size_;
    double frameInterval_;
};

}  // namespace wg
