#pragma once
// The desktop (and phone) platform on SDL2: a resizable portrait window sized to fit the
// screen, mouse, touch and keyboard events, focus and quit, and frame pacing at the display's
// refresh rate.
#include <string>

#include "engine/core/Platform.h"

struct SDL_Window;

namespace wg {

struct WindowOptions {
    std::string title = "Word Garden";
    ScreenSize reference{1080, 1920};  // the canvas the game is laid out for
};

class SdlPlatform final : public Platform {
public:
    // Opens the window; throws std::runtime_error with SDL's reason when it cannot.
    explicit SdlPlatform(const WindowOptions& options = {});
    ~SdlPlatform() override;

    void PollEvents(Engine& engine) override;
    ScreenSize Size() const override;
    double FrameInterval() const override;
    void WaitForNextFrame(double secondsSinceFrameStart) override;
    bool OpenURL(const std::string& url) override;

    SDL_Window* Window() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    bool touchSeen_ = false;
};

}  // namespace wg
