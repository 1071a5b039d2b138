#pragma once
// Skeleton data and skeleton atlases by resource path, loaded once and shared while in use.
//   "Characters/Chibi" reads Characters/Chibi.json, whose "atlas" names its atlas
//   ("Characters/ChibiAtlas": a region table .json and its page .png).
// A missing or damaged file logs one error line naming it and yields null.
#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonData.h"

namespace wg {

std::shared_ptr<const SkeletonData> LoadSkeletonData(std::string_view resourcePath);
std::shared_ptr<TextureAtlas> LoadSkeletonAtlas(std::string_view resourcePath);

// A sprite as an atlas region (its page's texture, rectangle, pivot and layers).
std::shared_ptr<AtlasRegion> RegionFromSprite(const Sprite& sprite);
// A sprite of a region at `pixelsPerUnit`, as the render layer draws it.
Sprite SpriteFromRegion(const AtlasRegion& region, float pixelsPerUnit);
// The sprite at its own size (its pixels per unit) and pivot, drawn as it is.
std::shared_ptr<RegionAttachment> MakeSpriteAttachment(std::string name, const Sprite& sprite);

}  // namespace wg
