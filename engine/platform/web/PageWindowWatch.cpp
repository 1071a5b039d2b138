// A page's canvas is never taken away by an X server: the watch has nothing to watch.
#include "engine/platform/X11WindowWatch.h"

namespace wg::X11WindowWatch {

void Watch(SDL_Window*) {}
void Flush() {}
void Stop() {}
bool WindowLost() {
    return false;
}

}  // namespace wg::X11WindowWatch
