/*
 * Looks for a reduced-motion request in up to three settings files and stops at the first that
 * makes one, GTK 4 before GTK 3 before KDE. ValueIn scans a file line by line, and an absent file
 * or key simply moves the search on. The version without arguments only picks the folder.
 */
#include "engine/platform/DesktopMotion.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace wg {
namespace {

std::string Trim(std::string s) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    // base() of the reverse search points just past the last non-space character, so only the tail
    // goes.
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// The value of `key` in an ini-style file, or "" when the file or the key is absent.
std::string ValueIn(const std::filesystem::path& file, const std::string& key) {
    std::ifstream in(file);
    std::string line;
    std::string found;
    while (std::getline(in, line)) {
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        // A later line with the same key replaces an earlier one.
        if (Trim(line.substr(0, equals)) == key) found = Trim(line.substr(equals + 1));
    }
    return found;
}

}  // namespace

bool DesktopAsksForReducedMotion(const std::filesystem::path& configFolder) {
    for (const char* gtk : {"gtk-4.0", "gtk-3.0"}) {
        const std::string v = ValueIn(configFolder / gtk / "settings.ini", "gtk-enable-animations");
        if (v == "false" || v == "0") {
            Log::Info(std::string("The desktop asks for reduced motion (") + gtk +
                      "/settings.ini)");
            return true;
        }
    }
    const std::string factor = ValueIn(configFolder / "kdeglobals", "AnimationDurationFactor");
    // strtod gives 0 for empty text, so without the first test a missing key would count as a
    // request.
    if (!factor.empty() && std::strtod(factor.c_str(), nullptr) == 0) {
        Log::Info("The desktop asks for reduced motion (kdeglobals)");
        return true;
    }
    return false;
}

bool DesktopAsksForReducedMotion() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // An XDG_CONFIG_HOME that is set but empty counts as unset.
    if (xdg && *xdg) return DesktopAsksForReducedMotion(xdg);
    const char* home = std::getenv("HOME");
    if (!home || !*home) return false;
    return DesktopAsksForReducedMotion(std::filesystem::path(home) / ".config");
}

}  // namespace wg
