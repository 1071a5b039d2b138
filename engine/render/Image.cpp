#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace wg {

Image::Image(int w, int h, Rgba8 fill) : width(w), height(h), rgba(size_t(w) * h * 4) {
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = fill.r, rgba[i + 1] = fill.g, rgba[i + 2] = fill.b, rgba[i + 3] = fill.a;
    }
}

Rgba8 Image::At(int x, int y) const {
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

}  // namespace

std::optional<Image> LoadPng(const std::filesystem::path& file, std::string* error) {
    SurfacePtr loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!loaded) {
        SetError(error, IMG_GetError());
        return std::nullopt;
    }
    if (loaded->w <= 0 || loaded->h <= 0) {
        SetError(error, "the picture is empty");
        return std::nullopt;
    }
    // Convert straight into the image's own pixels: a converted copy in between would hold a
    // third full-size copy of a large atlas at the peak of a scene load.
    Image image(loaded->w, loaded->h);
    SurfacePtr target(
        SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!target || SDL_SetSurfaceBlendMode(loaded.get(), SDL_BLENDMODE_NONE) != 0 ||
        SDL_BlitSurface(loaded.get(), nullptr, target.get(), nullptr) != 0) {
        SetError(error, SDL_GetError());
        return std::nullopt;
    }
    return image;
}

bool SavePng(const Image& image, const std::filesystem::path& file, std::string* error) {
    if (image.Empty()) {
        SetError(error, "nothing to write");
        return false;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()),
                                                          image.width, image.height, 32,
                                                          image.width * 4, SDL_PIXELFORMAT_RGBA32),
                       SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        SetError(error, surface ? IMG_GetError() : SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace wg
