#include "engine/platform/X11WindowWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

#include "engine/core/Log.h"

namespace wg::X11WindowWatch {
namespace {

// Xlib calls its error handler with no user data: the watch is process-wide, as is Xlib's.
XErrorHandler PREVIOUS_HANDLER = nullptr;
::Window WATCHED = 0;
Display* DISPLAY = nullptr;
bool WATCHING = false;
bool LOST = false;
unsigned long ERRORS_LOGGED = 0;

int OnXError(Display* display, XErrorEvent* error) {
    // Errors about our own window (its drawable, its GL surface) mean it is gone; after that,
    // everything else that touched it fails too and is expected.
    const bool aboutOurWindow = error->resourceid == WATCHED || error->error_code == BadWindow ||
                                error->error_code == BadDrawable;
    if (aboutOurWindow && !LOST) {
        LOST = true;
        Log::Warning("The window was destroyed from outside; quitting");
    }
    if (ERRORS_LOGGED < 20) {
        ++ERRORS_LOGGED;
        char text[256] = {0};
        XGetErrorText(display, error->error_code, text, sizeof text);
        Log::Debug(std::string("X error ignored: ") + text + " (request " +
                   std::to_string(error->request_code) + ")");
    }
    return 0;
}

}  // namespace

void Watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    WATCHED = info.info.x11.window;
    DISPLAY = info.info.x11.display;
    LOST = false;
    ERRORS_LOGGED = 0;
    if (!WATCHING) PREVIOUS_HANDLER = XSetErrorHandler(OnXError);
    WATCHING = true;
}

void Flush() {
    if (WATCHING && DISPLAY) XSync(DISPLAY, False);
}

void Stop() {
    if (!WATCHING) return;
    XSetErrorHandler(PREVIOUS_HANDLER);
    WATCHING = false;
    WATCHED = 0;
    DISPLAY = nullptr;
}

bool WindowLost() {
    return LOST;
}

}  // namespace wg::X11WindowWatch
