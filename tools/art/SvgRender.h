#pragma once
// Draws SVG sources with librsvg into a cairo page.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace art {

// One parsed SVG document. Throws std::runtime_error naming the file when it does not parse.
class SvgDocument {
public:
    // `replacements` are applied to the source text first, each to every occurrence; one that
    // does not occur is an error (a typo in a colour would otherwise pass unnoticed).
    explicit SvgDocument(const std::filesystem::path& file,
                         const std::vector<std::pair<std::string, std::string>>& replacements = {});
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    // The document's own size in SVG pixels.
    double Width() const { return width_; }
    double Height() const { return height_; }

    // Draws the whole document, or only the element `elementId` ("#fill") in its place, scaled
    // to fill width × height at (x, y) of `page`. Throws when the element does not exist.
    void Render(cairo_t* page, double x, double y, double width, double height,
                const std::string& elementId = {}) const;

private:
    std::filesystem::path file_;
    RsvgHandle* handle_ = nullptr;
    double width_ = 0, height_ = 0;
};

}  // namespace art
