/*
 * Presents one prize, a clothing item or a skin, and lets the player put it on. Show makes the
 * popup from its template and the matching Init dresses and frames the preview character, then
 * binds the use button to SetEquipment or SetSkin. Those change either the open creator's working
 * look or the profile and the player's character in the scene, and then close the popup. OnClose
 * can also be called directly, which leaves the player's look as it was.
 */
#include "game/progression/ItemUnlocked.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/characters/Chibi.h"
#include "game/characters/ChibiCreator.h"
#include "game/characters/SkinSettings.h"
#include "game/core/PlayerData.h"
#include "game/presentation/Clip.h"
#include "game/presentation/SoundController.h"

namespace {

SoundController* Sound() {
    return wg::Current<SoundController>::Get();
}

// One form for every prize: "New" and what it is, in the words a player uses.
constexpr std::array<const char*, kEquipmentTypeCount> kTitles = {
    "New shirt!", "New pants!", "New shoes!", "New hat!", "New eyepiece!", "New accessory!"};
constexpr const char* kSkinTitle = "New animal!";

// Per clothing type, where it is worn on the character.
using PrizeFrame = ItemUnlocked::PrizeFrame;
// Indexed by the Equipment value, as kTitles is, so the rows of both must keep the order of that
// enum.
constexpr std::array<PrizeFrame, kEquipmentTypeCount> kPrizeFrames = {{
    {1.9f, 120},  // shirt
    {2.2f, 70},   // pants
    {3.2f, 16},   // shoes
    {1.7f, 500},  // hat
    {2.6f, 300},  // eyepiece
    {2.4f, 170},  // accessory
}};
// A new animal is the whole character, a little larger than it stands elsewhere.
constexpr PrizeFrame kSkinFrame{1.2f, 290};

// The popup, or none (logged) when its template is missing or broken.
ItemUnlocked* CreateItemUnlocked() {
    if (!wg::Templates::Has(ItemUnlocked::kPrefab)) {
        wg::Log::Error("Prize not shown: no item-unlocked template");
        return nullptr;
    }
    // A copy that lacks the component is destroyed again below, since nothing else would hold or
    // close it.
    wg::GameObject* copy = wg::Instantiate(ItemUnlocked::kPrefab);
    ItemUnlocked* popup = copy ? copy->GetComponent<ItemUnlocked>() : nullptr;
    if (!popup) {
        wg::Log::Error("Prize not shown: the item-unlocked template has no ItemUnlocked");
        if (copy) wg::Destroy(*copy);
    }
    return popup;
}

// Picks the variant of the unlock animation: true for a hat or an eyepiece, false for the other
// types.
bool IsUpper(int typeInt) {
    return typeInt == static_cast<int>(Equipment::Hat) ||
           typeInt == static_cast<int>(Equipment::Eyepiece);
}

}  // namespace

void ItemUnlocked::Show(Equipment type, int index) {
    if (ItemUnlocked* popup = CreateItemUnlocked()) popup->Init(static_cast<int>(type), index);
}

void ItemUnlocked::Show(const std::string& skinName) {
    if (ItemUnlocked* popup = CreateItemUnlocked()) popup->Init(skinName);
}

// Goes by the last letter of the name alone, so a skin named with a final capital F starts on
// palette 2. The empty test comes first because back() needs at least one character.
int ItemUnlocked::DefaultPalette(const std::string& skinName) {
    return !skinName.empty() && skinName.back() == 'F' ? 2 : 0;
}

void ItemUnlocked::OnUse(std::function<void()> use) {
    if (!btnUnlock) return;
    btnUnlock->onClick.AddListener(std::move(use));
}

void ItemUnlocked::Init(int typeInt, int index) {
    // Checked before OpenReward, so a bad type never takes the modal layer. The same check covers
    // the later indexing of kTitles, kPrizeFrames and costume.
    if (typeInt < 0 || typeInt >= kEquipmentTypeCount) {
        wg::Log::Error("Item-unlocked popup for an unknown clothing type " +
                       std::to_string(typeInt));
        return;
    }
    OpenReward();
    if (title) title->SetText(kTitles[typeInt]);
    FramePrize(kPrizeFrames[typeInt]);
    // Every slot starts at -1 and just the prize's slot gets an item index.
    std::vector<int> costume(kEquipmentTypeCount, -1);
    costume[typeInt] = index;
    if (chibi) {
        // Only the new item, on the player's own skin and palette.
        chibi->SetNewSkin(PlayerData::GetCurrentSkinName(), PlayerData::GetCurrentSkinColorIndex());
        chibi->SetCostume(costume);
        chibi->StartSequence(chibi->AnimateUnlockEquipment(IsUpper(typeInt)));
    }
    // The button's callback holds a Ref and tests it before use, rather than capturing a bare
    // this.
    wg::Ref<ItemUnlocked> self = this;
    OnUse([self, typeInt, index] {
        if (self) self->SetEquipment(typeInt, index);
    });
}

void ItemUnlocked::Init(const std::string& skinName) {
    OpenReward();
    if (title) title->SetText(kSkinTitle);
    FramePrize(kSkinFrame);
    if (chibi) {
        chibi->SetNewSkin(skinName, DefaultPalette(skinName));
        chibi->StartSequence(chibi->AnimateUnlockSkin());
    }
    wg::Ref<ItemUnlocked> self = this;
    OnUse([self, skinName] {
        if (self) self->SetSkin(skinName);
    });
}

// Works on the preview character's parent, leaving the character's own transform alone. Zooming
// stretches the prize's height above the feet to zoom * focus, and the view is lowered by that
// much: a hat gives 1.7 * 500, so y is -850, while shoes give 3.2 * 16, so y is -51.2. Without a
// character or a parent the template's framing stays.
void ItemUnlocked::FramePrize(const PrizeFrame& frame) {
    wg::GameObject* view = chibi ? chibi->GetGameObject().Parent() : nullptr;
    if (!view) return;
    wg::Transform& t = view->GetTransform();
    t.localScale = {frame.zoom, frame.zoom, 1};
    t.anchoredPosition.y = -frame.zoom * frame.focus;
}

void ItemUnlocked::PlayFanfare() {
    Sound()->PlayClip(Clip("REWARD CHEST", 0.7f, 0, 0, noPitchSource));
}

Chibi* ItemUnlocked::GetPlayerChibi() {
    // Searches the whole active scene, where other characters may stand, so isPlayer decides; the
    // first match wins and null means there is none.
    for (const auto& root : wg::SceneManager::Current().ActiveScene().Roots())
        for (Chibi* found : root->GetComponentsInChildren<Chibi>())
            if (found->isPlayer) return found;
    return nullptr;
}

// The creator counts as open when the player's object carries a ChibiCreator; null sends the
// callers down the profile path.
ChibiCreator* ItemUnlocked::OpenCreator() {
    Chibi* player = GetPlayerChibi();
    return player ? player->GetGameObject().GetComponent<ChibiCreator>() : nullptr;
}

// Inside the creator the prize goes on the working look only: what the player wears is then
// the answer to the creator's "Save Changes?", so a No takes it off again.
void ItemUnlocked::SetEquipment(int typeInt, int index) {
    // A press that arrives once closing has begun must not change the look.
    if (Closing()) return;
    if (ChibiCreator* creator = OpenCreator()) {
        creator->ChangeEquipment(static_cast<Equipment>(typeInt), index);
    } else {
        std::vector<int> equipment = PlayerData::GetEquipment();
        // A type beyond the end of the stored list is not written; the character is then dressed
        // in the list as it stands.
        if (typeInt < static_cast<int>(equipment.size())) {
            equipment[typeInt] = index;
            PlayerData::SetEquipment(equipment);
        }
        if (Chibi* player = GetPlayerChibi()) player->SetCostume(equipment);
    }
    // The button goes before the exit animation starts, so it can't be pressed again while the
    // popup zooms out.
    if (btnUnlock) btnUnlock->GetGameObject().SetActive(false);
    OnClose();
}

void ItemUnlocked::SetSkin(const std::string& skinName) {
    if (Closing()) return;
    const int palette = DefaultPalette(skinName);
    if (ChibiCreator* creator = OpenCreator()) {
        creator->SetChibi(skinName, palette);
    } else {
        // The palette is stored together with the skin, and the character in the scene, if there
        // is one, gets the same pair so that it matches the profile.
        PlayerData::SetCurrentSkinName(skinName, palette);
        if (Chibi* player = GetPlayerChibi()) player->SetNewSkin(skinName, palette);
    }
    if (btnUnlock) btnUnlock->GetGameObject().SetActive(false);
    OnClose();
}

void ItemUnlocked::OnClose() {
    // BeginClose lets the first call through only, so a use press followed by a close runs a
    // single exit sequence.
    if (!BeginClose()) return;
    StartSequence(ExitAndDestroy());
}

wg::Sequence ItemUnlocked::ExitAndDestroy() {
    // Started as a sequence of its own, not awaited, so the backdrop fades while the popup zooms
    // out; the 0.6 s wait below sets when both are hidden.
    StartSequence(FadeBackdrop(0));
    PlayAnimation("ZoomOut");
    co_await wg::WaitSeconds(0.6f);
    HideAnimation();
    HideCanvas();
    // The hold ends as soon as the popup is out of sight; the object itself stays six seconds more
    // before it is destroyed.
    ReleaseReward();
    co_await wg::WaitSeconds(6);
    wg::Destroy(GetGameObject());
}
