#pragma once
// The desktop (and phone) platform on SDL2: a resizable portrait window sized to fit the
// screen (or where the last launch left it), mouse, wheel, touch and keyboard events, focus and
// quit, and frame pacing at the display's refresh rate. Quit signals and a window destroyed
// from outside both become an ordinary quit request.
#include <filesystem>
#include <string>

#include "engine/core/Platform.h"

struct SDL_Window;

namespace wg {

struct WindowOptions {
    std::string title = "Word Garden";
    ScreenSize reference{1080, 1920};  // the canvas the game is laid out for
    // Where the window's size and position are kept between launches; empty: not kept.
    std::filesystem::path geometryFile;
    // The window class (X11 WM_CLASS, Wayland app id) a desktop entry's StartupWMClass names;
    // empty: SDL's default, the program's file name. SDL_VIDEO_X11_WMCLASS still wins.
    std::string windowClass;
    // A PNG the window shows as its icon; empty: none.
    std::filesystem::path iconFile;
};

// The smallest window the game's screens stay usable in, in window points.
inline constexpr ScreenSize kMinimumWindowSize{360, 640};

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
    void HandleWindowEvent(Engine& engine, int event);
    // Keeps the last position and size the player gave the window outside maximised states.
    void RememberGeometry();
    void SaveGeometry();
    void SetIcon(const std::filesystem::path& file);

    SDL_Window* window_ = nullptr;
    std::filesystem::path geometryFile_;
    int normalX_ = 0, normalY_ = 0, normalWidth_ = 0, normalHeight_ = 0;
    bool touchSeen_ = false;
    bool lossReported_ = false;
};

}  // namespace wg
