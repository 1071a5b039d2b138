// Feeds arbitrary bytes to the skeleton-data loader; whatever loads is then posed through every
// skin and animation and turned into triangles, so damage that slips past the loader shows up.
//   fuzz_skeleton_data -max_total_time=60 fuzz/corpus/skeleton_data/*.json
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonDrawList.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {

// A small valid page for skeletons to name sprites from. Each rectangle fits the 100 by 100 page,
// and catTorso ends exactly on its right edge (60 + 40 = 100).
const char* kAtlas = R"({
  "page": "p.png", "width": 100, "height": 100,
  "sprites": [
    {"name": "head", "x": 0, "y": 0, "w": 20, "h": 20},
    {"name": "catHead", "x": 0, "y": 20, "w": 20, "h": 20},
    {"name": "torso", "x": 20, "y": 0, "w": 40, "h": 40, "layers": {"fill": {"x": 20, "y": 40}}},
    {"name": "catTorso", "x": 60, "y": 0, "w": 40, "h": 40}
  ]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // Parsed once and shared by all inputs, so each run pays just for its own skeleton.
    static std::shared_ptr<wg::TextureAtlas> atlas = [] {
        std::string error;
        return std::shared_ptr<wg::TextureAtlas>(wg::ParseAtlas(kAtlas, "fuzz", error));
    }();
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const wg::SkeletonLoadResult result = wg::ParseSkeletonData(text, "fuzz.json", atlas);
    if (!result.data)
        return 0;
    wg::Skeleton skeleton(result.data);
    wg::AnimationState state(result.data);
    wg::SkeletonDrawList list;
    // The animation state is kept from one skin to the next, so its tracks still hold what the
    // previous skin's pass left on them.
    for (const auto& skin : result.data->skins) {
        skeleton.SetSkin(skin.get());
        skeleton.SetSlotsToSetupPose();
        int track = 0;
        for (const auto& animation : result.data->animations) {
            // Only tracks 0 to 3 are used: a fifth animation goes to track 0 again, in place of
            // the first.
            state.SetAnimation(track % 4, *animation, track % 2 == 0);
            ++track;
            // The steps add up: each animation is posed at 0, 0.3 and 2.0 seconds after it is set.
            for (float dt : {0.0f, 0.3f, 1.7f}) {
                state.Update(dt);
                state.Apply(skeleton);
                skeleton.UpdateWorldTransform();
                list.Clear();
                wg::AppendSkeletonTriangles(skeleton, list);
            }
        }
    }
    return 0;
}
