#pragma once
// Where the window was and how big, kept between launches in a small text file of the data
// folder ("x y width height maximized", window points: the top left of the window manager's
// frame, the size of the inside), so the game opens where the player left it. A file that is
// damaged or describes a place no display shows any more is ignored.
#include <filesystem>
#include <optional>
#include <string>

namespace wg {

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;

    // Sizes that no window of ours may have: below `minimum` or beyond 16384 points.
    static constexpr int kLargestSide = 16384;

    std::string Format() const;
    // Nothing when `text` is not a geometry or its sizes are out of range.
    static std::optional<WindowGeometry> Parse(const std::string& text, int minWidth,
                                               int minHeight);

    static std::optional<WindowGeometry> Load(const std::filesystem::path& file, int minWidth,
                                              int minHeight);
    bool Save(const std::filesystem::path& file) const;
};

}  // namespace wg
