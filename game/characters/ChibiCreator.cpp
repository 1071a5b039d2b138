/*
 * Edits a working copy of the player's look and stores it when the player agrees. OnStart fills
 * the copy from the profile, replacing values that cannot be shown, and dresses the character on
 * the same object. The buttons then change the copy and the visible character together.
 * QuitCreator starts SaveChibi, which compares the copy with the profile, asks if they differ,
 * writes on a yes and then leaves. PlayerData is not written before that answer.
 */
#include "game/characters/ChibiCreator.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAsset.h"
#include "game/characters/Chibi.h"
#include "game/characters/PaletteButton.h"
#include "game/characters/SkeletonTools.h"
#include "game/characters/SkinSettings.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/presentation/Clip.h"
#include "game/presentation/SoundController.h"

namespace {

// May be null, so each caller tests it and carries on without sound.
SoundController* Sound() {
    return wg::Current<SoundController>::Get();
}

std::string TwoDigits(int index) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", index);
    return text;
}

// While ALL_SKINS is empty every name counts as unknown, so it must be filled before ReadProfile
// runs.
bool IsKnownSkin(const std::string& name) {
    const auto& all = SkinSettings::ALL_SKINS;
    return std::find(all.begin(), all.end(), name) != all.end();
}

// The last letter decides: "Bunny_F" starts on palette 2 and "Bunny_M" on 0, as does an empty
// name.
int DefaultPalette(const std::string& skinName) {
    return !skinName.empty() && skinName.back() == 'F' ? 2 : 0;
}

// The equipment slots of one type, emptied when the type is taken off.
std::vector<const char*> SlotsOf(Equipment type) {
    switch (type) {
        case Equipment::Shirt:
            return {"Eq_Torso", "Eq_ArmL", "Eq_ArmR"};
        case Equipment::Pants:
            return {"Eq_Belt", "Eq_LegL", "Eq_LegR"};
        case Equipment::Shoes:
            return {"Eq_FootL", "Eq_FootR"};
        case Equipment::Hat:
            return {"Eq_Hat"};
        case Equipment::Eyepiece:
            return {"Eq_Eyes"};
        case Equipment::Accessory:
            return {"Eq_Neck"};
    }
    return {};
}

}  // namespace

// Expects to sit on the same object as the Chibi and its skeleton. Later methods test these
// pointers, since any of them can be missing.
void ChibiCreator::OnCreate() {
    wg::Current<ChibiCreator>::Replace(*this);
    chibi = GetGameObject().GetComponent<Chibi>();
    skAnim = GetGameObject().GetComponent<wg::SkeletonAnimation>();
    skel = skAnim ? skAnim->Skel() : nullptr;
}

void ChibiCreator::OnDestroy() {
    wg::Current<ChibiCreator>::Uninstall(*this);
}

// ReadProfile goes first because it corrects the values used below. A preview character is dressed
// from here, as its own start does not read the profile.
void ChibiCreator::OnStart() {
    ReadProfile();
    if (chibi) {
        chibi->SetNewSkin(curSkinName, curSkinColorIndex);
        chibi->SetCostume(curEquip);
    }
    RepaintSwatches();
}

// Builds the working copy from values that may be damaged or outdated. Each bad value is logged
// and replaced by one that can be shown, and the profile itself is left unchanged.
void ChibiCreator::ReadProfile() {
    const std::int32_t count = Prefs::GetEncryptedInt(PlayerData::UNLOCKED_SKINS_COUNT_KEY);
    if (count < 0)
        wg::Log::Error("Creator: the profile's skin count " + std::to_string(count) +
                       " is negative; showing the starting skins");
    unlockedSkins.clear();
    for (const std::string& name : PlayerData::UNLOCKED_SKINS) {
        // Unknown names and repeats are dropped while the order is kept, so SwapChibi visits each
        // skin once per round.
        if (!IsKnownSkin(name)) {
            wg::Log::Error("Creator: unknown skin \"" + name + "\" in the profile left out");
        } else if (std::find(unlockedSkins.begin(), unlockedSkins.end(), name) ==
                   unlockedSkins.end()) {
            unlockedSkins.push_back(name);
        }
    }
    // Every profile starts with the two bunnies; with nothing usable left, show those.
    if (unlockedSkins.empty())
        for (const char* name : {"Bunny_F", "Bunny_M"})
            if (IsKnownSkin(name)) unlockedSkins.push_back(name);

    curSkinName = PlayerData::GetCurrentSkinName();
    if (!IsKnownSkin(curSkinName)) {
        const std::string fallback = unlockedSkins.empty() ? std::string() : unlockedSkins.front();
        wg::Log::Error("Creator: unknown current skin \"" + curSkinName + "\"; showing \"" +
                       fallback + "\"");
        curSkinName = fallback;
        // The stored palette belonged to the skin being replaced, so the fallback takes its own
        // default.
        curSkinColorIndex = DefaultPalette(fallback);
    } else {
        curSkinColorIndex = PlayerData::GetCurrentSkinColorIndex();
        if (curSkinColorIndex < 0 || curSkinColorIndex > 3) {
            wg::Log::Error("Creator: palette " + std::to_string(curSkinColorIndex) +
                           " out of range; showing the skin's first palette");
            curSkinColorIndex = DefaultPalette(curSkinName);
        }
    }
    auto at = std::find(unlockedSkins.begin(), unlockedSkins.end(), curSkinName);
    // -1 means the current skin is not among the unlocked ones. SwapChibi increments before it
    // reads, so its first press then lands on index 0.
    curSkinOrderIndex =
        at == unlockedSkins.end() ? -1 : static_cast<int>(at - unlockedSkins.begin());

    const std::vector<int> outfit = PlayerData::GetEquipment();
    for (int t = 0; t < kEquipmentTypeCount; ++t) {
        // A stored outfit shorter than the list of types leaves the remaining types bare.
        const int index = t < static_cast<int>(outfit.size()) ? outfit[t] : -1;
        const int items = SkeletonTools::equipmentCounts[t];
        // -1 stands for nothing worn. With 12 items, -1 to 11 are accepted, and -2 or 12 is logged
        // and left off.
        if (index < -1 || index >= items) {
            wg::Log::Error("Creator: " + std::string(kEquipmentNames[t]) + " item " +
                           std::to_string(index) + " is not in the catalogue of " +
                           std::to_string(items) + "; left off");
            curEquip[t] = -1;
        } else {
            curEquip[t] = index;
        }
    }
}

// The swatches show palettes of the current skin, so this must follow each change of curSkinName.
void ChibiCreator::RepaintSwatches() {
    for (auto& swatch : paletteBtns)
        if (swatch) swatch->SwapSkin(curSkinName);
}

// The click sounds before the checks, so tapping the item already worn is heard but changes
// nothing. Hats and eyepieces count as upper clothing for the character's reaction.
void ChibiCreator::ChangeEquipment(Equipment equipment, int index) {
    if (Sound()) Sound()->PlayCreatorButtonClick();
    const int t = static_cast<int>(equipment);
    if (t < 0 || t >= kEquipmentTypeCount || index == curEquip[t]) return;
    if (chibi) chibi->AnimateEquip(equipment == Equipment::Hat || equipment == Equipment::Eyepiece);
    if (!skel) return;
    try {
        switch (equipment) {
            case Equipment::Shirt:
                ChangeShirt(index);
                break;
            case Equipment::Pants:
                ChangePants(index);
                break;
            case Equipment::Shoes:
                ChangeShoes(index);
                break;
            case Equipment::Hat:
                ChangeHat(index);
                break;
            case Equipment::Eyepiece:
                ChangeEyepiece(index);
                break;
            case Equipment::Accessory:
                ChangeNeckpiece(index);
                break;
        }
    } catch (const ArgumentError& e) {
        // A piece the atlas lacks: the item stays as it was.
        wg::Log::Error(e.what());
    }
}

void ChibiCreator::ChangeShirt(int index) {
    const std::string nn = TwoDigits(index);
    // The first change links the meshes and keeps the slots it gets back. Later changes swap the
    // mesh in those slots. The torso slot stands for all three, since they are filled together.
    if (eqTorso) {
        SkeletonTools::SwapMesh(*skel, eqTorso, "torso" + nn);
        SkeletonTools::SwapMesh(*skel, eqArmL, "arm" + nn);
        SkeletonTools::SwapMesh(*skel, eqArmR, "arm" + nn);
    } else {
        eqTorso = SkeletonTools::LinkMesh(*skel, "Torso", "torso" + nn);
        eqArmL = SkeletonTools::LinkMesh(*skel, "ArmL", "arm" + nn);
        eqArmR = SkeletonTools::LinkMesh(*skel, "ArmR", "arm" + nn);
    }
    // Recorded last, so a missing piece that throws above leaves the previous number in curEquip.
    curEquip[static_cast<int>(Equipment::Shirt)] = index;
}

void ChibiCreator::ChangePants(int index) {
    const std::string nn = TwoDigits(index);
    // Works as in ChangeShirt, with the belt slot telling whether the pants have been linked
    // before. Item 7 uses "belt07" once and "leg07" for both legs.
    if (eqBelt) {
        SkeletonTools::SwapMesh(*skel, eqBelt, "belt" + nn);
        SkeletonTools::SwapMesh(*skel, eqLegL, "leg" + nn);
        SkeletonTools::SwapMesh(*skel, eqLegR, "leg" + nn);
    } else {
        eqBelt = SkeletonTools::LinkMesh(*skel, "Torso", "Eq_Belt", "belt" + nn);
        eqLegL = SkeletonTools::LinkMesh(*skel, "LegL", "leg" + nn);
        eqLegR = SkeletonTools::LinkMesh(*skel, "LegR", "leg" + nn);
    }
    curEquip[static_cast<int>(Equipment::Pants)] = index;
}

// Shoes are sprites linked by slot name, so no slots need to be remembered between changes.
void ChibiCreator::ChangeShoes(int index) {
    const std::string nn = TwoDigits(index);
    SkeletonTools::LinkSprite(*skel, "Eq_FootL", "foot" + nn);
    SkeletonTools::LinkSprite(*skel, "Eq_FootR", "foot" + nn);
    curEquip[static_cast<int>(Equipment::Shoes)] = index;
}

// Shared by the three types that are one sprite in one slot. An item without a valid sprite is
// logged before anything changes, so both the slot and the recorded number stay.
void ChibiCreator::ChangeSingle(Equipment type, const char* slotName, int index) {
    const wg::Sprite sprite = SkeletonTools::GetSingleSprite(type, index);
    if (!sprite.IsValid()) {
        wg::Log::Error("No " + std::string(EquipmentName(type)) + " item " + std::to_string(index) +
                       " in the catalogue");
        return;
    }
    if (wg::Slot* slot = skel->FindSlot(slotName))
        slot->SetAttachment(wg::MakeSpriteAttachment(sprite.name, sprite));
    curEquip[static_cast<int>(type)] = index;
}

void ChibiCreator::ChangeHat(int index) {
    ChangeSingle(Equipment::Hat, "Eq_Hat", index);
}
void ChibiCreator::ChangeEyepiece(int index) {
    ChangeSingle(Equipment::Eyepiece, "Eq_Eyes", index);
}
void ChibiCreator::ChangeNeckpiece(int index) {
    ChangeSingle(Equipment::Accessory, "Eq_Neck", index);
}

// Returns each slot of the type to its setup pose and records -1, the value that SaveChibi later
// stores for a bare type.
void ChibiCreator::RemoveEquipment(int equipInt) {
    if (Sound()) Sound()->PlaySmallButtonClick();
    if (equipInt < 0 || equipInt >= kEquipmentTypeCount) return;
    if (skel)
        for (const char* name : SlotsOf(static_cast<Equipment>(equipInt)))
            if (wg::Slot* slot = skel->FindSlot(name)) skel->SetSlotToSetupPose(*slot);
    curEquip[equipInt] = -1;
}

void ChibiCreator::SetNewColors(int colorIndex) {
    if (Sound()) Sound()->PlayDefaultButtonClick();
    curSkinColorIndex = colorIndex;
    // Applying the whole skin again brings the new palette with it. Clothing stays on because
    // SetNewSkin leaves the "Eq_" slots alone.
    if (chibi) chibi->SetNewSkin(curSkinName, colorIndex);
}

void ChibiCreator::SwapChibi() {
    if (Sound()) Sound()->PlayDefaultButtonClick();
    if (unlockedSkins.empty()) return;
    // Wraps at the end: with three skins, index 2 becomes 3 and then 0.
    if (++curSkinOrderIndex >= static_cast<int>(unlockedSkins.size())) curSkinOrderIndex = 0;
    curSkinName = unlockedSkins[curSkinOrderIndex];
    // A palette chosen for the previous skin is not carried over. With one unlocked skin, a press
    // therefore just returns it to its default palette.
    curSkinColorIndex = DefaultPalette(curSkinName);
    if (chibi) chibi->SetNewSkin(curSkinName, curSkinColorIndex);
    RepaintSwatches();
}

void ChibiCreator::SetChibi(const std::string& skinName, int colorIndex) {
    curSkinName = skinName;
    curSkinOrderIndex = 0;
    curSkinColorIndex = colorIndex;
    // A skin won while the creator is open joins the ones it switches between.
    if (std::find(unlockedSkins.begin(), unlockedSkins.end(), skinName) == unlockedSkins.end() &&
        IsKnownSkin(skinName))
        unlockedSkins.push_back(skinName);
    // Shown even when the name was not added to the list. The swatches follow curSkinName, which
    // was set above.
    if (chibi) chibi->SetNewSkin(skinName, colorIndex);
    RepaintSwatches();
}

void ChibiCreator::QuitCreator() {
    if (Sound()) Sound()->PlayLargeButtonClick();
    // One question at a time: a second press while it is asked does nothing.
    if (saving_.IsRunning()) return;
    saving_ = StartSequence(SaveChibi());
}

// Reads the name from the skeleton because curSkinName may hold a skin that could not be applied.
// Comparing and saving then use what the player sees, with curSkinName as the fallback when no
// skin is set.
std::string ChibiCreator::ShownSkinName() const {
    const wg::Skin* shown = skel ? skel->GetSkin() : nullptr;
    return shown ? shown->Name() : curSkinName;
}

// Compares skin, palette and each clothing type with the profile. Types missing from a short
// stored outfit count as -1, matching ReadProfile, so they do not raise the question by
// themselves.
bool ChibiCreator::HasUnsavedChanges() const {
    if (ShownSkinName() != PlayerData::GetCurrentSkinName() ||
        curSkinColorIndex != PlayerData::GetCurrentSkinColorIndex())
        return true;
    const std::vector<int> stored = PlayerData::GetEquipment();
    for (int t = 0; t < kEquipmentTypeCount; ++t)
        if (curEquip[t] != (t < static_cast<int>(stored.size()) ? stored[t] : -1)) return true;
    return false;
}

wg::Sequence ChibiCreator::SaveChibi() {
    Answer answer;
    // The answer stays empty when nothing changed or nobody can be asked. The wait below then ends
    // at once and nothing is written.
    if (askPlayer && HasUnsavedChanges())
        answer = askPlayer("Save Changes?",
                           "Would you like to save the changes made to your character?");
    // Named, not written inside the co_await: see the coroutine lambda hazard in the notes.
    auto answered = wg::WaitUntil([answer] { return !answer || answer().has_value(); });
    // The sequence rests here until the answer holds a value, which can be yes or no.
    co_await answered;
    // A no takes the same path as no question at all: the profile stays as it was.
    if (answer && answer().value_or(false)) {
        if (Sound()) Sound()->PlayClip(Clip("CLOTHING RUSTLE", 1, 0.15f, 0));
        PlayerData::SetCurrentSkinName(ShownSkinName(), curSkinColorIndex);
        PlayerData::SetEquipment(curEquip);
    }
    // Runs last and after either answer, so a yes has been stored before the creator is left.
    if (leave) leave();
}
