#pragma once
// The character creator's working look: the skin, palette and outfit shown on the creator's
// character, changed by the item buttons, the palette swatches and the skin switch, and written
// to the profile only when the player leaves and agrees to save.
//
// It sits on the creator's character object beside its Chibi (a player character dressed by
// this creator) and a ButtonController. The profile is read once on scene start, keeping what
// is valid: an unknown skin, a palette outside 0..3 or an item past the catalogue is left out
// with one log line each, never shown half-broken.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Current.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/skeleton/Attachment.h"
#include "game/core/Equipment.h"

namespace wg {
class Skeleton;
class SkeletonAnimation;
}  // namespace wg
class Chibi;
class PaletteButton;

class ChibiCreator : public wg::Component {
public:
    std::vector<wg::Ref<PaletteButton>> paletteBtns;
    wg::Ref<Chibi> chibi;
    wg::Ref<wg::SkeletonAnimation> skAnim;
    wg::Skeleton* skel = nullptr;
    std::shared_ptr<wg::MeshAttachment> eqTorso, eqArmL, eqArmR;
    std::shared_ptr<wg::MeshAttachment> eqBelt, eqLegL, eqLegR;
    int curSkinOrderIndex = -1;
    int curSkinColorIndex = 0;
    std::string curSkinName;
    std::array<int, kEquipmentTypeCount> curEquip{-1, -1, -1, -1, -1, -1};

    // The profile's skin list as the creator uses it: known skin names only, each once.
    std::vector<std::string> unlockedSkins;

    void RemoveEquipment(int equipInt);
    void ChangeEquipment(Equipment equipment, int index);
    void SetNewColors(int colorIndex);
    void SwapChibi();
    void SetChibi(const std::string& skinName, int colorIndex);
    // Wired where the scene is built, so that the creator needs nothing of the menus: a yes/no
    // question put to the player (null when nobody can ask; the answer is polled once a frame and
    // stays empty until given), and the way back to the level select.
    using Answer = std::function<std::optional<bool>()>;
    std::function<Answer(const std::string& title, const std::string& body)> askPlayer;
    std::function<void()> leave;

    // Leaves for the level select, asking first whether to save when the working look differs
    // from the profile's.
    void QuitCreator();
    bool HasUnsavedChanges() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ReadProfile();
    void ChangeShirt(int index);
    void ChangePants(int index);
    void ChangeShoes(int index);
    void ChangeHat(int index);
    void ChangeEyepiece(int index);
    void ChangeNeckpiece(int index);
    void ChangeSingle(Equipment type, const char* slotName, int index);
    void RepaintSwatches();
    wg::Sequence SaveChibi();
    std::string ShownSkinName() const;

    wg::SequenceHandle saving_;
};
