/*
 * Builds the options the desktop window opens with: its class, its icon and the file for its
 * geometry. The icon is searched for on disk under the resource roots, and a missing one costs
 * only a logged warning.
 */
#include "app/WindowIdentity.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"

#ifndef WG_APP_ID
#error "WG_APP_ID names the icon and the desktop entry (set by app/CMakeLists.txt)"
#endif
#ifndef WG_WINDOW_CLASS
#error "WG_WINDOW_CLASS must match the desktop entry's StartupWMClass (app/CMakeLists.txt)"
#endif

namespace {
namespace fs = std::filesystem;

// The 256 px icon: in the icon theme beside an installed copy's share/wordgame, or where the
// build renders it beside the generated assets.
std::optional<fs::path> FindIcon() {
    const std::string name = std::string(WG_APP_ID) + ".png";
    std::error_code ec;
    // Roots are tried in order and the first regular file wins. For a root /usr/share/wordgame the
    // installed candidate lies under /usr/share/icons/hicolor/256x256/apps.
    for (const fs::path& root : wg::Resources::Roots()) {
        for (const fs::path& candidate :
             {root.parent_path() / "icons" / "hicolor" / "256x256" / "apps" / name,
              root / "icons" / "256x256" / name}) {
            // With an error_code, a path that cannot be examined gives false instead of throwing,
            // so the search goes on.
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace

wg::WindowOptions DesktopWindowOptions() {
    wg::WindowOptions window;
    window.windowClass = WG_WINDOW_CLASS;
    if (auto icon = FindIcon()) {
        window.iconFile = *icon;
    } else {
        wg::Log::Warning("The window has no icon: " + std::string(WG_APP_ID) +
                         ".png is not installed");
    }
    window.geometryFile = wg::Paths::MovedFromDataFolder(wg::Paths::StatePath(), "window.txt");
    return window;
}
