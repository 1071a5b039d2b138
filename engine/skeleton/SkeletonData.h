#pragma once
// The shared, read-only description of a skeleton: bones with their setup pose, slots in
// setup draw order, skins of attachments, and animations. Loaded once, used by many skeletons.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Attachment.h"

namespace wg {

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // always an earlier bone
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color color = Color::White();
    std::string attachment;  // setup attachment, empty for none
    // The character material that shades this slot ("body", "face", "attachment").
    std::string material;
};

// Attachments by slot and name. The default skin holds what every skin shares.
class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

    void SetAttachment(int slot, const std::string& name, std::shared_ptr<Attachment> attachment);
    std::shared_ptr<Attachment> GetAttachment(int slot, std::string_view name) const;
    const std::map<std::pair<int, std::string>, std::shared_ptr<Attachment>, std::less<>>&
    Attachments() const {
        return attachments_;
    }

private:
    std::string name_;
    std::map<std::pair<int, std::string>, std::shared_ptr<Attachment>, std::less<>> attachments_;
};

class SkeletonData {
public:
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::unique_ptr<Skin>> skins;  // in file order; "default" among them if present
    std::vector<std::unique_ptr<Animation>> animations;
    std::shared_ptr<TextureAtlas> atlas;

    const BoneData* FindBone(std::string_view boneName) const;
    const SlotData* FindSlot(std::string_view slotName) const;
    Skin* FindSkin(std::string_view skinName) const;
    Skin* DefaultSkin() const { return FindSkin("default"); }
    const Animation* FindAnimation(std::string_view animationName) const;
};

}  // namespace wg
