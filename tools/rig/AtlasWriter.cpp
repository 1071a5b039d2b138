/*
 * Turns a list of SVG pictures into one PNG page and a JSON table of where each picture and layer
 * lies on it. WriteAtlas lists a cell for each image to draw, places the cells on shelves, renders
 * them through librsvg into a cairo surface, and then describes them in the table. Cells point
 * into the atlas's picture list and the packing order points into the cells, so neither list may
 * change size while the work runs. Problems are reported as std::runtime_error, or as the
 * filesystem library's own exceptions.
 */
#include "tools/rig/AtlasWriter.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

namespace rig {

namespace {

// Kept clear around every cell and along the page's edges, so that neighbouring images don't bleed
// into each other when the page is sampled.
constexpr int kPadding = 2;
// Indexed by layer number and used as keys in the table, so the order must match the Layer values.
// A new layer needs a name here too, or its entry is a null pointer.
constexpr const char* kLayerNames[kLayerCount] = {"fill", "secondary", "outline", "asis"};

// One image on the page. The position is the top left corner in page pixels, and stays 0,0 until
// the packing sets it.
struct Cell {
    const Picture* picture;
    int layer;  // -1: the whole picture
    int x = 0, y = 0;
};

// Width, height and viewBox agree, so one SVG unit is one pixel. The content is inserted unescaped
// and has to be well-formed SVG.
std::string Document(const Picture& p, const std::string& content) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(p.width) +
           "\" height=\"" + std::to_string(p.height) + "\" viewBox=\"0 0 " +
           std::to_string(p.width) + " " + std::to_string(p.height) + "\">" + content + "</svg>";
}

// The whole picture: each layer in a plain colour that reads well on a button.
std::string WholeContent(const Picture& p) {
    if (!p.layered) return p.layers[kAsIs];
    // Layers are drawn in white; the whole picture keeps fill and secondary light and inks
    // the outline with a flood of `previewOutline` inside the outline's shapes.
    const std::string filter =
        "<defs><filter id=\"ink\"><feFlood flood-color=\"" + p.previewOutline +
        "\"/><feComposite in2=\"SourceAlpha\" operator=\"in\"/></filter></defs>";
    // The outline comes last so that it lies over the colours. All layers share one document here,
    // so the ids they define must differ from each other and from "ink".
    return filter + p.layers[kFill] + p.layers[kSecondary] + p.layers[kAsIs] +
           "<g filter=\"url(#ink)\">" + p.layers[kOutline] + "</g>";
}

void Render(cairo_t* cr, const Picture& p, const std::string& content, int x, int y) {
    const std::string doc = Document(p, content);
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(doc.data()), doc.size(), &error);
    if (!handle) {
        const std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw std::runtime_error("picture \"" + p.name + "\" is not valid SVG: " + message);
    }
    // The viewport has the picture's own size, so it is moved to its cell but not scaled.
    RsvgRectangle viewport{static_cast<double>(x), static_cast<double>(y),
                           static_cast<double>(p.width), static_cast<double>(p.height)};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    // Released before the result is checked, so the failure path frees it as well.
    g_object_unref(handle);
    if (!ok) {
        const std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw std::runtime_error("picture \"" + p.name + "\" failed to render: " + message);
    }
}

nlohmann::json CellJson(const Cell& c) {
    return {{"x", c.x}, {"y", c.y}, {"w", c.picture->width}, {"h", c.picture->height}};
}

}  // namespace

void WriteAtlas(const AtlasSpec& atlas, const std::filesystem::path& outputRoot) {
    std::vector<Cell> cells;
    for (const Picture& p : atlas.pictures) {
        if (p.width <= 0 || p.height <= 0)
            throw std::runtime_error("picture \"" + p.name + "\" has no size");
        // A layered picture with a fill and an outline takes two cells, or three when the atlas
        // also wants whole pictures. Empty layers take no space and get no entry in the table.
        if (!p.layered || atlas.wholePictures) cells.push_back({&p, -1});
        if (p.layered)
            for (int l = 0; l < kLayerCount; ++l)
                if (!p.layers[l].empty()) cells.push_back({&p, l});
    }
    // Shelf packing, tallest first.
    std::vector<Cell*> order;
    for (auto& c : cells)
        order.push_back(&c);
    // A stable sort keeps pictures of equal height in their given order, so the same input gives
    // the same layout.
    std::stable_sort(order.begin(), order.end(), [](const Cell* a, const Cell* b) {
        return a->picture->height > b->picture->height;
    });
    long area = 0;
    for (const auto& c : cells)
        area += long(c.picture->width + kPadding) * (c.picture->height + kPadding);
    // The width doubles until a square page would hold the padded area plus a quarter for packing
    // waste. An area of 300000 asks for 375000: 512 squared is 262144, too little, so the page is
    // 1024 wide.
    int pageWidth = 512;
    while (long(pageWidth) * pageWidth < area * 5 / 4 && pageWidth < 4096)
        pageWidth *= 2;
    int x = kPadding, y = kPadding, shelf = 0;
    for (Cell* c : order) {
        const int w = c->picture->width, h = c->picture->height;
        if (w + 2 * kPadding > pageWidth)
            throw std::runtime_error("picture \"" + c->picture->name + "\" is wider than a page");
        // Starts a new shelf when the cell and its padding would pass the edge: on a 512 page, x =
        // 402 and w = 110 come to 514, so the cell moves to x = 2 below the current shelf.
        if (x + w + kPadding > pageWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        c->x = x;
        c->y = y;
        x += w + kPadding;
        shelf = std::max(shelf, h);
    }
    // Rounded up to a multiple of 4: y = 2 and a shelf of 170 need 174 with padding, which becomes
    // 176.
    const int pageHeight = (y + shelf + kPadding + 3) / 4 * 4;
    if (pageHeight > 4096)
        throw std::runtime_error("atlas \"" + atlas.path + "\" does not fit a 4096 page");

    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pageWidth, pageHeight);
    cairo_t* cr = cairo_create(surface);
    for (const Cell& c : cells)
        Render(cr, *c.picture, c.layer < 0 ? WholeContent(*c.picture) : c.picture->layers[c.layer],
               c.x, c.y);
    cairo_destroy(cr);

    const std::filesystem::path prefix = outputRoot / atlas.path;
    std::filesystem::create_directories(prefix.parent_path());
    const std::string stem = prefix.filename().string();
    const std::filesystem::path png = prefix.string() + ".png", table = prefix.string() + ".json";
    const std::filesystem::path pngTemp = png.string() + ".tmp",
                                tableTemp = table.string() + ".tmp";
    const cairo_status_t status = cairo_surface_write_to_png(surface, pngTemp.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + png.string());

    nlohmann::json sprites = nlohmann::json::array();
    for (const Picture& p : atlas.pictures) {
        nlohmann::json entry = {{"name", p.name}, {"pivot", {p.pivot[0], p.pivot[1]}}};
        nlohmann::json layers = nlohmann::json::object();
        const Cell* whole = nullptr;
        // Matched by address, not by name, so each entry collects exactly the cells made from its
        // own picture.
        for (const Cell& c : cells) {
            if (c.picture != &p) continue;
            if (c.layer < 0)
                whole = &c;
            else
                layers[kLayerNames[c.layer]] = CellJson(c);
        }
        // A layered picture without its whole copy points at its first layer.
        const nlohmann::json place = whole ? CellJson(*whole) : layers.begin().value();
        // nlohmann::json keeps object keys sorted, so the fallback above takes the alphabetically
        // first layer, not the lowest layer number: "fill" comes before "outline" and "secondary",
        // but a tail without a fill, like the bunny's, points at its outline.
        entry["x"] = place["x"];
        entry["y"] = place["y"];
        entry["w"] = p.width;
        entry["h"] = p.height;
        if (!layers.empty()) entry["layers"] = layers;
        sprites.push_back(entry);
    }
    nlohmann::json doc = {{"page", stem + ".png"},
                          {"width", pageWidth},
                          {"height", pageHeight},
                          {"pixelsPerUnit", 100.0},
                          {"sprites", sprites}};
    {
        // The inner scope closes the stream, so the text is flushed before the file is renamed.
        std::ofstream out(tableTemp);
        out << doc.dump(1) << "\n";
        if (!out) throw std::runtime_error("cannot write " + table.string());
    }
    // Both temporary files are written before either is renamed, so an exception up to here leaves
    // the previous page and table in place.
    std::filesystem::rename(pngTemp, png);
    std::filesystem::rename(tableTemp, table);
}

}  // namespace rig
