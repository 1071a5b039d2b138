#include "engine/skeleton/SkeletonDrawList.h"

#include "engine/skeleton/Skeleton.h"

namespace wg {

namespace {

void OpenBatch(SkeletonDrawList& out, const AtlasPage* page, std::string_view material) {
    if (!out.batches.empty()) {
        SkeletonBatch& last = out.batches.back();
        if (last.page == page && last.material == material)
            return;
    }
    out.batches.push_back({page, material, static_cast<int>(out.indices.size()), 0});
}

void AppendRegion(const RegionAttachment& region, const Bone& bone, Color color,
                  SkeletonDrawList& out) {
    const float* corners = region.LocalCorners();
    const float* uvs = region.TextureCoordinates();
    const unsigned base = static_cast<unsigned>(out.vertices.size());
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = bone.LocalToWorld(corners[2 * i], corners[2 * i + 1]);
        out.vertices.push_back({p.x, p.y, uvs[2 * i], uvs[2 * i + 1], color});
    }
    for (unsigned i : {0u, 1u, 2u, 2u, 3u, 0u})
        out.indices.push_back(base + i);
    out.batches.back().indexCount += 6;
}

void AppendMesh(const MeshAttachment& mesh, const Slot& slot, const Skeleton& skeleton, Color color,
                SkeletonDrawList& out) {
    const MeshGeometry& geometry = *mesh.Geometry();
    const auto& uvs = mesh.TextureCoordinates();
    const int count = geometry.VertexCount();
    if (static_cast<int>(uvs.size()) < 2 * count)
        return;  // UVs not computed yet
    const std::vector<float>& deform = slot.deform;
    const bool deformed = static_cast<int>(deform.size()) == 2 * count;
    const unsigned base = static_cast<unsigned>(out.vertices.size());
    const auto& bones = skeleton.Bones();
    size_t influence = 0;
    for (int v = 0; v < count; ++v) {
        const float dx = deformed ? deform[2 * v] : 0, dy = deformed ? deform[2 * v + 1] : 0;
        Vec2 p;
        if (geometry.Weighted()) {
            for (int k = 0; k < geometry.influenceCounts[v]; ++k, ++influence) {
                const VertexInfluence& in = geometry.influences[influence];
                const Vec2 q = bones[in.bone].LocalToWorld(in.x + dx, in.y + dy);
                p += q * in.weight;
            }
        } else {
            p = slot.GetBone().LocalToWorld(geometry.positions[2 * v] + dx,
                                            geometry.positions[2 * v + 1] + dy);
        }
        out.vertices.push_back({p.x, p.y, uvs[2 * v], uvs[2 * v + 1], color});
    }
    for (unsigned short i : geometry.triangles)
        out.indices.push_back(base + i);
    out.batches.back().indexCount += static_cast<int>(geometry.triangles.size());
}

}  // namespace

void AppendSkeletonTriangles(const Skeleton& skeleton, SkeletonDrawList& out) {
    const auto& slots = skeleton.Slots();
    for (int index : skeleton.DrawOrder()) {
        const Slot& slot = slots[index];
        const Attachment* attachment = slot.GetAttachment().get();
        if (!attachment)
            continue;
        const Color color = skeleton.color * slot.color * attachment->color;
        if (color.a <= 0)
            continue;
        const std::string_view material =
            attachment->drawAsIs ? std::string_view() : std::string_view(slot.Data().material);
        if (attachment->Kind() == AttachmentKind::Region) {
            const auto& region = static_cast<const RegionAttachment&>(*attachment);
            if (!region.region)
                continue;
            OpenBatch(out, region.region->page.get(), material);
            AppendRegion(region, slot.GetBone(), color, out);
        } else {
            const auto& mesh = static_cast<const MeshAttachment&>(*attachment);
            if (!mesh.region)
                continue;
            OpenBatch(out, mesh.region->page.get(), material);
            AppendMesh(mesh, slot, skeleton, color, out);
        }
    }
}

}  // namespace wg
