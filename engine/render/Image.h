#pragma once
// Pixels in memory: RGBA, 8 bits a channel, straight alpha, rows from the top.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace wg {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    Image() = default;
    Image(int w, int h, Rgba8 fill = {0, 0, 0, 0});
    bool Empty() const { return width <= 0 || height <= 0; }
    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 c);
};

// Decodes a PNG file straight into the image's pixels; on failure nothing, with the reason in
// `error`.
std::optional<Image> LoadPng(const std::filesystem::path& file, std::string* error = nullptr);
// Only the size, from the file's header; nothing (with the reason) for a file that is not a PNG.
struct ImageSize {
    int width = 0, height = 0;
};
std::optional<ImageSize> ReadPngSize(const std::filesystem::path& file,
                                     std::string* error = nullptr);
// Writes `image` as a PNG; false (with the reason in `error`) when it cannot.
bool SavePng(const Image& image, const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace wg
