#pragma once
// One picture of the character art: SVG content per palette layer, in its own pixel frame.
#include <array>
#include <string>
#include <vector>

namespace rig {

enum Layer { kFill, kSecondary, kOutline, kAsIs, kLayerCount };

struct Picture {
    std::string name;  // region name in the atlas
    int width = 0, height = 0;
    std::array<double, 2> pivot{0.5, 0.5};  // 0..1, (0, 0) at the bottom left
    // SVG elements of each layer, drawn in the picture's frame (y down). Layers are drawn in
    // white and greys; the character material tints them.
    std::array<std::string, kLayerCount> layers;
    // Exported as separate layer regions (for the palette material) or as one picture.
    bool layered = true;
    // For the whole picture of a layered one: the outline is drawn in this colour.
    std::string previewOutline = "#4a3426";
};

// An atlas: its resource path (such as "Equipment/EquipmentAtlas") and pictures in order.
struct AtlasSpec {
    std::string path;
    std::vector<Picture> pictures;
    bool wholePictures = false;  // also export each layered picture whole (buttons show it)
};

}  // namespace rig
