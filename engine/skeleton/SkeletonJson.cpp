/*
 * Turns skeleton JSON into SkeletonData or a single error line. ParseSkeletonData checks that the
 * text is a JSON object, then Reader fills the data in a fixed order: bones, slots, skins, linked
 * meshes, animations. The order matters because each section looks up names in the ones before it
 * and stores indices or pointers. Broken rules throw DataError, while missing required keys and
 * wrong types throw from the JSON library; both end in ParseSkeletonData, and the half-built data
 * is dropped.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace wg {

namespace {

using nlohmann::json;

// A fault in the file; becomes the one error line.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// A missing key gives the fallback, but a key that is present with the wrong type throws.
float Number(const json& object, const char* key, float fallback) {
    if (!object.contains(key)) return fallback;
    const double v = object.at(key).get<double>();
    // Checked as a double, before narrowing to float: 1e7 passes, 1.1e7 throws.
    if (!std::isfinite(v) || std::fabs(v) > 1e7)
        throw DataError(std::string("\"") + key + "\" is out of range");
    return static_cast<float>(v);
}

// Reads six or eight hex digits as red, green, blue and optional alpha. "ff8000" gives 255, 128, 0
// and alpha 255; a missing key gives white.
Color ParseColor(const json& object, const char* key) {
    if (!object.contains(key)) return Color::White();
    const std::string hex = object.at(key).get<std::string>();
    if (hex.size() != 6 && hex.size() != 8) throw DataError("bad colour " + Quote(hex));
    unsigned bytes[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        size_t used = 0;
        try {
            bytes[i] = static_cast<unsigned>(std::stoul(hex.substr(2 * i, 2), &used, 16));
        } catch (const std::exception&) {
            used = 0;
        }
        // stoul stops at the first character that is not a hex digit, so "1g" leaves used at 1.
        // For "zz" it throws, which sets used to 0; both are rejected here.
        if (used != 2) throw DataError("bad colour " + Quote(hex));
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// A key may leave the curve out, name it "linear" or "stepped", or give the four Bezier numbers
// x1, y1, x2, y2.
Curve ParseCurve(const json& key) {
    if (!key.contains("curve")) return Curve::Linear();
    const json& c = key.at("curve");
    if (c.is_string()) {
        const std::string kind = c.get<std::string>();
        if (kind == "linear") return Curve::Linear();
        if (kind == "stepped") return Curve::Stepped();
        throw DataError("unknown curve " + Quote(kind));
    }
    if (!c.is_array() || c.size() != 4) throw DataError("a Bezier curve needs four numbers");
    const float x1 = c[0].get<float>(), y1 = c[1].get<float>();
    const float x2 = c[2].get<float>(), y2 = c[3].get<float>();
    // The x values are times and must stay in 0..1, while the y values may overshoot: 0.3, 0, 0.6,
    // 1.5 passes and 1.2, 0, 0.6, 1 does not. Testing the negated range also turns away NaN.
    if (!(x1 >= 0 && x1 <= 1 && x2 >= 0 && x2 <= 1) || !std::isfinite(y1) || !std::isfinite(y2))
        throw DataError("Bezier control times must lie in 0..1");
    return Curve::Bezier(x1, y1, x2, y2);
}

// Reads one document, once: links_ is filled by ReadSkins, used by ResolveLinkedMeshes and not
// cleared after. It keeps only a reference to the document, which must outlive it.
class Reader {
public:
    Reader(const json& doc, std::shared_ptr<TextureAtlas> atlas)
        : doc_(doc), atlas_(std::move(atlas)) {}

    std::shared_ptr<SkeletonData> Read() {
        data_ = std::make_shared<SkeletonData>();
        data_->name = doc_.value("name", std::string());
        data_->atlas = atlas_;
        ReadBones();
        ReadSlots();
        ReadSkins();
        // Has to run before the animations: deform keys are checked against a mesh's vertex count,
        // and a linked mesh has no geometry of its own from the file.
        ResolveLinkedMeshes();
        ReadAnimations();
        return data_;
    }

private:
    // A linked mesh waiting for its parent. The parent is held by name because it may not have
    // been read yet; even the skin being read joins data_ only once it is complete.
    struct PendingLink {
        std::shared_ptr<MeshAttachment> mesh;
        std::string skin, slotName, parentSkin, parent;
        int slot;
    };

    // Throws on an unknown name, so callers can store the result without testing for -1.
    int BoneIndex(const std::string& name) const {
        const BoneData* bone = data_->FindBone(name);
        if (!bone) throw DataError("missing bone " + Quote(name));
        return bone->index;
    }

    int SlotIndex(const std::string& name) const {
        const SlotData* slot = data_->FindSlot(name);
        if (!slot) throw DataError("missing slot " + Quote(name));
        return slot->index;
    }

    // Without an atlas the lookup always fails. Since each attachment type asks for a region, a
    // skeleton with no atlas loads only if its skins hold no attachments.
    std::shared_ptr<AtlasRegion> Region(const std::string& path,
                                        const std::string& attachment) const {
        auto region = atlas_ ? atlas_->FindRegion(path) : nullptr;
        if (!region)
            throw DataError("attachment " + Quote(attachment) + " refers to missing region " +
                            Quote(path));
        return region;
    }

    void ReadBones() {
        for (const json& b : doc_.at("bones")) {
            BoneData bone;
            bone.name = b.at("name").get<std::string>();
            if (data_->FindBone(bone.name))
                throw DataError("bone " + Quote(bone.name) + " appears twice");
            // The bone is appended at the end of this pass, so its index equals its position in
            // the vector.
            bone.index = static_cast<int>(data_->bones.size());
            // The parent is sought among the bones read so far, so a file must list parents before
            // children. That keeps parent below index and rules out cycles. Only the first bone
            // may go without a parent, which leaves exactly one root.
            if (b.contains("parent"))
                bone.parent = BoneIndex(b.at("parent").get<std::string>());
            else if (!data_->bones.empty())
                throw DataError("bone " + Quote(bone.name) + " has no parent");
            bone.x = Number(b, "x", 0);
            bone.y = Number(b, "y", 0);
            bone.rotation = Number(b, "rotation", 0);
            bone.scaleX = Number(b, "scaleX", 1);
            bone.scaleY = Number(b, "scaleY", 1);
            bone.length = Number(b, "length", 0);
            data_->bones.push_back(std::move(bone));
        }
        if (data_->bones.empty()) throw DataError("no bones");
    }

    void ReadSlots() {
        if (!doc_.contains("slots")) return;
        for (const json& s : doc_.at("slots")) {
            SlotData slot;
            slot.name = s.at("name").get<std::string>();
            if (data_->FindSlot(slot.name))
                throw DataError("slot " + Quote(slot.name) + " appears twice");
            slot.index = static_cast<int>(data_->slots.size());
            slot.bone = BoneIndex(s.at("bone").get<std::string>());
            slot.color = ParseColor(s, "color");
            // Kept as a name and not looked up here, because the skins are read after the slots.
            slot.attachment = s.value("attachment", std::string());
            slot.material = s.value("material", std::string());
            data_->slots.push_back(std::move(slot));
        }
    }

    void ReadSkins() {
        if (!doc_.contains("skins")) return;
        for (const json& s : doc_.at("skins")) {
            auto skin = std::make_unique<Skin>(s.at("name").get<std::string>());
            if (data_->FindSkin(skin->Name()))
                throw DataError("skin " + Quote(skin->Name()) + " appears twice");
            if (s.contains("attachments")) {
                for (const auto& [slotName, entries] : s.at("attachments").items()) {
                    const int slot = SlotIndex(slotName);
                    for (const auto& [entryName, a] : entries.items())
                        skin->SetAttachment(
                            slot, entryName,
                            ReadAttachment(skin->Name(), slot, slotName, entryName, a));
                }
            }
            data_->skins.push_back(std::move(skin));
        }
    }

    std::shared_ptr<Attachment> ReadAttachment(const std::string& skin, int slot,
                                               const std::string& slotName, const std::string& name,
                                               const json& a) {
        const std::string type = a.value("type", std::string("region"));
        // An entry "hat" without a path uses the atlas region "hat"; a path lets several entries
        // share one region.
        const std::string path = a.value("path", name);
        if (type == "region") {
            auto region = std::make_shared<RegionAttachment>(name);
            region->path = path;
            region->color = ParseColor(a, "color");
            region->x = Number(a, "x", 0);
            region->y = Number(a, "y", 0);
            region->rotation = Number(a, "rotation", 0);
            region->scaleX = Number(a, "scaleX", 1);
            region->scaleY = Number(a, "scaleY", 1);
            // Must come before width and height, whose fallbacks are the values the attachment
            // holds after this call. UpdateGeometry follows last, once placement, scale and size
            // are set.
            region->SetRegion(Region(path, name), kSkeletonUnitsPerPixel);
            region->width = Number(a, "width", region->width);
            region->height = Number(a, "height", region->height);
            region->UpdateGeometry();
            return region;
        }
        if (type == "mesh" || type == "linkedmesh") {
            auto mesh = std::make_shared<MeshAttachment>(name);
            mesh->path = path;
            mesh->color = ParseColor(a, "color");
            mesh->region = Region(path, name);
            if (type == "mesh") {
                mesh->SetGeometry(ReadGeometry(a));
                mesh->UpdateUVs();
            } else {
                mesh->inheritDeform = a.value("inheritDeform", true);
                // The parent's skin defaults to the one being read, and its slot is the linked
                // mesh's own. Texture coordinates wait for ResolveLinkedMeshes, when the parent is
                // set.
                links_.push_back({mesh, skin, slotName, a.value("skin", skin),
                                  a.at("parent").get<std::string>(), slot});
            }
            return mesh;
        }
        throw DataError("attachment " + Quote(name) + " has unknown type " + Quote(type));
    }

    // Reads the UVs first, because the vertex count comes from them and the positions, triangles,
    // hull and later deform keys are checked against it.
    std::shared_ptr<MeshGeometry> ReadGeometry(const json& a) {
        auto g = std::make_shared<MeshGeometry>();
        g->regionUVs = a.at("uvs").get<std::vector<float>>();
        if (g->regionUVs.size() % 2 != 0) throw DataError("odd number of mesh UVs");
        for (float uv : g->regionUVs)
            if (!(uv >= 0 && uv <= 1)) throw DataError("mesh UVs must lie in 0..1");
        const int count = g->VertexCount();
        // Triangle indices are stored as unsigned short; with 65535 vertices the highest index is
        // 65534.
        if (count < 3 || count > std::numeric_limits<unsigned short>::max())
            throw DataError("a mesh needs 3 to 65535 vertices");
        const json& vertices = a.at("vertices");
        if (static_cast<int>(vertices.size()) != count)
            throw DataError("mesh vertices and UVs differ in number");
        for (const json& v : vertices) {
            // A plain vertex is [x, y]; a weighted one is a list of [bone, x, y, weight]. One with
            // two influences also has size 2, so the type of the first element tells them apart.
            if (v.size() == 2 && v[0].is_number()) {
                if (g->Weighted()) throw DataError("a mesh mixes weighted and plain vertices");
                g->positions.push_back(v[0].get<float>());
                g->positions.push_back(v[1].get<float>());
                continue;
            }
            // Plain positions are found at twice the vertex number, while influences are found by
            // a running count, so a mesh must keep to one layout throughout.
            if (!g->positions.empty()) throw DataError("a mesh mixes weighted and plain vertices");
            if (v.empty()) throw DataError("a weighted vertex has no bones");
            // A vertex bound to two bones adds one count of 2 here and two influences below; the
            // drawing code walks both arrays in this same order.
            g->influenceCounts.push_back(static_cast<int>(v.size()));
            for (const json& in : v) {
                if (in.size() != 4) throw DataError("a vertex weight needs bone, x, y and weight");
                g->influences.push_back({BoneIndex(in[0].get<std::string>()), in[1].get<float>(),
                                         in[2].get<float>(), in[3].get<float>()});
            }
        }
        g->triangles = a.at("triangles").get<std::vector<unsigned short>>();
        if (g->triangles.size() % 3 != 0) throw DataError("mesh triangles are not in threes");
        // Drawing adds these to a base index without checking them, so a bad one must be stopped
        // here.
        for (unsigned short i : g->triangles)
            if (i >= count) throw DataError("a mesh triangle refers to a missing vertex");
        // Counted in vertices; when left out, the hull takes in the whole mesh.
        g->hullLength = a.value("hull", count);
        if (g->hullLength < 0 || g->hullLength > count)
            throw DataError("mesh hull is longer than the mesh");
        g->edges = a.value("edges", std::vector<int>());
        g->width = Number(a, "width", 0);
        g->height = Number(a, "height", 0);
        return g;
    }

    // Sets parents in passes, as a link whose parent is itself linked must wait until that parent
    // is resolved. Take C linked to B and B linked to A, a plain mesh, in that order: the first
    // pass skips C and resolves B, the second resolves C. Without a ring each pass settles at
    // least one more link, so the limit on passes is reached only when some links cannot be
    // resolved.
    void ResolveLinkedMeshes() {
        // A linked mesh may name a parent in a later skin or another linked mesh.
        for (size_t resolved = 0, pass = 0; resolved < links_.size() && pass <= links_.size();
             ++pass) {
            // Counted afresh in each pass, links settled earlier included, so reaching
            // links_.size() means that none is left.
            resolved = 0;
            for (auto& link : links_) {
                if (link.mesh->ParentMesh()) {
                    ++resolved;
                    continue;
                }
                const Skin* skin = data_->FindSkin(link.parentSkin);
                if (!skin)
                    throw DataError("linked mesh " + Quote(link.mesh->Name()) +
                                    " refers to missing skin " + Quote(link.parentSkin));
                // Only the named skin is searched; there is no fallback to the default skin.
                auto parent = skin->GetAttachment(link.slot, link.parent);
                if (!parent || parent->Kind() != AttachmentKind::Mesh)
                    throw DataError("linked mesh " + Quote(link.mesh->Name()) +
                                    " refers to missing mesh " + Quote(link.parent) + " in slot " +
                                    Quote(link.slotName));
                auto parentMesh = std::static_pointer_cast<MeshAttachment>(parent);
                // The check after the passes would also catch this, but would call it circular;
                // here the message is more exact.
                if (parentMesh == link.mesh)
                    throw DataError("linked mesh " + Quote(link.mesh->Name()) +
                                    " is its own parent");
                const bool parentIsLinked =
                    std::any_of(links_.begin(), links_.end(),
                                [&](const PendingLink& l) { return l.mesh == parentMesh; });
                if (parentIsLinked && !parentMesh->ParentMesh()) continue;  // next pass
                link.mesh->SetParentMesh(parentMesh);
                link.mesh->UpdateUVs();
                ++resolved;
            }
        }
        // What still lacks a parent belongs to a ring or hangs from one: with A linked to B and B
        // to A, each waits for the other in every pass.
        for (const auto& link : links_)
            if (!link.mesh->ParentMesh())
                throw DataError("linked mesh " + Quote(link.mesh->Name()) +
                                " has a circular parent");
    }

    void ReadAnimations() {
        if (!doc_.contains("animations")) return;
        for (const auto& [name, a] : doc_.at("animations").items()) {
            // The readers below raise this to the time of the latest key, and the events may raise
            // it further.
            float duration = 0;
            std::vector<std::unique_ptr<Timeline>> timelines;
            ReadBoneTimelines(a, timelines, duration);
            ReadSlotTimelines(a, timelines, duration);
            ReadDeformTimelines(a, timelines, duration);
            std::vector<Event> events;
            if (a.contains("events")) {
                for (const json& e : a.at("events")) {
                    Event event;
                    // Passing -1 for the previous time switches off the order check, so events may
                    // be listed in any order; a negative time still throws.
                    event.time = KeyTime(e, -1);
                    event.name = e.at("name").get<std::string>();
                    event.intValue = e.value("int", 0);
                    event.floatValue = Number(e, "float", 0);
                    event.stringValue = e.value("string", std::string());
                    duration = std::max(duration, event.time);
                    events.push_back(std::move(event));
                }
            }
            // A duration in the file wins over the last key, even when shorter: keys up to 2.0
            // with a "duration" of 1.5 give 1.5.
            duration = Number(a, "duration", duration);
            if (duration < 0)
                throw DataError("animation " + Quote(name) + " has a negative duration");
            auto animation = std::make_unique<Animation>(name, duration);
            for (auto& t : timelines)
                animation->AddTimeline(std::move(t));
            for (auto& e : events)
                animation->AddEvent(std::move(e));
            data_->animations.push_back(std::move(animation));
        }
    }

    // Keys must come in time order; `previous` is the time of the key before.
    static float KeyTime(const json& key, float previous) {
        // A key without a time counts as 0. Equal times pass and smaller ones throw: 0, 0.5, 0.5
        // is accepted and 0, 0.5, 0.4 is not.
        const float time = Number(key, "time", 0);
        if (time < 0 || time < previous) throw DataError("keys are out of time order");
        return time;
    }

    // Reads keys made of a time, a curve and N floats; `fill` takes the floats from the JSON key.
    // Attachment and deform keys carry a string or a vector instead, so they have loops of their
    // own.
    template <int N, typename Fill>
    static void ReadCurveKeys(const json& keys, CurveKeys<N>& out, float& duration, Fill fill) {
        float previous = 0;
        for (const json& k : keys) {
            typename CurveKeys<N>::Key key;
            key.time = previous = KeyTime(k, previous);
            key.curve = ParseCurve(k);
            fill(k, key.values);
            out.keys.push_back(key);
        }
        // Keys are in time order, so the last is the latest; an empty list leaves the duration
        // alone.
        if (!out.keys.empty()) duration = std::max(duration, out.keys.back().time);
    }

    void ReadBoneTimelines(const json& a, std::vector<std::unique_ptr<Timeline>>& out,
                           float& duration) {
        if (!a.contains("bones")) return;
        for (const auto& [boneName, timelines] : a.at("bones").items()) {
            const int bone = BoneIndex(boneName);
            for (const auto& [kind, keys] : timelines.items()) {
                if (kind == "rotate") {
                    auto t = std::make_unique<BoneRotateTimeline>();
                    t->bone = bone;
                    ReadCurveKeys(keys, t->frames, duration,
                                  [](const json& k, float* v) { v[0] = Number(k, "angle", 0); });
                    out.push_back(std::move(t));
                } else if (kind == "translate") {
                    auto t = std::make_unique<BoneTranslateTimeline>();
                    t->bone = bone;
                    ReadCurveKeys(keys, t->frames, duration, [](const json& k, float* v) {
                        v[0] = Number(k, "x", 0), v[1] = Number(k, "y", 0);
                    });
                    out.push_back(std::move(t));
                } else if (kind == "scale") {
                    auto t = std::make_unique<BoneScaleTimeline>();
                    t->bone = bone;
                    // A missing axis means 1 here, which leaves the size unchanged, whereas
                    // translation uses 0.
                    ReadCurveKeys(keys, t->frames, duration, [](const json& k, float* v) {
                        v[0] = Number(k, "x", 1), v[1] = Number(k, "y", 1);
                    });
                    out.push_back(std::move(t));
                } else {
                    // An unknown kind fails the whole load; it is not skipped.
                    throw DataError("unknown bone timeline " + Quote(kind));
                }
            }
        }
    }

    void ReadSlotTimelines(const json& a, std::vector<std::unique_ptr<Timeline>>& out,
                           float& duration) {
        if (!a.contains("slots")) return;
        for (const auto& [slotName, timelines] : a.at("slots").items()) {
            const int slot = SlotIndex(slotName);
            for (const auto& [kind, keys] : timelines.items()) {
                if (kind == "attachment") {
                    auto t = std::make_unique<SlotAttachmentTimeline>();
                    t->slot = slot;
                    float previous = 0;
                    for (const json& k : keys) {
                        SlotAttachmentTimeline::Key key;
                        key.time = previous = KeyTime(k, previous);
                        // A missing or null name leaves the key's attachment empty, and the check
                        // below lets that pass without a lookup.
                        if (k.contains("name") && !k.at("name").is_null())
                            key.attachment = k.at("name").get<std::string>();
                        // One skin having it is enough, since the skin to be worn is not known at
                        // load time.
                        if (!key.attachment.empty() && !AnySkinHas(slot, key.attachment))
                            throw DataError("animation keys missing attachment " +
                                            Quote(key.attachment) + " in slot " + Quote(slotName));
                        t->keys.push_back(std::move(key));
                    }
                    if (!t->keys.empty()) duration = std::max(duration, t->keys.back().time);
                    out.push_back(std::move(t));
                } else if (kind == "color") {
                    auto t = std::make_unique<SlotColorTimeline>();
                    t->slot = slot;
                    // Stored as red, green, blue, alpha; a key without a colour becomes white.
                    ReadCurveKeys(keys, t->frames, duration, [](const json& k, float* v) {
                        const Color c = ParseColor(k, "color");
                        v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
                    });
                    out.push_back(std::move(t));
                } else {
                    throw DataError("unknown slot timeline " + Quote(kind));
                }
            }
        }
    }

    bool AnySkinHas(int slot, const std::string& name) const {
        for (const auto& skin : data_->skins)
            if (skin->GetAttachment(slot, name)) return true;
        return false;
    }

    // Deform keys are nested by skin, then slot, then mesh name, because two skins may hold
    // different meshes under the same slot and name.
    void ReadDeformTimelines(const json& a, std::vector<std::unique_ptr<Timeline>>& out,
                             float& duration) {
        if (!a.contains("deform")) return;
        for (const auto& [skinName, slots] : a.at("deform").items()) {
            const Skin* skin = data_->FindSkin(skinName);
            if (!skin) throw DataError("deform keys refer to missing skin " + Quote(skinName));
            for (const auto& [slotName, meshes] : slots.items()) {
                const int slot = SlotIndex(slotName);
                for (const auto& [meshName, keys] : meshes.items()) {
                    auto attachment = skin->GetAttachment(slot, meshName);
                    // Kind must be tested before the static_cast below, which does no check of its
                    // own.
                    if (!attachment || attachment->Kind() != AttachmentKind::Mesh)
                        throw DataError("deform keys refer to missing mesh " + Quote(meshName));
                    auto t = std::make_unique<DeformTimeline>();
                    t->slot = slot;
                    // A plain pointer to a mesh that the skin owns. Skins and animations live in
                    // the same SkeletonData, so it holds for as long as the skin keeps this entry.
                    t->mesh = static_cast<const MeshAttachment*>(attachment.get());
                    // One x and one y per vertex, so a mesh of 4 vertices needs exactly 8 offsets
                    // in each key. Drawing ignores a deform of another size, so a mismatch has to
                    // be reported here.
                    const size_t size = 2 * static_cast<size_t>(t->mesh->Geometry()->VertexCount());
                    float previous = 0;
                    for (const json& k : keys) {
                        DeformTimeline::Key key;
                        key.time = previous = KeyTime(k, previous);
                        key.curve = ParseCurve(k);
                        key.offsets = k.at("offsets").get<std::vector<float>>();
                        if (key.offsets.size() != size)
                            throw DataError("deform keys of " + Quote(meshName) +
                                            " do not match its vertices");
                        t->keys.push_back(std::move(key));
                    }
                    if (!t->keys.empty()) duration = std::max(duration, t->keys.back().time);
                    out.push_back(std::move(t));
                }
            }
        }
    }

    const json& doc_;
    std::shared_ptr<TextureAtlas> atlas_;
    std::shared_ptr<SkeletonData> data_;
    std::vector<PendingLink> links_;
};

}  // namespace

SkeletonLoadResult ParseSkeletonData(std::string_view text, std::string_view fileName,
                                     std::shared_ptr<TextureAtlas> atlas) {
    const std::string file(fileName);
    // The false argument makes bad text give a discarded value rather than an exception.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return {nullptr, "Skeleton " + Quote(file) + " is not valid JSON"};
    try {
        // Only DataError and the JSON library's own exceptions become an error line; others, such
        // as a failed allocation, pass on to the caller.
        return {Reader(doc, std::move(atlas)).Read(), {}};
    } catch (const DataError& e) {
        return {nullptr, "Skeleton " + Quote(file) + ": " + e.what()};
    } catch (const json::exception& e) {
        return {nullptr, "Skeleton " + Quote(file) + " is damaged: " + e.what()};
    }
}

}  // namespace wg
