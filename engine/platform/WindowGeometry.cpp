/*
 * Stores the window's place as one line of five numbers and reads it back under strict checks.
 * Load hands the text to Parse, which accepts the whole line or nothing, so callers never see
 * half-read values. Save writes what Format builds.
 */
#include "engine/platform/WindowGeometry.h"

#include <fstream>
#include <sstream>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace wg {

std::string WindowGeometry::Format() const {
    return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
           std::to_string(height) + " " + (maximized ? "1" : "0") + "\n";
}

std::optional<WindowGeometry> WindowGeometry::Parse(const std::string& text, int minWidth,
                                                    int minHeight) {
    std::istringstream in(text);
    WindowGeometry g;
    int maximized = 0;
    std::string rest;
    // Five numbers must be there and nothing but whitespace may follow; "10 20 540 960 0 7" is
    // refused for its sixth.
    if (!(in >> g.x >> g.y >> g.width >> g.height >> maximized) || (in >> rest)) return {};
    if (maximized != 0 && maximized != 1) return {};
    if (g.width < minWidth || g.height < minHeight || g.width > kLargestSide ||
        g.height > kLargestSide)
        return {};
    // Negative positions are valid, since a display can lie left of or above the main one.
    if (g.x < -kLargestSide || g.x > kLargestSide || g.y < -kLargestSide || g.y > kLargestSide)
        return {};
    g.maximized = maximized == 1;
    return g;
}

std::optional<WindowGeometry> WindowGeometry::Load(const std::filesystem::path& file, int minWidth,
                                                   int minHeight) {
    std::error_code error;
    // A missing file, as on a first launch, returns without a warning, and the error_code overload
    // keeps a file system error from throwing.
    if (!std::filesystem::is_regular_file(file, error)) return {};
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Empty text fails in Parse, so an oversized file takes the same warning path as a damaged
    // one.
    if (text.size() > 256) text.clear();  // not ours, whatever it is
    auto geometry = Parse(text, minWidth, minHeight);
    if (!geometry) Log::Warning("Window size file unreadable, using the default: " + file.string());
    return geometry;
}

bool WindowGeometry::Save(const std::filesystem::path& file) const {
    return WriteFileAtomically(file, Format());
}

}  // namespace wg
