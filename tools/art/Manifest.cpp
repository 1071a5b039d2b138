/*
 * Turns a JSON atlas description and a list of SVG files into one flat list of sprites with their
 * settings resolved. A sprite starts as a copy of the atlas defaults and takes its own overrides;
 * a variant starts as a copy of a finished sprite, so it inherits both. Sources therefore have to
 * be processed before variants. One set of names spans both groups and keeps them unique. Faults
 * in the JSON and in its meaning leave as the same exception type, prefixed with the manifest's
 * path.
 */
#include "Manifest.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace art {
namespace {

using nlohmann::json;

const std::set<std::string> kLayerNames{"fill", "secondary", "outline", "asis"};

// Being noreturn, it can end a branch of a function that returns a value, as in the catch block of
// LoadManifest.
[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error(file.string() + ": " + what);
}

// A list uses each name as its element id too: ["fill"] gives layer "fill" drawn from "#fill". An
// object separates them: {"fill": "body"} gives "fill" drawn from "#body". A list keeps its order,
// while an object is walked in key order.
std::vector<LayerSpec> ReadLayers(const json& value, const std::filesystem::path& file) {
    std::vector<LayerSpec> layers;
    auto add = [&](const std::string& name, const std::string& element) {
        if (!kLayerNames.contains(name)) {
            Fail(file, "unknown layer \"" + name + "\" (fill, secondary, outline, asis)");
        }
        // The renderer expects ids with a leading '#', so "body" becomes "#body" and "#body" stays
        // as it is.
        layers.push_back({name, element.starts_with('#') ? element : "#" + element});
    };
    if (value.is_array()) {
        for (const auto& name : value)
            add(name.get<std::string>(), name.get<std::string>());
    } else if (value.is_object()) {
        for (const auto& [name, element] : value.items())
            add(name, element.get<std::string>());
    } else {
        Fail(file, "\"layers\" must be a list of layer names or an object of name: element id");
    }
    return layers;
}

// Settings of `entry` override those already in `sprite` (the atlas defaults).
void ApplySettings(SpriteSpec& sprite, const json& entry, const std::filesystem::path& file) {
    // A key that is absent leaves the copied value alone, which is what lets defaults, overrides
    // and variants stack.
    if (entry.contains("scale"))
        sprite.scale = entry["scale"].get<double>();
    if (entry.contains("pixelsPerUnit"))
        sprite.pixelsPerUnit = entry["pixelsPerUnit"].get<double>();
    if (entry.contains("pivot"))
        sprite.pivot = entry["pivot"].get<std::array<double, 2>>();
    if (entry.contains("border"))
        sprite.border = entry["border"].get<std::array<int, 4>>();
    // Replaces the inherited list rather than adding to it, so an empty list switches the default
    // layers off.
    if (entry.contains("layers"))
        sprite.layers = ReadLayers(entry["layers"], file);
    if (sprite.scale <= 0)
        Fail(file, "sprite \"" + sprite.name + "\" has a scale <= 0");
}

std::vector<std::filesystem::path> SvgFilesBeside(const std::filesystem::path& manifestFile) {
    std::vector<std::filesystem::path> files;
    // Made absolute first, since a bare "atlas.json" has an empty parent path that could not be
    // iterated.
    const std::filesystem::path folder = std::filesystem::absolute(manifestFile).parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".svg")
            files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps the sprite order, and with it the page layout,
    // the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

Manifest LoadManifest(const std::filesystem::path& manifestFile,
                      const std::vector<std::filesystem::path>& sources) {
    std::ifstream in(manifestFile);
    if (!in)
        Fail(manifestFile, "cannot be read");
    json doc;
    // Covers the reading of values as well as the parsing, so a missing key or a wrong type is
    // reported with the file name. What Fail throws is not a json::exception and passes through
    // unchanged.
    try {
        doc = json::parse(in);
        Manifest manifest;
        manifest.path = doc.at("path").get<std::string>();
        manifest.pixelsPerUnit = doc.value("pixelsPerUnit", 100.0);
        manifest.padding = doc.value("padding", 2);
        manifest.maxPageSize = doc.value("maxPageSize", 4096);
        manifest.singleRow = doc.value("singleRow", false);

        SpriteSpec defaults;
        if (doc.contains("defaults"))
            ApplySettings(defaults, doc["defaults"], manifestFile);
        const json overrides = doc.value("sprites", json::object());

        std::set<std::string> names;
        for (const auto& source : sources.empty() ? SvgFilesBeside(manifestFile) : sources) {
            SpriteSpec sprite = defaults;
            sprite.name = source.stem().string();
            sprite.source = source;
            // Names are file stems without folders, so "a/cloud.svg" and "b/cloud.svg" collide
            // here.
            if (!names.insert(sprite.name).second) {
                Fail(manifestFile, "two sources are named \"" + sprite.name + "\"");
            }
            // Looked up before indexing because operator[] on a const json object requires the key
            // to exist.
            if (overrides.contains(sprite.name)) {
                ApplySettings(sprite, overrides[sprite.name], manifestFile);
            }
            manifest.sprites.push_back(std::move(sprite));
        }
        // Catches a misspelt sprite name. With sources given explicitly, it also rejects settings
        // for a sprite that is not among them.
        for (const auto& [name, entry] : overrides.items()) {
            if (!names.contains(name)) {
                Fail(manifestFile, "settings for \"" + name + "\" but no source " + name + ".svg");
            }
        }
        const json variants = doc.value("variants", json::object());
        for (const auto& [name, entry] : variants.items()) {
            const std::string from = entry.at("from").get<std::string>();
            // The search includes variants already added. They are visited in key order, so "b"
            // can be made from variant "a", but "a" cannot be made from variant "b".
            auto base = std::find_if(manifest.sprites.begin(), manifest.sprites.end(),
                                     [&](const SpriteSpec& s) { return s.name == from; });
            if (base == manifest.sprites.end()) {
                Fail(manifestFile,
                     "variant \"" + name + "\" is made from unknown \"" + from + "\"");
            }
            // A copy, not a reference: the push_back below may move the vector's elements.
            SpriteSpec variant = *base;
            variant.name = name;
            if (!names.insert(name).second) {
                Fail(manifestFile, "two sprites are named \"" + name + "\"");
            }
            const json replace = entry.value("replace", json::object());
            for (const auto& [before, after] : replace.items()) {
                // Appended after the replacements inherited from the base, which are therefore
                // applied first.
                variant.replacements.emplace_back(before, after.get<std::string>());
            }
            ApplySettings(variant, entry, manifestFile);
            manifest.sprites.push_back(std::move(variant));
        }
        if (manifest.sprites.empty())
            Fail(manifestFile, "no SVG sources");
        return manifest;
    } catch (const json::exception& e) {
        Fail(manifestFile, e.what());
    }
}

}  // namespace art
