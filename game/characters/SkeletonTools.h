#pragma once
// The clothing catalogue, built once at start-up from the two clothing atlases, and the
// operations that put clothing pictures onto a character skeleton.
//
// Pieces are named by a piece word and a two-digit item index (torso03, hat00). Hats,
// eyepieces and accessories come from the sprite atlas "Equipment/EquipmentAtlas"; shirts,
// trousers and shoes from the skeleton atlas "Equipment/Chibi_Equipment_Atlas", whose regions
// carry the prefix "Equipment/".
#include <array>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "game/characters/CustomizerData.h"
#include "game/core/Equipment.h"

// An operation refused because of its arguments; `paramName` names the one at fault.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const std::string& message, std::string paramName = {})
        : std::invalid_argument(message), paramName(std::move(paramName)) {}
    std::string paramName;
};

class SkeletonTools {
public:
    static constexpr const char* kSpriteAtlasPath = "Equipment/EquipmentAtlas";
    static constexpr const char* kSkeletonAtlasPath = "Equipment/Chibi_Equipment_Atlas";
    static constexpr const char* kRegionPrefix = "Equipment/";

    // Set once the skeleton atlas is loaded: its presence means the catalogue is built.
    static inline std::shared_ptr<wg::TextureAtlas> equipmentAtlas;
    static inline std::array<int, kEquipmentTypeCount> equipmentCounts{};
    // Per type, per item index, the item's pieces in load order.
    static inline std::map<Equipment, std::map<int, std::vector<CustomizerData>>> sortedEquipment;

    // Builds the catalogue from the two atlases, one picture per frame; at once when built.
    static wg::Sequence LoadAtlas();
    // The same from atlases already in memory: the sprites as an engine atlas hands them out
    // (names ending in the 7-character copy suffix), and the skeleton atlas.
    static wg::Sequence LoadAtlasFrom(std::vector<wg::Sprite> atlasSprites,
                                      std::shared_ptr<wg::TextureAtlas> skeletonAtlas);

    // The picture of the first piece of an item (hats, eyepieces, accessories have one);
    // an invalid sprite when the catalogue has no such item.
    static wg::Sprite GetSingleSprite(Equipment type, int index);

    // Puts a region attachment of piece `spriteName` into `targetSlot` and returns it.
    static std::shared_ptr<wg::RegionAttachment> LinkSprite(wg::Skeleton& skeleton,
                                                            const std::string& targetSlot,
                                                            const std::string& spriteName);
    // A linked mesh of piece `spriteName` on the mesh in `parentSlot`, into "Eq_" + parentSlot
    // (or `targetSlot`); none, with an error line, when the parent slot shows no mesh.
    static std::shared_ptr<wg::MeshAttachment> LinkMesh(wg::Skeleton& skeleton,
                                                        const std::string& parentSlot,
                                                        const std::string& spriteName);
    static std::shared_ptr<wg::MeshAttachment> LinkMesh(wg::Skeleton& skeleton,
                                                        const std::string& parentSlot,
                                                        const std::string& targetSlot,
                                                        const std::string& spriteName);
    // Shows piece `spriteName` on a clothing mesh made by LinkMesh: a new mesh linked to `mesh`
    // goes into the slot named like the mesh.
    static void SwapMesh(wg::Skeleton& skeleton, const std::shared_ptr<wg::MeshAttachment>& mesh,
                         const std::string& spriteName);

    class LinkedMeshUtilities {
    public:
        // Throws ArgumentError for an empty name, a missing region or a missing parent.
        static std::shared_ptr<wg::MeshAttachment> NewLinkedMeshAttachment(
            const std::string& attachmentName, std::shared_ptr<wg::AtlasRegion> region,
            std::shared_ptr<wg::MeshAttachment> parentMesh, bool inheritDeform);
        static void SetRegion(wg::MeshAttachment& attachment,
                              std::shared_ptr<wg::AtlasRegion> region, bool updateUVs);
        // In the named skin, or the default skin when `skinName` is empty; null when absent.
        static std::shared_ptr<wg::Attachment> FindAttachment(const wg::Skeleton& skeleton,
                                                              const std::string& slotName,
                                                              const std::string& skinName,
                                                              const std::string& attachmentName);
    };

    // Empties the catalogue (tests start from a clean process state).
    static void ResetForTests();

private:
    static wg::Sequence GetEquipmentSprites(std::shared_ptr<wg::TextureAtlas> skeletonAtlas);
    static void Register(const std::string& name, wg::Sprite sprite);
    // Throws ArgumentError "Region not found in atlas: ..." when the atlas lacks the piece.
    static std::shared_ptr<wg::RegionAttachment> GetAttachment(const std::string& spriteName);
    static std::shared_ptr<wg::AtlasRegion> FindRegion(const std::string& spriteName);
};
