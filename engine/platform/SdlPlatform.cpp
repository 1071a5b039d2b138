/*
 * Opens one SDL window, turns SDL's events into the engine's input, focus and quit calls, and
 * paces frames. PollEvents converts mouse and touch positions to pixels before pushing them to the
 * engine's Input, while focus and quit go to the engine directly. The normal position and size
 * fields carry the window's unmaximised geometry from the constructor, through move and size
 * events, to the destructor, which saves it. X11WindowWatch runs from the window's creation until
 * after its destruction, and its WindowLost answer guards the geometry queries and triggers one
 * quit request.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/WindowGeometry.h"
#include "engine/platform/X11WindowWatch.h"

namespace wg {
namespace {

// Fits the reference canvas into 90 % of the usable screen, keeping its aspect.
void FitWindowSize(ScreenSize reference, int& width, int& height) {
    SDL_Rect usable{0, 0, reference.x, reference.y};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 540, 960};
    // The 1.0 keeps the window from exceeding the reference size. With a 1080 by 1920 reference
    // and 1920 by 1040 usable, height decides: 0.9 * 1040 / 1920 = 0.4875, or about 526 by 936.
    // The minimums below are applied to each side separately, so on a very small screen they win
    // over the aspect.
    const double scale =
        std::min({1.0, 0.9 * usable.w / reference.x, 0.9 * usable.h / reference.y});
    width = std::max(kMinimumWindowSize.x, static_cast<int>(reference.x * scale));
    height = std::max(kMinimumWindowSize.y, static_cast<int>(reference.y * scale));
}

// Whether enough of a window at `g` shows on some display for the player to reach its title bar.
bool OnSomeDisplay(const WindowGeometry& g) {
    constexpr int kReachable = 64;
    // Only the top 64 rows of the window are tested. At least 64 columns and 32 rows of them must
    // lie on a single display: a window at x = 1900 on a lone 1920-wide display shows 20 columns
    // and is refused.
    const SDL_Rect window{g.x, g.y, g.width, kReachable};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds, overlap;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 &&
            SDL_IntersectRect(&window, &bounds, &overlap) && overlap.w >= kReachable &&
            overlap.h >= kReachable / 2)
            return true;
    }
    return false;
}

// Letters come out in lower case whatever Shift does, because keysym.sym names the key and not the
// typed character; PollEvents adds the shift state afterwards. Keys not listed give a default
// KeyEvent.
KeyEvent ToKeyEvent(const SDL_Keysym& key) {
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
        return {Key::Letter, static_cast<char>('a' + (key.sym - SDLK_a))};
    }
    switch (key.sym) {
        case SDLK_BACKSPACE:
            return {Key::Backspace};
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return {Key::Enter};
        case SDLK_ESCAPE:
            return {Key::Escape};
        case SDLK_SPACE:
            return {Key::Space};
        case SDLK_TAB:
            return {Key::Tab};
        case SDLK_LEFT:
            return {Key::Left};
        case SDLK_RIGHT:
            return {Key::Right};
        case SDLK_UP:
            return {Key::Up};
        case SDLK_DOWN:
            return {Key::Down};
        default:
            return {};
    }
}

}  // namespace

// The order matters: the signal hint and the class variables must be in place before the video
// subsystem starts, and the saved geometry must be read before the window is created from it.
SdlPlatform::SdlPlatform(const WindowOptions& options) : geometryFile_(options.geometryFile) {
    // Quit signals are the engine's to handle (QuitSignals), the same way with or without a
    // window; SDL's own handlers would cover only two of them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL reads the class from the environment when the video subsystem starts; one the
    // player set is kept.
    if (!options.windowClass.empty()) {
        ::setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
        ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("SDL video init failed: ") + SDL_GetError());
    }
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, width = 0, height = 0;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    FitWindowSize(options.reference, width, height);
    std::optional<WindowGeometry> last;
    if (!geometryFile_.empty())
        last = WindowGeometry::Load(geometryFile_, kMinimumWindowSize.x, kMinimumWindowSize.y);
    // Saved geometry may belong to a display that is no longer connected; then the centred, fitted
    // size stays in force.
    if (last && OnSomeDisplay(*last)) {
        x = last->x, y = last->y, width = last->width, height = last->height;
        // Width and height remain the unmaximised ones here, and the flag alone asks for the
        // maximised state.
        if (last->maximized) flags |= SDL_WINDOW_MAXIMIZED;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
    if (!window_) {
        throw std::runtime_error(std::string("Cannot open the window: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window_, kMinimumWindowSize.x, kMinimumWindowSize.y);
    if (!options.iconFile.empty()) SetIcon(options.iconFile);
    // SDL_WINDOWPOS_CENTERED is a marker, not a coordinate, so it must not reach the saved file.
    // RememberGeometry then reads the real values, unless the window opened maximised; in that
    // case the ones set here stand.
    normalX_ = x == SDL_WINDOWPOS_CENTERED ? 0 : x;
    normalY_ = y == SDL_WINDOWPOS_CENTERED ? 0 : y;
    normalWidth_ = width, normalHeight_ = height;
    RememberGeometry();
    X11WindowWatch::Watch(window_);
}

SdlPlatform::~SdlPlatform() {
    // Must come before the window is destroyed, since it still asks SDL for the window's flags,
    // position and size.
    SaveGeometry();
    if (window_) SDL_DestroyWindow(window_);
    // Tearing down a window that was destroyed from outside raises X errors too: take them
    // while the watch is on, before SDL hands errors back to Xlib's fatal default.
    X11WindowWatch::Flush();
    X11WindowWatch::Stop();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlPlatform::SetIcon(const std::filesystem::path& file) {
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) {
        Log::Warning("The window has no icon: cannot read " + file.string() + ": " +
                     IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    // SDL makes its own copy of the icon, so the surface can be released at once.
    SDL_FreeSurface(icon);
}

void SdlPlatform::RememberGeometry() {
    if (!window_ || X11WindowWatch::WindowLost()) return;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // In these states SDL would report the temporary size. Returning early leaves the last normal
    // one: a window of 500 by 900 that is then maximised is still remembered as 500 by 900.
    if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) return;
    SDL_GetWindowPosition(window_, &normalX_, &normalY_);
    SDL_GetWindowSize(window_, &normalWidth_, &normalHeight_);
}

void SdlPlatform::SaveGeometry() {
    if (geometryFile_.empty() || !window_) return;
    RememberGeometry();
    WindowGeometry g;
    g.x = normalX_, g.y = normalY_, g.width = normalWidth_, g.height = normalHeight_;
    // Stored beside the normal size, so the next launch can open maximised and still know the
    // smaller size. A lost window is not queried and counts as not maximised.
    g.maximized =
        !X11WindowWatch::WindowLost() && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
    // A size below the minimum on either side is not written, which leaves the earlier file as it
    // was.
    if (g.width >= kMinimumWindowSize.x && g.height >= kMinimumWindowSize.y) g.Save(geometryFile_);
}

void SdlPlatform::HandleWindowEvent(Engine& engine, int event) {
    switch (event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine.NotifyFocusChanged(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            engine.NotifyFocusChanged(false);
            break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The screen-fitting components follow the new size by themselves next frame.
            RememberGeometry();
            break;
        default:
            break;
    }
}

ScreenSize SdlPlatform::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {w, h};
}

double SdlPlatform::FrameInterval() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // A negative index means SDL could not tell the display, so the first one is asked. A refresh
    // rate of 0 means unspecified and falls through to 60 Hz.
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0) {
        return 1.0 / mode.refresh_rate;
    }
    return 1.0 / 60;
}

void SdlPlatform::WaitForNextFrame(double secondsSinceFrameStart) {
    const double left = FrameInterval() - secondsSinceFrameStart;
    // At 60 Hz, a frame that took 10 ms leaves about 6.7 ms to sleep. Half a millisecond or less
    // is not slept, and a late frame gives a negative remainder and returns at once.
    if (left > 0.0005) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

void SdlPlatform::PollEvents(Engine& engine) {
    RequestQuitOnSignal(engine);
    // The loss stays true on later polls, so lossReported_ limits it to one quit request.
    if (X11WindowWatch::WindowLost() && !lossReported_) {
        lossReported_ = true;
        engine.RequestQuit();
    }
    Input& input = engine.GetInput();
    // Starting at 1, with the max below, keeps the scale factors from dividing by zero. A window
    // 540 points wide with 1080 pixels gives sx = 2, so a click at x = 100 becomes 200.
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    const ScreenSize pixels = Size();
    // Mouse coordinates come in window points; the game works in pixels (they differ on
    // high-density screens).
    const float sx = static_cast<float>(pixels.x) / std::max(1, windowW);
    const float sy = static_cast<float>(pixels.y) / std::max(1, windowH);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(engine, e.window.event);
                break;
            case SDL_MOUSEWHEEL: {
                // SDL can also report touches as mouse events under this id. The finger cases
                // already handle touches, so letting these through would count them twice.
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // With flipped ("natural") scrolling SDL reports both axes with the opposite sign;
                // this turns them back.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                input.Push(WheelEvent{{e.wheel.mouseX * sx, e.wheel.mouseY * sy},
                                      {flip * e.wheel.preciseX, flip * e.wheel.preciseY}});
                break;
            }
            // Phones send these when the app goes to the background and back.
            case SDL_APP_WILLENTERBACKGROUND:
                engine.NotifyFocusChanged(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                engine.NotifyFocusChanged(true);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                input.Push(PointerEvent{e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down
                                                                      : PointerEvent::Type::Up,
                                        0,
                                        {e.button.x * sx, e.button.y * sy}});
                break;
            case SDL_MOUSEMOTION:
                // Moves are pushed whether or not a button is down.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input.Push(
                    PointerEvent{PointerEvent::Type::Move, 0, {e.motion.x * sx, e.motion.y * sy}});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                touchSeen_ = true;
                const auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                                  : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                           : PointerEvent::Type::Move;
                // Finger ids are shifted up by one so that a finger with id 0 does not share
                // pointer 0 with the mouse; id 2003 becomes 4. Finger positions are fractions of
                // the window, hence the multiplication by the full pixel size and not by sx and
                // sy: 0.5 across 1080 pixels is 540.
                input.Push(PointerEvent{type,
                                        1 + static_cast<int>(e.tfinger.fingerId % 1000),
                                        {e.tfinger.x * pixels.x, e.tfinger.y * pixels.y}});
                break;
            }
            case SDL_KEYDOWN:
                // A held key counts once; the system's repeats are dropped.
                if (e.key.repeat) break;
                if (KeyEvent key = ToKeyEvent(e.key.keysym); key.key != Key::Unknown) {
                    key.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                    input.Push(key);
                }
                break;
            default:
                break;
        }
    }
}

bool SdlPlatform::OpenURL(const std::string& url) {
    // SDL returns 0 on success, which means the request was handed over, not that a page has
    // loaded.
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace wg
