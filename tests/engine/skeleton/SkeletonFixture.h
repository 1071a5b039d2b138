/*
 * Keeps an atlas and a skeleton as JSON text and runs them through the runtime's own parsers on
 * request. The skeleton needs the atlas, because its attachments name their pictures there. Each
 * call parses again, so a test gets data of its own. Tests rely on the numbers, the order and even
 * the spelling of the text.
 */
#pragma once
// A small skeleton used across the runtime's tests: a hip with a head, a plain torso mesh in
// the default skin, a "Cat" skin whose torso is a linked mesh, and a few animations.
#include <memory>
#include <string>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonJson.h"

namespace wg::testing {

// Rectangles are in pixels on a 100 by 100 page, so x 20 becomes texture coordinate 0.2. Only
// torso has layers.
inline const char* kFixtureAtlas = R"({
  "page": "p.png", "width": 100, "height": 100, "pixelsPerUnit": 100,
  "sprites": [
    {"name": "head", "x": 0, "y": 0, "w": 20, "h": 20},
    {"name": "catHead", "x": 0, "y": 20, "w": 20, "h": 20},
    {"name": "torso", "x": 20, "y": 0, "w": 40, "h": 40,
     "layers": {"fill": {"x": 20, "y": 40, "w": 40, "h": 40}, "outline": {"x": 60, "y": 40, "w": 40, "h": 40}}},
    {"name": "catTorso", "x": 60, "y": 0, "w": 40, "h": 40},
    {"name": "hat", "x": 0, "y": 50, "w": 10, "h": 20, "pivot": [0.5, 0]}
  ]})";

// Array position is the index tests use: slot 0 is Torso, 1 Head, 2 Eq_Torso. The loader's damage
// tests search this text for exact fragments, spaces included, so reformatting it makes them stop.
inline const char* kFixtureSkeleton = R"({
  "name": "fixture",
  "bones": [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 1},
    {"name": "head", "parent": "hip", "y": 2}
  ],
  "slots": [
    {"name": "Torso", "bone": "hip", "attachment": "torso", "material": "body"},
    {"name": "Head", "bone": "head", "attachment": "head", "material": "face"},
    {"name": "Eq_Torso", "bone": "hip", "material": "attachment"}
  ],
  "skins": [
    {"name": "default", "attachments": {
      "Torso": {"torso": {"type": "mesh", "uvs": [0,1, 0,0, 1,0, 1,1],
                          "vertices": [[-0.2,-0.2], [-0.2,0.2], [0.2,0.2], [0.2,-0.2]],
                          "triangles": [0,1,2, 2,3,0], "hull": 4}},
      "Head": {"head": {}, "closed": {"path": "head", "scaleY": 0.5}}
    }},
    {"name": "Cat", "attachments": {
      "Torso": {"torso": {"type": "linkedmesh", "path": "catTorso", "parent": "torso", "skin": "default"}},
      "Head": {"head": {"path": "catHead"}}
    }}
  ],
  "animations": {
    "turn1": {"bones": {"head": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "nod1": {"bones": {"head": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": -90}]}},
             "events": [{"time": 0, "name": "start"}, {"time": 0.5, "name": "thud"}]},
    "blink1": {"slots": {"Head": {"attachment": [{"time": 0, "name": "closed"}, {"time": 0.2, "name": "head"}]}}},
    "squash1": {"duration": 1, "deform": {"default": {"Torso": {"torso": [
        {"time": 0, "offsets": [0,0, 0,0, 0,0, 0,0]},
        {"time": 1, "offsets": [0,0, 0,1, 0,1, 0,0]}]}}}}
  }
})";

inline std::shared_ptr<TextureAtlas> FixtureAtlas() {
    // The message is dropped here; a fault in the text shows only as an empty result.
    std::string error;
    return std::shared_ptr<TextureAtlas>(ParseAtlas(kFixtureAtlas, "fixture.atlas", error));
}

inline std::shared_ptr<SkeletonData> FixtureData() {
    return ParseSkeletonData(kFixtureSkeleton, "fixture.json", FixtureAtlas()).data;
}

}  // namespace wg::testing
