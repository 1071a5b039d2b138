/*
 * Converts a finished cairo page to straight alpha, gives the clear pixels next to shapes a
 * colour, and encodes the result with libpng. The work is done on a copy of the pixels, so the
 * page's own contents stay as drawn. Conversion has to come before bleeding, because a
 * premultiplied clear pixel cannot carry a colour.
 */
#include "PngWriter.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace art {
namespace {

// Rows of this struct are handed to libpng as bytes, so the field order and the four-byte size
// must match 8-bit RGBA.
struct Rgba {
    uint8_t r, g, b, a;
};

// Expects a page in ARGB32, where a pixel is one native-endian 32-bit value with alpha in the top
// byte.
std::vector<Rgba> StraightPixels(cairo_surface_t* page, int width, int height) {
    cairo_surface_flush(page);
    const uint8_t* data = cairo_image_surface_get_data(page);
    // Rows may be padded, so they are found by stride and not by width * 4.
    const int stride = cairo_image_surface_get_stride(page);
    std::vector<Rgba> pixels(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t argb = row[x];
            uint8_t a = argb >> 24;
            auto channel = [a](uint32_t premultiplied) {
                // Divides by alpha with rounding: 64 at alpha 128 gives (64 * 255 + 64) / 128 =
                // 128. A premultiplied channel is at most its alpha, which keeps the result within
                // 255. Alpha 0 has no colour to recover and would divide by zero.
                return a == 0 ? uint8_t(0) : uint8_t((premultiplied * 255 + a / 2) / a);
            };
            pixels[size_t(y) * width + x] = {channel((argb >> 16) & 0xff),
                                             channel((argb >> 8) & 0xff), channel(argb & 0xff), a};
        }
    }
    return pixels;
}

// Spreads colour into clear pixels, one ring per pass.
void BleedEdges(std::vector<Rgba>& pixels, int width, int height, int passes) {
    std::vector<bool> filled(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i)
        filled[i] = pixels[i].a > 0;
    for (int pass = 0; pass < passes; ++pass) {
        // Collected and marked only after the pass. Marking at once would let a new pixel feed the
        // next one in scan order and smear colour right and down.
        std::vector<size_t> newlyFilled;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                size_t i = size_t(y) * width + x;
                if (filled[i])
                    continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                            continue;
                        size_t j = size_t(ny) * width + nx;
                        if (!filled[j])
                            continue;
                        r += pixels[j].r, g += pixels[j].g, b += pixels[j].b, ++n;
                    }
                }
                if (n == 0)
                    continue;
                // The mean of the filled neighbours, up to eight. Alpha stays 0, so the pixel
                // remains invisible.
                pixels[i] = {uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), 0};
                newlyFilled.push_back(i);
            }
        }
        // Nothing can change any more, either because the page is full or because it has no
        // visible pixel to start from.
        if (newlyFilled.empty())
            break;
        for (size_t i : newlyFilled)
            filled[i] = true;
    }
}

}  // namespace

void WritePng(cairo_surface_t* page, const std::filesystem::path& file) {
    const int width = cairo_image_surface_get_width(page);
    const int height = cairo_image_surface_get_height(page);
    std::vector<Rgba> pixels = StraightPixels(page, width, height);
    BleedEdges(pixels, width, height, 3);

    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), std::fclose);
    if (!out)
        throw std::runtime_error(file.string() + ": cannot be written");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A libpng error jumps back here with a nonzero value. The pixels and the file are set up
    // before this point, so the jump skips no destructor and the throw releases both. A failed png
    // leaves info null, which stops the test before png_jmpbuf touches it.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error(file.string() + ": PNG encoding failed");
    }
    png_init_io(png, out.get());
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, reinterpret_cast<png_const_bytep>(&pixels[size_t(y) * width]));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

}  // namespace art
