#pragma once
// Reads skeleton data from our JSON format (documented in docs/skeleton-format.md).
// Damaged files and references to missing bones, slots, skins, attachments or atlas regions are
// refused with one error line that names the file and the first fault found.
#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"

namespace wg {

struct SkeletonLoadResult {
    std::shared_ptr<SkeletonData> data;  // null on failure
    std::string error;                   // one line when `data` is null
};

// Skeleton units per atlas pixel where an attachment gives no size of its own.
constexpr float kSkeletonUnitsPerPixel = 0.01f;

SkeletonLoadResult ParseSkeletonData(std::string_view json, std::string_view fileName,
                                     std::shared_ptr<TextureAtlas> atlas);

}  // namespace wg
