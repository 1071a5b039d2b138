#pragma once
// One posed instance of skeleton data: bones with their current local pose and world
// transform, slots with what they show, the draw order and the current skin.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace wg {

class Bone {
public:
    explicit Bone(const BoneData& data) : data_(&data) { SetToSetupPose(); }
    const BoneData& Data() const { return *data_; }
    void SetToSetupPose();

    // Local pose relative to the parent bone.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // World transform: world = (a b; c d) * local + (worldX, worldY).
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    Vec2 LocalToWorld(float lx, float ly) const {
        return {a * lx + b * ly + worldX, c * lx + d * ly + worldY};
    }

private:
    const BoneData* data_;
};

class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : data_(&data), bone_(&bone) {}
    const SlotData& Data() const { return *data_; }
    Bone& GetBone() const { return *bone_; }

    const std::shared_ptr<Attachment>& GetAttachment() const { return attachment_; }
    // Shows `attachment` (or nothing). The deform is dropped when the new attachment is moved
    // by other deform keys than the old one.
    void SetAttachment(std::shared_ptr<Attachment> attachment);

    Color color = Color::White();
    // Vertex offsets of the current mesh, two per vertex; empty when undeformed.
    std::vector<float> deform;

private:
    friend class Skeleton;
    const SlotData* data_;
    Bone* bone_;
    std::shared_ptr<Attachment> attachment_;
    // The skin entry this slot shows, re-resolved when the skin changes; empty when the
    // attachment was put in directly (clothing) or the slot is empty.
    std::string skinEntry_;
};

// The animated part of a skeleton's state, for blending two poses.
struct SkeletonPose {
    struct BoneLocal {
        float x, y, rotation, scaleX, scaleY;
    };
    struct SlotState {
        Color color;
        std::shared_ptr<Attachment> attachment;
        std::string skinEntry;
        std::vector<float> deform;
    };
    std::vector<BoneLocal> bones;
    std::vector<SlotState> slots;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& Data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& SharedData() const { return data_; }

    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    std::vector<Slot>& Slots() { return slots_; }
    const std::vector<Slot>& Slots() const { return slots_; }
    // Slot indices, back to front.
    std::vector<int>& DrawOrder() { return drawOrder_; }
    const std::vector<int>& DrawOrder() const { return drawOrder_; }

    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);
    int FindSlotIndex(std::string_view name) const;

    // Switches to the named skin; false (and nothing changes) when the data has none so named.
    // Slots that show a skin entry show the new skin's entry of the same name, or nothing.
    bool SetSkin(std::string_view skinName);
    void SetSkin(const Skin* skin);
    const Skin* GetSkin() const { return skin_; }
    std::string SkinName() const { return skin_ ? skin_->Name() : std::string(); }

    // The named attachment of a slot in the current skin, else in the default skin.
    std::shared_ptr<Attachment> GetAttachment(int slotIndex, std::string_view name) const;
    // Shows the named skin entry in the slot (empty name: nothing). False when either is missing.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);
    void SetSlotAttachmentByName(Slot& slot, std::string_view attachmentName);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Draw order and every slot's colour and setup attachment.
    void SetSlotsToSetupPose();
    void SetSlotToSetupPose(Slot& slot);
    void SetDrawOrderToSetupPose();

    void UpdateWorldTransform();

    void CapturePose(SkeletonPose& pose) const;
    void RestorePose(const SkeletonPose& pose);
    // Poses the skeleton between `from` and `to` (t = 0..1); attachments switch halfway.
    void BlendPoses(const SkeletonPose& from, const SkeletonPose& to, float t);

    // Placement of the root in the owner's space; a negative scale mirrors.
    float x = 0, y = 0, scaleX = 1, scaleY = 1;
    Color color = Color::White();

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
    const Skin* skin_ = nullptr;
};

}  // namespace wg
