/*
 * Finds parts of a skeleton description by name: attachments through a map keyed by slot and name,
 * the rest by linear search, with null for a miss. FindBone and FindSlot return pointers into
 * vectors, which adding a bone or slot can invalidate; skins and animations sit behind unique_ptr
 * and stay put.
 */
#include "engine/skeleton/SkeletonData.h"

namespace wg {

// A second attachment under the same slot and name replaces the first.
void Skin::SetAttachment(int slot, const std::string& name,
                         std::shared_ptr<Attachment> attachment) {
    attachments_[{slot, name}] = std::move(attachment);
}

std::shared_ptr<Attachment> Skin::GetAttachment(int slot, std::string_view name) const {
    auto it = attachments_.find(std::pair<int, std::string>(slot, std::string(name)));
    return it == attachments_.end() ? nullptr : it->second;
}

const BoneData* SkeletonData::FindBone(std::string_view boneName) const {
    for (const auto& bone : bones)
        if (bone.name == boneName) return &bone;
    return nullptr;
}

const SlotData* SkeletonData::FindSlot(std::string_view slotName) const {
    for (const auto& slot : slots)
        if (slot.name == slotName) return &slot;
    return nullptr;
}

Skin* SkeletonData::FindSkin(std::string_view skinName) const {
    for (const auto& skin : skins)
        if (skin->Name() == skinName) return skin.get();
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const auto& animation : animations)
        if (animation->Name() == animationName) return animation.get();
    return nullptr;
}

}  // namespace wg
