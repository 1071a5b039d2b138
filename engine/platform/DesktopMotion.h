#pragma once
// Whether the Linux desktop asks programs for reduced animation, where that can be read from a
// file: GTK's "gtk-enable-animations = false" (or 0) in gtk-3.0/ or gtk-4.0/settings.ini, and
// KDE's "AnimationDurationFactor=0" in kdeglobals, both under the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config). GNOME keeps its switch in dconf's binary database, which
// GNOME's settings daemon mirrors into GTK's settings for GTK programs but not into a file; a
// GNOME desktop that has written gtk-3.0/settings.ini is read through it.
#include <filesystem>

namespace wg {

// Reads the files under `configFolder`; false when none says so (or none can be read).
bool DesktopAsksForReducedMotion(const std::filesystem::path& configFolder);
// The same for the user's own configuration folder.
bool DesktopAsksForReducedMotion();

}  // namespace wg
