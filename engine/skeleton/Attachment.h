#pragma once
// What a slot shows: a textured quad (region, also used for sprites), or a mesh whose vertices
// may be weighted to several bones. A linked mesh shares its parent's geometry and may follow
// the parent's deform keys while showing its own region.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/Atlas.h"

namespace wg {

enum class AttachmentKind { Region, Mesh };

class Attachment {
public:
    virtual ~Attachment() = default;
    AttachmentKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }

    Color color = Color::White();
    // The renderer's shading for this attachment: the slot's palette material, or drawn as is
    // (pictures that carry their own colours, such as sprites).
    bool drawAsIs = false;

protected:
    Attachment(AttachmentKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

private:
    AttachmentKind kind_;
    std::string name_;
};

class RegionAttachment final : public Attachment {
public:
    explicit RegionAttachment(std::string name)
        : Attachment(AttachmentKind::Region, std::move(name)) {}

    // Placement in the slot's bone space, skeleton units.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    std::string path;
    std::shared_ptr<AtlasRegion> region;

    // Takes the region; width and height follow its untrimmed size times `unitsPerPixel`.
    void SetRegion(std::shared_ptr<AtlasRegion> r, float unitsPerPixel);
    // Corner positions in bone space (bottom-left, top-left, top-right, bottom-right) and the
    // texture coordinates that go with them; recomputed after a change of placement or region.
    void UpdateGeometry();
    const float* LocalCorners() const { return corners_; }
    const float* TextureCoordinates() const { return uvs_; }

private:
    float corners_[8] = {};
    float uvs_[8] = {};
};

// One bone's pull on a weighted vertex: the vertex position in that bone's space and its weight.
struct VertexInfluence {
    int bone = 0;
    float x = 0, y = 0, weight = 1;
};

// The shape of a mesh, shared by every mesh linked to it.
struct MeshGeometry {
    // Unweighted: one (x, y) per vertex in the slot's bone space. Weighted: `influences` holds
    // `influenceCounts[i]` entries per vertex, in vertex order, and `positions` is empty.
    std::vector<float> positions;
    std::vector<int> influenceCounts;
    std::vector<VertexInfluence> influences;
    std::vector<float> regionUVs;  // per vertex, 0..1 across the untrimmed picture, y down
    std::vector<unsigned short> triangles;
    int hullLength = 0;  // vertices on the outline, listed first
    std::vector<int> edges;
    float width = 0, height = 0;

    int VertexCount() const { return static_cast<int>(regionUVs.size() / 2); }
    bool Weighted() const { return !influenceCounts.empty(); }
};

class MeshAttachment final : public Attachment {
public:
    explicit MeshAttachment(std::string name) : Attachment(AttachmentKind::Mesh, std::move(name)) {}

    std::string path;
    std::shared_ptr<AtlasRegion> region;
    // Follow the parent's deform keys (only meaningful for a linked mesh).
    bool inheritDeform = false;

    const std::shared_ptr<const MeshGeometry>& Geometry() const { return geometry_; }
    void SetGeometry(std::shared_ptr<const MeshGeometry> geometry) {
        geometry_ = std::move(geometry);
    }

    // Linking copies the parent's geometry; the parent stays reachable for deform inheritance.
    void SetParentMesh(std::shared_ptr<const MeshAttachment> parent);
    const std::shared_ptr<const MeshAttachment>& ParentMesh() const { return parent_; }
    // The attachment whose deform keys move this mesh: itself, or its parent's source.
    const MeshAttachment* DeformSource() const;

    // Maps the geometry's picture coordinates into the region's place in its page.
    void UpdateUVs();
    const std::vector<float>& TextureCoordinates() const { return uvs_; }

private:
    std::shared_ptr<const MeshGeometry> geometry_ = std::make_shared<MeshGeometry>();
    std::shared_ptr<const MeshAttachment> parent_;
    std::vector<float> uvs_;
};

// A region attachment showing `region` at its own pixel size (times `unitsPerPixel`) with the
// region's pivot on the bone, drawn as is.
std::shared_ptr<RegionAttachment> MakeSpriteAttachment(std::string name,
                                                       std::shared_ptr<AtlasRegion> region,
                                                       float unitsPerPixel);

}  // namespace wg
