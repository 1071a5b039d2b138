#pragma once
// Writes a cairo page as a PNG with straight (not premultiplied) alpha.
#include <cairo.h>

#include <filesystem>

namespace art {

// Before writing, fully transparent pixels take the colour of their nearest visible neighbours
// (a few pixels deep), so that filtering a scaled sprite blends its edge with its own colour
// rather than with black: white clouds stay white at the rim. Throws on a write error.
void WritePng(cairo_surface_t* page, const std::filesystem::path& file);

}  // namespace art
