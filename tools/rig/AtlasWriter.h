#pragma once
// Renders an atlas's pictures with librsvg + cairo, packs them into one page and writes the
// page (PNG) and its region table (JSON) in the format the engine's atlas readers take.
#include <filesystem>

#include "tools/rig/Picture.h"

namespace rig {

// Writes <outputRoot>/<path>.png and .json; throws std::runtime_error on failure.
void WriteAtlas(const AtlasSpec& atlas, const std::filesystem::path& outputRoot);

}  // namespace rig
