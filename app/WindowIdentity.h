#pragma once
// How the desktop knows the game's window: the class its launcher names (StartupWMClass) and
// the icon the launcher shows, taken from the installed icon theme.
#include "engine/platform/SdlPlatform.h"

// The window's class and icon, and where its size and place are kept.
wg::WindowOptions DesktopWindowOptions();
