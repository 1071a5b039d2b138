/*
 * Holds the live pose of a skeleton and turns it into world transforms. Setup data fills the bones
 * and slots, callers then change local values or blend captured poses, and UpdateWorldTransform
 * must run afterwards for the world matrices to follow. Slots remember the name of the skin entry
 * they show beside the attachment itself, which lets a skin change look the name up again. Slots
 * also point into the bone array, so that array must not be resized after construction.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>

namespace wg {

namespace {

// Gives null for an empty slot and for a region, so those two count as the same source when
// compared.
const MeshAttachment* DeformSourceOf(const Attachment* attachment) {
    if (!attachment || attachment->Kind() != AttachmentKind::Mesh) return nullptr;
    return static_cast<const MeshAttachment*>(attachment)->DeformSource();
}

}  // namespace

void Bone::SetToSetupPose() {
    x = data_->x;
    y = data_->y;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
}

void Slot::SetAttachment(std::shared_ptr<Attachment> attachment) {
    if (attachment == attachment_) return;
    // Must run before the old attachment is replaced. Two linked meshes that inherit from the same
    // parent have one source, so the offsets carry over when one replaces the other.
    if (DeformSourceOf(attachment.get()) != DeformSourceOf(attachment_.get())) deform.clear();
    attachment_ = std::move(attachment);
    // Assumes the attachment was put in directly; SetSlotAttachmentByName writes the entry name
    // back after this call.
    skinEntry_.clear();
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.reserve(data_->bones.size());
    for (const auto& bone : data_->bones)
        bones_.emplace_back(bone);
    slots_.reserve(data_->slots.size());
    for (const auto& slot : data_->slots)
        slots_.emplace_back(slot, bones_[slot.bone]);
    // Needs the slots in place. No skin is chosen yet, so setup attachments come from the default
    // skin; world transforms are not computed here.
    SetToSetupPose();
}

Bone* Skeleton::FindBone(std::string_view name) {
    for (auto& bone : bones_)
        if (bone.Data().name == name) return &bone;
    return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int index = FindSlotIndex(name);
    return index < 0 ? nullptr : &slots_[index];
}

int Skeleton::FindSlotIndex(std::string_view name) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].Data().name == name) return static_cast<int>(i);
    return -1;
}

bool Skeleton::SetSkin(std::string_view skinName) {
    const Skin* skin = data_->FindSkin(skinName);
    if (!skin) return false;
    SetSkin(skin);
    return true;
}

// Keeps a bare pointer, so the skin must outlive its use here. Null leaves just the default skin
// for lookups.
void Skeleton::SetSkin(const Skin* skin) {
    skin_ = skin;
    for (auto& slot : slots_) {
        // Slots without an entry name keep what they show, so directly placed attachments survive
        // a skin change.
        if (slot.skinEntry_.empty()) continue;
        // A copy is needed: the call takes a view, and Slot::SetAttachment clears skinEntry_
        // before the name is stored again.
        const std::string entry = slot.skinEntry_;
        SetSlotAttachmentByName(slot, entry);
    }
}

std::shared_ptr<Attachment> Skeleton::GetAttachment(int slotIndex, std::string_view name) const {
    if (name.empty()) return nullptr;
    if (skin_) {
        if (auto attachment = skin_->GetAttachment(slotIndex, name)) return attachment;
    }
    const Skin* fallback = data_->DefaultSkin();
    return fallback ? fallback->GetAttachment(slotIndex, name) : nullptr;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    Slot* slot = FindSlot(slotName);
    if (!slot) return false;
    // Checked before anything changes, so an unknown name leaves the slot as it was. An empty name
    // skips the check and clears the slot.
    if (!attachmentName.empty() && !GetAttachment(slot->Data().index, attachmentName)) return false;
    SetSlotAttachmentByName(*slot, attachmentName);
    return true;
}

void Skeleton::SetSlotAttachmentByName(Slot& slot, std::string_view attachmentName) {
    slot.SetAttachment(GetAttachment(slot.Data().index, attachmentName));
    // Remember the entry even when this skin lacks it, so another skin can fill it.
    slot.skinEntry_ = std::string(attachmentName);
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& bone : bones_)
        bone.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    SetDrawOrderToSetupPose();
    for (auto& slot : slots_)
        SetSlotToSetupPose(slot);
}

void Skeleton::SetSlotToSetupPose(Slot& slot) {
    slot.color = slot.Data().color;
    // Resolves the setup name through the current skin, so a reset keeps the chosen skin.
    SetSlotAttachmentByName(slot, slot.Data().attachment);
}

void Skeleton::SetDrawOrderToSetupPose() {
    drawOrder_.resize(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i)
        drawOrder_[i] = static_cast<int>(i);
}

// One pass in array order, so a parent must come before its children; otherwise a child would use
// its parent's transform from the previous update.
void Skeleton::UpdateWorldTransform() {
    for (auto& bone : bones_) {
        const float radians = bone.rotation * kDegToRad;
        const float cs = std::cos(radians), sn = std::sin(radians);
        const float la = cs * bone.scaleX, lb = -sn * bone.scaleY;
        const float lc = sn * bone.scaleX, ld = cs * bone.scaleY;
        const int parentIndex = bone.Data().parent;
        if (parentIndex < 0) {
            // The skeleton's own scale is applied after the root's rotation, hence scaleX on the
            // whole first row and scaleY on the second. A negative scaleX thus mirrors the
            // finished figure whatever the root's angle.
            bone.a = la * scaleX;
            bone.b = lb * scaleX;
            bone.c = lc * scaleY;
            bone.d = ld * scaleY;
            bone.worldX = bone.x * scaleX + x;
            bone.worldY = bone.y * scaleY + y;
            continue;
        }
        const Bone& p = bones_[parentIndex];
        // A parent at (10, 0) turned 90 degrees has a 0, b -1, c 1, d 0, so a child at local (5,
        // 0) lands at (10, 5).
        bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
        bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
        bone.a = p.a * la + p.b * lc;
        bone.b = p.a * lb + p.b * ld;
        bone.c = p.c * la + p.d * lc;
        bone.d = p.c * lb + p.d * ld;
    }
}

// Draw order, skin, world transforms and the skeleton's own placement are not captured. Reusing
// the same `pose` avoids fresh allocations once its arrays have grown.
void Skeleton::CapturePose(SkeletonPose& pose) const {
    pose.bones.resize(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        const Bone& b = bones_[i];
        pose.bones[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
    }
    pose.slots.resize(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        auto& out = pose.slots[i];
        out.color = s.color;
        out.attachment = s.attachment_;
        out.skinEntry = s.skinEntry_;
        out.deform = s.deform;  // keeps its capacity across frames
    }
}

void Skeleton::RestorePose(const SkeletonPose& pose) {
    // Stops at the shorter list, so bones or slots beyond the captured ones keep their present
    // state.
    for (size_t i = 0; i < bones_.size() && i < pose.bones.size(); ++i) {
        const auto& p = pose.bones[i];
        Bone& b = bones_[i];
        b.x = p.x, b.y = p.y, b.rotation = p.rotation, b.scaleX = p.scaleX, b.scaleY = p.scaleY;
    }
    for (size_t i = 0; i < slots_.size() && i < pose.slots.size(); ++i) {
        const auto& p = pose.slots[i];
        Slot& s = slots_[i];
        s.color = p.color;
        // Written directly, since Slot::SetAttachment would clear the entry name and might drop
        // the deform.
        s.attachment_ = p.attachment;
        s.skinEntry_ = p.skinEntry;
        s.deform = p.deform;
    }
}

void Skeleton::BlendPoses(const SkeletonPose& from, const SkeletonPose& to, float t) {
    // Gives each slot its attachment, entry name and deform from the nearer pose, with `to`
    // winning at exactly 0.5. The loops below then overwrite what can be mixed.
    RestorePose(t < 0.5f ? from : to);
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    for (size_t i = 0; i < bones_.size() && i < from.bones.size() && i < to.bones.size(); ++i) {
        const auto &a = from.bones[i], &z = to.bones[i];
        Bone& b = bones_[i];
        float turn = z.rotation - a.rotation;
        // From 350 to 10 degrees the raw turn is -340; rounding -340/360 gives -1, so the turn
        // becomes +20 and halfway is 360. The result may leave 0..360, which the sine and cosine
        // do not mind.
        turn -= 360.0f * std::round(turn / 360.0f);  // the short way round
        b.rotation = a.rotation + turn * t;
        b.x = mix(a.x, z.x), b.y = mix(a.y, z.y);
        b.scaleX = mix(a.scaleX, z.scaleX), b.scaleY = mix(a.scaleY, z.scaleY);
    }
    for (size_t i = 0; i < slots_.size() && i < from.slots.size() && i < to.slots.size(); ++i) {
        const auto &a = from.slots[i], &z = to.slots[i];
        Slot& s = slots_[i];
        s.color = {mix(a.color.r, z.color.r), mix(a.color.g, z.color.g), mix(a.color.b, z.color.b),
                   mix(a.color.a, z.color.a)};
        // Offsets are mixed only when both poses show the same attachment with equally many
        // values; s.deform, restored from one of them, then has that size too. Otherwise the
        // nearer pose's offsets stay whole and switch at the halfway point, as when one side is
        // undeformed and its list is empty.
        if (a.deform.size() == z.deform.size() && a.attachment == z.attachment)
            for (size_t v = 0; v < s.deform.size(); ++v)
                s.deform[v] = mix(a.deform[v], z.deform[v]);
    }
}

}  // namespace wg
