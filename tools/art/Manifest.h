#pragma once
// The description of one atlas: which SVG sources go in, how each becomes a region.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace art {

// A part of a source drawn on its own, same size as the whole picture, for the palette
// material: `element` is the id of the SVG element ("#fill") whose subtree is drawn in place.
struct LayerSpec {
    std::string name;  // "fill", "secondary", "outline" or "asis"
    std::string element;
};

struct SpriteSpec {
    std::string name;  // the file stem of the source
    std::filesystem::path source;
    double scale = 1;                       // output pixels per SVG pixel
    std::optional<double> pixelsPerUnit;    // when this sprite differs from its atlas
    std::array<double, 2> pivot{0.5, 0.5};  // 0..1 of the region, (0,0) = bottom left
    std::array<int, 4> border{0, 0, 0, 0};  // left, bottom, right, top, in output pixels
    std::vector<LayerSpec> layers;
    // A variant is drawn from another sprite's source with texts replaced in the SVG (colours,
    // usually): one template, many recoloured pictures.
    std::vector<std::pair<std::string, std::string>> replacements;
};

struct Manifest {
    std::string path;  // resource path of the atlas, such as "Sprites/Clouds"
    double pixelsPerUnit = 100;
    int padding = 2;
    int maxPageSize = 4096;
    // All sprites side by side on one shelf, so that they share their rows of the page: a
    // gradient rectangle taken from one of them then spans every one of them vertically.
    bool singleRow = false;
    std::vector<SpriteSpec> sprites;
};

// Reads `manifestFile` and makes one sprite per source (or per *.svg beside the manifest when
// `sources` is empty), then one per entry of "variants". Throws std::runtime_error naming the
// file and the fault.
Manifest LoadManifest(const std::filesystem::path& manifestFile,
                      const std::vector<std::filesystem::path>& sources);

}  // namespace art
