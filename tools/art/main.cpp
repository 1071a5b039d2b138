// wg_art: renders the SVG sources of one atlas into a PNG page and a JSON region table.
//
//   wg_art <atlas.json> <output prefix> [source.svg ...]
//
// writes <output prefix>.png and <output prefix>.json. Without sources, every *.svg beside the
// manifest is used. Outputs are written under temporary names and renamed at the end, so a
// failed run never leaves a half-written atlas behind for the build to pick up.
#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Manifest.h"
#include "Packer.h"
#include "PngWriter.h"
#include "SvgRender.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace art {
namespace {

// Ties a layer's place on the page to its description. `spec` is not owned and points into the
// manifest, as it does in SpriteJob.
struct LayerCell {
    const LayerSpec* spec;
    Cell cell;
};

// Everything needed for one sprite from loading to the region table. The document is kept so that
// the picture and its layers are drawn from a single parse. `cell` is sized first, and its
// position is filled in by Pack.
struct SpriteJob {
    const SpriteSpec* spec;
    std::unique_ptr<SvgDocument> document;
    Cell cell;
    std::vector<LayerCell> layers;
};

json RectJson(const Cell& c) {
    return {{"x", c.x}, {"y", c.y}, {"w", c.width}, {"h", c.height}};
}

// Must run after Pack, since it copies the final positions. Values equal to what applies anyway
// are left out: pixelsPerUnit appears on a sprite only when it has its own, and border only when
// some side is nonzero.
json RegionTable(const Manifest& manifest, const std::vector<SpriteJob>& jobs, PageSize page,
                 const std::string& pageFile) {
    json sprites = json::array();
    for (const auto& job : jobs) {
        json entry = RectJson(job.cell);
        entry["name"] = job.spec->name;
        entry["pivot"] = job.spec->pivot;
        if (job.spec->pixelsPerUnit)
            entry["pixelsPerUnit"] = *job.spec->pixelsPerUnit;
        if (job.spec->border != std::array<int, 4>{0, 0, 0, 0})
            entry["border"] = job.spec->border;
        if (!job.layers.empty()) {
            json layers = json::object();
            // Keyed by layer name, so the element id it was drawn from does not reach the table.
            for (const auto& layer : job.layers)
                layers[layer.spec->name] = RectJson(layer.cell);
            entry["layers"] = layers;
        }
        sprites.push_back(entry);
    }
    return {{"page", pageFile},
            {"width", page.width},
            {"height", page.height},
            {"pixelsPerUnit", manifest.pixelsPerUnit},
            {"sprites", sprites}};
}

// One sprite per line: small enough to read, and a changed region shows as a one-line diff.
std::string Printed(const json& table) {
    std::string text = "{\n";
    // Put together by hand because dump() would either place the whole table on one line or spread
    // each sprite over many. The keys are listed here, so a new top-level entry in RegionTable has
    // to be added to this list to be printed.
    for (const char* key : {"page", "width", "height", "pixelsPerUnit"}) {
        text += "  \"" + std::string(key) + "\": " + table[key].dump() + ",\n";
    }
    text += "  \"sprites\": [\n";
    const json& sprites = table["sprites"];
    for (size_t i = 0; i < sprites.size(); ++i) {
        text += "    " + sprites[i].dump() + (i + 1 < sprites.size() ? ",\n" : "\n");
    }
    return text + "  ]\n}\n";
}

// Runs the whole job: load, measure, pack, draw, write. The manifest and the jobs must stay in
// place throughout, because specs and cells are referred to by pointer.
void Build(const fs::path& manifestFile, const fs::path& outPrefix,
           const std::vector<fs::path>& sources) {
    Manifest manifest = LoadManifest(manifestFile, sources);

    std::vector<SpriteJob> jobs;
    std::vector<Cell*> cells;
    jobs.reserve(manifest.sprites.size());
    for (const auto& spec : manifest.sprites) {
        SpriteJob& job = jobs.emplace_back();
        job.spec = &spec;
        job.document = std::make_unique<SvgDocument>(spec.source, spec.replacements);
        // Rounds up so that a fraction of a pixel is not cut off: 10.5 becomes 11. The small
        // subtraction absorbs floating-point noise: 100 * 1.1 comes out slightly above 110 and
        // would otherwise round to 111.
        job.cell.width = int(std::ceil(job.document->Width() * spec.scale - 1e-6));
        job.cell.height = int(std::ceil(job.document->Height() * spec.scale - 1e-6));
        // Copies the size just computed, so a layer matches its sprite exactly. The position is
        // still unset and will differ.
        for (const auto& layer : spec.layers)
            job.layers.push_back({&layer, job.cell});
    }
    // A separate loop, because adding to `jobs` or to a job's layers can move the cells and leave
    // earlier pointers dangling. From here on neither may grow.
    for (auto& job : jobs) {
        cells.push_back(&job.cell);
        for (auto& layer : job.layers)
            cells.push_back(&layer.cell);
    }

    // Writes x and y through the pointers, straight into the jobs and their layers.
    auto page = Pack(cells, manifest.padding, manifest.maxPageSize, manifest.singleRow);
    if (!page) {
        throw std::runtime_error(manifestFile.string() + ": sprites do not fit " +
                                 (manifest.singleRow ? "in one row of" : "on") + " a " +
                                 std::to_string(manifest.maxPageSize) + " px page");
    }

    // A new ARGB32 surface starts fully transparent, so padding and unused space need no clearing.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page->width, page->height);
    // The context holds its own reference to the surface, so the order in which these two owners
    // are destroyed does not matter.
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(cairo_create(surface), cairo_destroy);
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> owner(surface,
                                                                       cairo_surface_destroy);
    auto draw = [&](const SvgDocument& doc, const Cell& c, const std::string& element) {
        doc.Render(cr.get(), c.x, c.y, c.width, c.height, element);
    };
    for (const auto& job : jobs) {
        draw(*job.document, job.cell, {});
        for (const auto& layer : job.layers)
            draw(*job.document, layer.cell, layer.spec->element);
    }

    const fs::path pngFile = fs::path(outPrefix).concat(".png");
    const fs::path jsonFile = fs::path(outPrefix).concat(".json");
    fs::create_directories(pngFile.parent_path());
    // The temporary files sit beside their targets, so the renames below stay within one file
    // system.
    const fs::path pngTemp = fs::path(pngFile).concat(".tmp");
    const fs::path jsonTemp = fs::path(jsonFile).concat(".tmp");
    WritePng(surface, pngTemp);
    {
        // The inner scope closes the file before it is renamed.
        std::ofstream out(jsonTemp);
        out << Printed(RegionTable(manifest, jobs, *page, pngFile.filename().string()));
        if (!out)
            throw std::runtime_error(jsonTemp.string() + ": cannot be written");
    }
    // Reached only after both files have been written; an exception before this point leaves the
    // previous outputs as they were.
    fs::rename(pngTemp, pngFile);
    fs::rename(jsonTemp, jsonFile);
}

}  // namespace
}  // namespace art

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: wg_art <atlas.json> <output prefix> [source.svg ...]\n";
        return 2;
    }
    // With just two arguments the range is empty, which makes LoadManifest look beside the
    // manifest.
    std::vector<fs::path> sources(argv + 3, argv + argc);
    try {
        art::Build(argv[1], argv[2], sources);
    } catch (const std::exception& e) {
        std::cerr << "wg_art: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
