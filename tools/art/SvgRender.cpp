/*
 * Loads an SVG as text, applies the replacements, parses the result once and can then draw it
 * repeatedly, whole or by element. Working on the text means that a replacement can change
 * anything in the file, not just colours. Errors from librsvg and from the checks here become
 * exceptions that start with the file's path.
 */
#include "SvgRender.h"

#include <librsvg/rsvg.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace art {
namespace {

// Takes ownership of `error` and frees it, so the caller must not use it afterwards; null is
// accepted.
std::string TakeMessage(GError* error) {
    std::string message = error ? error->message : "unknown error";
    if (error)
        g_error_free(error);
    return message;
}

std::string ReadReplaced(const std::filesystem::path& file,
                         const std::vector<std::pair<std::string, std::string>>& replacements) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error(file.string() + ": cannot be read");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Applied in order, each to the output of the one before: with red to blue and then blue to
    // red, everything ends up red.
    for (const auto& [before, after] : replacements) {
        size_t at = text.find(before);
        if (at == std::string::npos) {
            throw std::runtime_error(file.string() + ": has no \"" + before + "\" to replace");
        }
        // Continues behind the inserted text, so replacing "red" with "darkred" does not find the
        // new "red" and loop forever.
        for (; at != std::string::npos; at = text.find(before, at + after.size())) {
            text.replace(at, before.size(), after);
        }
    }
    return text;
}

}  // namespace

SvgDocument::SvgDocument(const std::filesystem::path& file,
                         const std::vector<std::pair<std::string, std::string>>& replacements)
    : file_(file) {
    const std::string text = ReadReplaced(file, replacements);
    GError* error = nullptr;
    handle_ = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(),
                                        &error);
    if (!handle_)
        throw std::runtime_error(file.string() + ": " + TakeMessage(error));
    // Callers multiply this size by a scale to get pixel dimensions, so an unknown or zero size is
    // refused at load.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle_, &width_, &height_) || width_ <= 0 ||
        height_ <= 0) {
        throw std::runtime_error(file.string() + ": needs a width and height or a viewBox");
    }
}

SvgDocument::~SvgDocument() {
    if (handle_)
        g_object_unref(handle_);
}

void SvgDocument::Render(cairo_t* page, double x, double y, double width, double height,
                         const std::string& elementId) const {
    // Checked before drawing, so a misspelt id is reported by name and leaves the page untouched.
    if (!elementId.empty() && !rsvg_handle_has_sub(handle_, elementId.c_str())) {
        throw std::runtime_error(file_.string() + ": no element " + elementId);
    }
    RsvgRectangle viewport{x, y, width, height};
    cairo_save(page);
    // The clip keeps strokes that reach beyond the picture's bounds from spilling into
    // neighbouring cells.
    cairo_rectangle(page, x, y, width, height);
    cairo_clip(page);
    GError* error = nullptr;
    bool ok = elementId.empty()
                  ? rsvg_handle_render_document(handle_, page, &viewport, &error)
                  : rsvg_handle_render_layer(handle_, page, elementId.c_str(), &viewport, &error);
    // Restored before the error check, so the clip does not outlive this call even when it throws.
    cairo_restore(page);
    if (!ok)
        throw std::runtime_error(file_.string() + ": " + TakeMessage(error));
}

}  // namespace art
