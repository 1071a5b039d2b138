#pragma once
// Notices when the X server takes our window away (another client destroys it, as a session
// manager or `xdotool windowclose` may): Xlib's default answer to the errors that follow is to
// end the process on the spot, before the game can save. With the watch on, those errors are
// logged and the platform turns the loss into an ordinary quit instead.
struct SDL_Window;

namespace wg::X11WindowWatch {

// Starts watching `window` when it lives on X11; does nothing on other video drivers.
void Watch(SDL_Window* window);
// Waits until the X server has answered every request sent so far, so that the errors a lost
// window's teardown raises reach the watch, not whatever handler comes after it.
void Flush();
// Stops watching; X errors go back to the handler that was there before.
void Stop();
// Whether the watched window has been destroyed from outside.
bool WindowLost();

}  // namespace wg::X11WindowWatch
