/*
 * Loads both clothing atlases into one catalogue and hangs its pictures on skeletons. Sprites come
 * first, then skeleton regions, and both pass through Register, which files each piece under its
 * type and item index. The linking functions look regions up in equipmentAtlas, so they need a
 * loaded skeleton atlas. A missing piece makes them throw, while a missing slot is at most logged.
 */
#include "game/characters/SkeletonTools.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/skeleton/SkeletonAsset.h"

namespace {

constexpr size_t kCopySuffixLength = 7;
// Scale from region pixels to skeleton units: 200 pixels become 2 units.
constexpr float kUnitsPerPixel = 0.01f;

}  // namespace

wg::Sequence SkeletonTools::LoadAtlas() {
    if (equipmentAtlas) co_return;
    std::vector<wg::Sprite> sprites;
    // If the sprite atlas is missing the list stays empty, and the skeleton atlas is still loaded.
    if (auto atlas = wg::SpriteAtlas::Load(kSpriteAtlasPath)) sprites = atlas->GetSprites();
    auto skeletonAtlas = wg::LoadSkeletonAtlas(kSkeletonAtlasPath);
    co_await LoadAtlasFrom(std::move(sprites), std::move(skeletonAtlas));
}

wg::Sequence SkeletonTools::LoadAtlasFrom(std::vector<wg::Sprite> atlasSprites,
                                          std::shared_ptr<wg::TextureAtlas> skeletonAtlas) {
    // Repeated here because this function can also be called directly; loading twice would file
    // every piece a second time.
    if (equipmentAtlas) co_return;
    // Indexing creates an empty entry, so each type can be found even if the atlases hold no item
    // of it.
    for (int type = 0; type < kEquipmentTypeCount; ++type)
        sortedEquipment[static_cast<Equipment>(type)];
    for (wg::Sprite& sprite : atlasSprites) {
        std::string name = sprite.name;
        // Cuts the copy suffix: a 12-character name that begins with "hat03" shrinks to those 5
        // characters. Names of 7 characters or fewer become empty.
        name.resize(name.size() > kCopySuffixLength ? name.size() - kCopySuffixLength : 0);
        sprite.name = name;
        // Drops the two index digits, so "hat03" gives "hat". Taken from the string, not from the
        // sprite, which is moved away on the next line.
        const std::string word = name.size() >= 2 ? name.substr(0, name.size() - 2) : name;
        Register(name, std::move(sprite));
        if (word == "hat")
            ++equipmentCounts[3];
        else if (word == "eyes")
            ++equipmentCounts[4];
        else if (word == "neck")
            ++equipmentCounts[5];
        co_await wg::NextFrame();
    }
    co_await GetEquipmentSprites(std::move(skeletonAtlas));
}

wg::Sequence SkeletonTools::GetEquipmentSprites(std::shared_ptr<wg::TextureAtlas> skeletonAtlas) {
    // Pieces registered from the sprite atlas stay in the catalogue; only the types from this
    // atlas are absent.
    if (!skeletonAtlas) {
        wg::Log::Error(std::string("Clothing atlas \"") + kSkeletonAtlasPath +
                       "\" is missing; no shirts, trousers or shoes");
        co_return;
    }
    equipmentAtlas = skeletonAtlas;
    const std::string prefix = kRegionPrefix;
    for (const auto& region : skeletonAtlas->Regions()) {
        // Cuts by the prefix's length: "Equipment/torso03" becomes "torso03", the same form the
        // sprite names have.
        const std::string name = region->name.size() > prefix.size()
                                     ? region->name.substr(prefix.size())
                                     : std::string();
        wg::Sprite sprite = wg::SpriteFromRegion(*region, 100);
        sprite.name = name;
        const std::string word = name.size() >= 2 ? name.substr(0, name.size() - 2) : name;
        Register(name, std::move(sprite));
        // Counts items, not pieces, so one word stands for each type: a shirt of torso and arm
        // adds 1 through its torso, and arms and legs are left out.
        if (word == "torso")
            ++equipmentCounts[0];
        else if (word == "belt")
            ++equipmentCounts[1];
        else if (word == "foot")
            ++equipmentCounts[2];
        co_await wg::NextFrame();
    }
}

// Splits a name into word and index: "torso03" gives "torso" and 3. Pieces with the same type and
// index gather in one item, so "arm03" joins "torso03" in shirt 3, in load order.
void SkeletonTools::Register(const std::string& name, wg::Sprite sprite) {
    int index = 0;
    std::string word = name;
    if (name.size() >= 2) {
        const std::string digits = name.substr(name.size() - 2);
        // isdigit is undefined for negative values, which a plain char can hold, hence the casts.
        if (std::isdigit(static_cast<unsigned char>(digits[0])) &&
            std::isdigit(static_cast<unsigned char>(digits[1])))
            index = std::stoi(digits);
        word = name.substr(0, name.size() - 2);
    }
    CustomizerData data(index, std::move(sprite), word);
    // std::move is only a cast here, so data.type is still intact when it picks the list.
    sortedEquipment[data.type][index].push_back(std::move(data));
}

// Uses find at both levels, so asking for an unknown item does not add it to the catalogue.
wg::Sprite SkeletonTools::GetSingleSprite(Equipment type, int index) {
    auto byType = sortedEquipment.find(type);
    if (byType == sortedEquipment.end()) return {};
    auto item = byType->second.find(index);
    if (item == byType->second.end() || item->second.empty()) return {};
    return item->second.front().image;
}

// Takes the name without its prefix, "torso03", and adds the prefix the atlas uses. Gives null
// before the atlas is loaded as well as for an unknown piece.
std::shared_ptr<wg::AtlasRegion> SkeletonTools::FindRegion(const std::string& spriteName) {
    return equipmentAtlas ? equipmentAtlas->FindRegion(kRegionPrefix + spriteName) : nullptr;
}

std::shared_ptr<wg::RegionAttachment> SkeletonTools::GetAttachment(const std::string& spriteName) {
    const std::string regionName = kRegionPrefix + spriteName;
    auto region = FindRegion(spriteName);
    if (!region)
        throw ArgumentError("Region not found in atlas: " + regionName +
                            " (region attachment: " + spriteName + ")");
    auto attachment = std::make_shared<wg::RegionAttachment>(regionName);
    attachment->path = regionName;
    attachment->rotation = 0;
    attachment->SetRegion(std::move(region), kUnitsPerPixel);
    return attachment;
}

std::shared_ptr<wg::RegionAttachment> SkeletonTools::LinkSprite(wg::Skeleton& skeleton,
                                                                const std::string& targetSlot,
                                                                const std::string& spriteName) {
    // Built before the slot is looked up, so an unknown piece throws while the skeleton is still
    // unchanged.
    auto attachment = GetAttachment(spriteName);
    // A missing slot is only logged, and the caller still gets the attachment, shown nowhere.
    if (wg::Slot* slot = skeleton.FindSlot(targetSlot))
        slot->SetAttachment(attachment);
    else
        wg::Log::Error("No slot \"" + targetSlot + "\" in skeleton \"" + skeleton.Data().name +
                       "\"");
    return attachment;
}

std::shared_ptr<wg::MeshAttachment> SkeletonTools::LinkMesh(wg::Skeleton& skeleton,
                                                            const std::string& parentSlot,
                                                            const std::string& spriteName) {
    // Clothing slots are named after the body slot they cover: a parent slot "X" leads to "Eq_X".
    return LinkMesh(skeleton, parentSlot, "Eq_" + parentSlot, spriteName);
}

std::shared_ptr<wg::MeshAttachment> SkeletonTools::LinkMesh(wg::Skeleton& skeleton,
                                                            const std::string& parentSlot,
                                                            const std::string& targetSlot,
                                                            const std::string& spriteName) {
    wg::Slot* parent = skeleton.FindSlot(parentSlot);
    wg::Slot* target = skeleton.FindSlot(targetSlot);
    const auto& shown = parent ? parent->GetAttachment() : nullptr;
    // The kind test is what makes the static cast below valid. A missing parent or target slot, or
    // an empty parent slot, also ends here with null, whereas an unknown piece throws from the
    // mesh constructor helper.
    if (!shown || shown->Kind() != wg::AttachmentKind::Mesh || !target) {
        wg::Log::Error(parentSlot + " in [" + skeleton.SkinName() + "] is not a MeshAttachment.");
        return nullptr;
    }
    // The mesh is named after its target slot, and SwapMesh depends on that: it finds the slot
    // again by the mesh's name alone.
    auto mesh = LinkedMeshUtilities::NewLinkedMeshAttachment(
        targetSlot, FindRegion(spriteName), std::static_pointer_cast<wg::MeshAttachment>(shown),
        true);
    target->SetAttachment(mesh);
    return mesh;
}

void SkeletonTools::SwapMesh(wg::Skeleton& skeleton,
                             const std::shared_ptr<wg::MeshAttachment>& mesh,
                             const std::string& spriteName) {
    // LinkMesh may have returned null, so its result can be passed on without a test.
    if (!mesh) return;
    // The new mesh keeps the name and takes the given mesh as parent. It is not returned, so the
    // caller goes on holding the original and can pass it again for the next swap.
    auto swapped = LinkedMeshUtilities::NewLinkedMeshAttachment(mesh->Name(),
                                                                FindRegion(spriteName), mesh, true);
    if (wg::Slot* slot = skeleton.FindSlot(mesh->Name())) slot->SetAttachment(swapped);
}

std::shared_ptr<wg::MeshAttachment> SkeletonTools::LinkedMeshUtilities::NewLinkedMeshAttachment(
    const std::string& attachmentName, std::shared_ptr<wg::AtlasRegion> region,
    std::shared_ptr<wg::MeshAttachment> parentMesh, bool inheritDeform) {
    // All three checks come before anything is created, so a refused call leaves nothing half
    // built.
    if (attachmentName.empty())
        throw ArgumentError("attachmentName can't be null or empty.", "attachmentName");
    if (!region) throw ArgumentError("Value cannot be null. (Parameter 'region')", "region");
    if (!parentMesh)
        throw ArgumentError("Value cannot be null. (Parameter 'parentMesh')", "parentMesh");
    auto mesh = std::make_shared<wg::MeshAttachment>(attachmentName);
    // UVs are not updated yet because the parent is still unset; UpdateUVs runs below, once region
    // and parent are both in place.
    SetRegion(*mesh, std::move(region), false);
    mesh->path = attachmentName;
    mesh->color = wg::Color(1, 1, 1, 1);
    mesh->inheritDeform = inheritDeform;
    mesh->SetParentMesh(std::move(parentMesh));
    mesh->UpdateUVs();
    return mesh;
}

void SkeletonTools::LinkedMeshUtilities::SetRegion(wg::MeshAttachment& attachment,
                                                   std::shared_ptr<wg::AtlasRegion> region,
                                                   bool updateUVs) {
    // The region carries its page, texture rectangle, rotation, offsets and sizes.
    attachment.region = std::move(region);
    if (updateUVs) attachment.UpdateUVs();
}

std::shared_ptr<wg::Attachment> SkeletonTools::LinkedMeshUtilities::FindAttachment(
    const wg::Skeleton& skeleton, const std::string& slotName, const std::string& skinName,
    const std::string& attachmentName) {
    const int slot = skeleton.FindSlotIndex(slotName);
    // A negative index means there is no such slot; the skin is searched by slot index and
    // attachment name together.
    if (slot < 0) return nullptr;
    const wg::Skin* skin =
        skinName.empty() ? skeleton.Data().DefaultSkin() : skeleton.Data().FindSkin(skinName);
    return skin ? skin->GetAttachment(slot, attachmentName) : nullptr;
}

void SkeletonTools::ResetForTests() {
    // Dropping the atlas is what lets LoadAtlas run again, since its presence makes loading return
    // at once.
    equipmentAtlas.reset();
    // Loading adds to these counts, so a second load would double them if they were kept.
    equipmentCounts = {};
    sortedEquipment.clear();
}
