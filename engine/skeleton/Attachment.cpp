/*
 * Computes where attachments sit in bone space and which part of the atlas page they show. Quads
 * cache four corners and their texture coordinates, while meshes map shared picture coordinates
 * into their own region. Both caches are plain snapshots: after a change to placement, region or
 * geometry, UpdateGeometry or UpdateUVs has to run again.
 */
#include "engine/skeleton/Attachment.h"

#include <algorithm>
#include <cmath>

namespace wg {

// `r` must not be null. Set the placement fields before this call, since it bakes them into the
// corners.
void RegionAttachment::SetRegion(std::shared_ptr<AtlasRegion> r, float unitsPerPixel) {
    region = std::move(r);
    width = region->originalWidth * unitsPerPixel;
    height = region->originalHeight * unitsPerPixel;
    UpdateGeometry();
}

void RegionAttachment::UpdateGeometry() {
    float x1 = -width / 2 * scaleX, y1 = -height / 2 * scaleY;
    float x2 = width / 2 * scaleX, y2 = height / 2 * scaleY;
    // Narrows the quad to the packed part. With original width 100, width 2, offset 10 and packed
    // width 60, sx is 0.02, so the quad runs from -0.8 to 0.4 instead of -1 to 1.
    if (region && region->originalWidth > 0 && region->originalHeight > 0) {
        // A trimmed picture covers only part of the untrimmed rectangle.
        const float sx = width / region->originalWidth * scaleX;
        const float sy = height / region->originalHeight * scaleY;
        x1 += region->offsetX * sx;
        y1 += region->offsetY * sy;
        x2 = x1 + region->packedWidth * sx;
        y2 = y1 + region->packedHeight * sy;
    }
    const float radians = rotation * kDegToRad;
    const float c = std::cos(radians), s = std::sin(radians);
    const float local[8] = {x1, y1, x1, y2, x2, y2, x2, y1};
    for (int i = 0; i < 4; ++i) {
        const float lx = local[2 * i], ly = local[2 * i + 1];
        // The corners are already scaled; they are rotated here and moved last, so x and y are
        // affected by neither.
        corners_[2 * i] = x + lx * c - ly * s;
        corners_[2 * i + 1] = y + lx * s + ly * c;
    }
    if (!region) return;
    const float u = region->u, v = region->v, u2 = region->u2, v2 = region->v2;
    if (region->rotated) {
        // Stored turned clockwise: the picture's left edge runs along the page's top.
        const float uv[8] = {u, v, u2, v, u2, v2, u, v2};
        std::copy(uv, uv + 8, uvs_);
    } else {
        // Corners start at the bottom left, and v grows downwards on the page, so the bottom
        // corners take v2.
        const float uv[8] = {u, v2, u, v, u2, v, u2, v2};
        std::copy(uv, uv + 8, uvs_);
    }
}

void MeshAttachment::SetParentMesh(std::shared_ptr<const MeshAttachment> parent) {
    parent_ = std::move(parent);
    // Shares the geometry the parent has now; a later SetGeometry on the parent does not reach
    // this mesh. A null parent leaves the current geometry in place.
    if (parent_) geometry_ = parent_->geometry_;
}

const MeshAttachment* MeshAttachment::DeformSource() const {
    // Climbs until a mesh that does not inherit or has no parent, so the parent chain must not
    // form a loop.
    return inheritDeform && parent_ ? parent_->DeformSource() : this;
}

void MeshAttachment::UpdateUVs() {
    const auto& pictureUVs = geometry_->regionUVs;
    uvs_.resize(pictureUVs.size());
    if (!region || !region->page || region->page->width <= 0 || region->page->height <= 0) {
        uvs_ = pictureUVs;
        return;
    }
    const float pageW = static_cast<float>(region->page->width);
    const float pageH = static_cast<float>(region->page->height);
    // offsetY counts from the bottom but picture coordinates run down, so the trim above is
    // needed: original height 100, packed 60 and offsetY 10 leave 30.
    const float topTrim = region->originalHeight - region->packedHeight - region->offsetY;
    for (size_t i = 0; i + 1 < pictureUVs.size(); i += 2) {
        // Picture pixel relative to the packed rectangle's top-left corner.
        const float lx = pictureUVs[i] * region->originalWidth - region->offsetX;
        const float ly = pictureUVs[i + 1] * region->originalHeight - topTrim;
        float px, py;
        if (region->rotated) {
            // Turned clockwise, the picture's top lies along the right side of the page rectangle
            // and its x runs down the page.
            px = region->x + region->packedHeight - ly;
            py = region->y + lx;
        } else {
            px = region->x + lx;
            py = region->y + ly;
        }
        uvs_[i] = px / pageW;
        uvs_[i + 1] = py / pageH;
    }
}

std::shared_ptr<RegionAttachment> MakeSpriteAttachment(std::string name,
                                                       std::shared_ptr<AtlasRegion> region,
                                                       float unitsPerPixel) {
    auto attachment = std::make_shared<RegionAttachment>(std::move(name));
    attachment->drawAsIs = true;
    attachment->path = region->name;
    const float w = region->originalWidth * unitsPerPixel;
    const float h = region->originalHeight * unitsPerPixel;
    // The quad is centred on (x, y); move it so that the pivot lands on the bone.
    attachment->x = (0.5f - region->pivotX) * w;
    // Must precede SetRegion, which bakes x and y into the corners. A pivot of 0 moves the quad up
    // by half its height, putting its bottom edge on the bone.
    attachment->y = (0.5f - region->pivotY) * h;
    attachment->SetRegion(std::move(region), unitsPerPixel);
    return attachment;
}

}  // namespace wg
