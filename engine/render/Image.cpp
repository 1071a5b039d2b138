/*
 * Stores RGBA pixels in one byte array and moves them to and from PNG files. ReadPngSize and
 * LoadPng both start with PngReader::Begin, which reads and checks the header; only LoadPng goes
 * on to decode. SavePng wraps the pixels in an SDL surface and hands it to SDL_image. Failures
 * return an empty optional or false, and the reason is written only if the caller passed an error
 * string.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstring>
#include <memory>

namespace wg {

Image::Image(int w, int h, Rgba8 fill) : width(w), height(h), rgba(size_t(w) * h * 4) {
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = fill.r, rgba[i + 1] = fill.g, rgba[i + 2] = fill.b, rgba[i + 3] = fill.a;
    }
}

Rgba8 Image::At(int x, int y) const {
    // Precondition: x and y lie inside the image. At width 10, pixel (3, 2) starts at byte (2 * 10
    // + 3) * 4 = 92.
    const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba8 c) {
    uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// libpng's simplified reader: it decodes any PNG colour type straight into RGBA rows of our
// buffer, with no intermediate picture.
struct PngReader {
    // libpng needs the struct zeroed and its version set before reading begins. The destructor
    // then releases the read state on every path, including ReadPngSize, which never finishes the
    // read.
    png_image png{};
    PngReader() { png.version = PNG_IMAGE_VERSION; }
    ~PngReader() { png_image_free(&png); }
    bool Begin(const std::filesystem::path& file, std::string* error) {
        if (!png_image_begin_read_from_file(&png, file.c_str())) {
            SetError(error, png.message);
            return false;
        }
        // Checked before LoadPng allocates. At the largest side allowed, the RGBA buffer takes
        // 16384 * 16384 * 4 bytes, which is 1 GiB.
        if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide) {
            SetError(error, "the picture is empty or too large");
            return false;
        }
        return true;
    }
    static constexpr png_uint_32 kMaxSide = 16384;
};

}  // namespace

std::optional<ImageSize> ReadPngSize(const std::filesystem::path& file, std::string* error) {
    PngReader reader;
    if (!reader.Begin(file, error)) return std::nullopt;
    return ImageSize{static_cast<int>(reader.png.width), static_cast<int>(reader.png.height)};
}

std::optional<Image> LoadPng(const std::filesystem::path& file, std::string* error) {
    PngReader reader;
    if (!reader.Begin(file, error)) return std::nullopt;
    // Set after Begin, which fills in the file's own format, and before PNG_IMAGE_SIZE, which
    // computes the buffer size from it.
    reader.png.format = PNG_FORMAT_RGBA;
    Image image;
    image.width = static_cast<int>(reader.png.width);
    image.height = static_cast<int>(reader.png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(reader.png));
    // A row stride of 0 means tightly packed rows, matching the layout At and Set expect.
    if (!png_image_finish_read(&reader.png, nullptr, image.rgba.data(), 0, nullptr)) {
        SetError(error, reader.png.message);
        return std::nullopt;
    }
    return image;
}

bool SavePng(const Image& image, const std::filesystem::path& file, std::string* error) {
    if (image.Empty()) {
        SetError(error, "nothing to write");
        return false;
    }
    // The surface borrows the image's pixels without copying, so freeing it leaves them alone.
    // RGBA32 names the byte order in memory, whatever the machine's endianness.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()),
                                                          image.width, image.height, 32,
                                                          image.width * 4, SDL_PIXELFORMAT_RGBA32),
                       SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        // Without a surface the save was never attempted, so the reason is SDL's.
        SetError(error, surface ? IMG_GetError() : SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace wg
