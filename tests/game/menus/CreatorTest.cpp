/*
 * Takes the character creator from building its pages of buttons to saving, or not saving, the
 * chosen look. Tests first put items and skins into PlayerData or straight into Prefs, then open
 * the scene, which reads them. From then on the creator changes a working look of its own, and the
 * profile is written only when the player leaves and answers yes. Several tests compare the two to
 * show that nothing leaks across early.
 */
#include <algorithm>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/characters/ChibiCreator.h"
#include "game/characters/CustomizerButton.h"
#include "game/characters/CustomizerController.h"
#include "game/characters/EquipmentPage.h"
#include "game/characters/FlashText.h"
#include "game/characters/PaletteButton.h"
#include "game/progression/ItemUnlocked.h"
#include "tests/game/menus/MetaGameFixture.h"

namespace {

class Creator : public MetaGameTest {
protected:
    // Opens the creator and waits until every page is built.
    void Enter() {
        Open("chibicreator");
        // The controller may not exist in the first frames, hence the null check. The limit turns
        // a build that never finishes into a failure instead of a hang.
        ASSERT_TRUE(app.StepUntil([] { return Pages() && Pages()->pagesBuilt; }, 20));
        // Clears the sounds of opening, so that the tests count only clicks they cause themselves.
        recorder->ClearPlays();
    }
    static CustomizerController* Pages() { return wg::Current<CustomizerController>::Get(); }
    static ChibiCreator& Maker() { return *wg::Current<ChibiCreator>::Get(); }
    wg::Skeleton& Skel() { return *Maker().skel; }
    // A slot name the skeleton does not know reads as empty, the same as a slot with nothing
    // attached.
    bool Filled(const char* slot) {
        const wg::Slot* s = Skel().FindSlot(slot);
        return s && s->GetAttachment();
    }
    CustomizerButton& ButtonFor(Equipment type, int index) {
        // Throws if there is no button for the pair, so call it only once the pages are built and
        // with an index inside the catalogue.
        return *Pages()->cBtnDict.at(CustomizerController::ButtonKey(type, index));
    }
};

// Half the number of children, rounded up: 7 items need 4 columns, one of them half empty, and 8
// fill the same 4.
TEST(EquipmentPageColumns, TwoRowsRoundUp) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1}, {7, 4}, {8, 4}, {12, 6}};
    for (auto [children, columns] : cases)
        EXPECT_EQ(EquipmentPage::Columns(children), columns) << children;
}

TEST_F(Creator, BuildsOneButtonAFrameBehindTheSpinnerThenShowsTheFirstPage) {
    // Opens the scene without Enter, which would return only after the build and hide the spinner
    // and the half-built pages.
    app.LoadScene("chibicreator");
    app.StepFrames(3);
    ASSERT_NE(Pages(), nullptr);
    EXPECT_TRUE(Pages()->spinner);
    EXPECT_FALSE(Pages()->pagesBuilt);
    int total = 0;
    for (int count : SkeletonTools::equipmentCounts)
        total += count;
    // One button per frame: well over `total` frames pass before the pages are done.
    int frames = 0;
    // Bounded at twice the expected number of frames, so a build that stalls ends the loop and
    // fails the checks below.
    while (!Pages()->pagesBuilt && frames < 2 * total) {
        app.Step();
        ++frames;
    }
    // The frames stepped before the loop may already have built some buttons, so slightly fewer
    // than the total is accepted. Building everything in one go would still fall far short.
    EXPECT_GE(frames, total - 2);
    EXPECT_TRUE(Pages()->pagesBuilt);
    EXPECT_FALSE(Pages()->spinner) << "the spinner goes";
    EXPECT_EQ(static_cast<int>(Pages()->cBtnDict.size()), total);
    EXPECT_TRUE(Pages()->equipmentPages[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Pages()->equipmentPages[1]->GetGameObject().ActiveSelf());
    EXPECT_EQ(Pages()->equipmentPages[3]->GetGameObject().Name(), "Hat");
    // The button of the open page is taller than the others, 155 against 125.
    EXPECT_EQ(Pages()->pageBtnRects[0]->GetTransform().sizeDelta.y, 155);
    EXPECT_EQ(Pages()->pageBtnRects[1]->GetTransform().sizeDelta.y, 125);
    // Nothing has cleared the recorder in this test, so this covers the opening as well as the
    // build.
    EXPECT_EQ(CountOf("BUTTON CLICK 2") + CountOf("BUTTON CLICK 3") + CountOf("BUTTON CLICK 4"), 0)
        << "the first page shows without a click";
}

TEST_F(Creator, LockedItemsSitAtTheEndAndUnlockToTheFrontWithANewBadge) {
    // Category 3 is the hats. Owning 0 and 2 but not 1 shows that the owned ones are gathered at
    // the front, not left in catalogue order.
    PlayerData::UnlockEquipment(3, 0, 0);
    PlayerData::UnlockEquipment(3, 2, 0);
    Enter();
    Pages()->ChangeEqPage(3);
    app.Step();  // a page's buttons take their places when it first shows
    wg::GameObject& page = Pages()->equipmentPages[3]->GetGameObject();
    CustomizerButton& locked = ButtonFor(Equipment::Hat, 5);
    EXPECT_TRUE(locked.IsLocked());
    EXPECT_FALSE(locked.btn->interactable);
    EXPECT_EQ(page.Child(0).GetComponent<CustomizerButton>()->index, 0);
    EXPECT_EQ(page.Child(1).GetComponent<CustomizerButton>()->index, 2);
    EXPECT_TRUE(page.Child(page.ChildCount() - 1).GetComponent<CustomizerButton>()->IsLocked());

    // A mystery box won while the creator is open.
    PlayerData::NEWLY_UNLOCKED_EQ[3].push_back(5);
    Pages()->UnlockEquipment(3, 5);
    app.Step();
    EXPECT_FALSE(locked.IsLocked());
    EXPECT_TRUE(locked.btn->interactable);
    // Place 1 belonged to hat 2 a moment ago. The freed button moves there from among the locked
    // ones at the end of the page.
    EXPECT_EQ(locked.GetGameObject().SiblingIndex(), 1u);
    FlashText* badge = locked.GetGameObject().GetComponentInChildren<FlashText>();
    ASSERT_NE(badge, nullptr);
    app.Step();
    EXPECT_EQ(badge->text->text, "NEW!");
    // Pressing it puts the hat on and takes it off the new list.
    locked.btn->Press();
    EXPECT_EQ(Maker().curEquip[3], 5);
    EXPECT_TRUE(PlayerData::NEWLY_UNLOCKED_EQ[3].empty());
}

TEST_F(Creator, APrizeWonHereUnlocksItsButtonAndItsUseButtonDressesTheCreator) {
    // Leaves hat 5 as the only piece of clothing not owned, so the box can give nothing else and
    // the test does not depend on chance.
    OwnAllClothingBut(3, 5);
    Enter();
    Menus().OpenMysteryBox();
    EXPECT_FALSE(ButtonFor(Equipment::Hat, 5).IsLocked());
    ItemUnlocked* prize = nullptr;
    // The prize window is a root object of the scene, so looking at the roots is enough. If none
    // of them has the component the pointer ends up null, which the next check catches.
    for (const auto& root : app.Scenes().ActiveScene().Roots())
        if ((prize = root->GetComponent<ItemUnlocked>())) break;
    ASSERT_NE(prize, nullptr);
    recorder->ClearPlays();
    prize->btnUnlock->Press();
    EXPECT_EQ(Maker().curEquip[3], 5) << "through the creator";
    EXPECT_EQ(CountOf("BUTTON CLICK 1"), 1);
    EXPECT_TRUE(Filled("Eq_Hat"));
    // Worn on the working look only: the creator's question decides, and No takes it off.
    EXPECT_EQ(PlayerData::GetEquipment()[3], -1);
    Wait(1);
    Maker().QuitCreator();
    Answer(false);
    EXPECT_EQ(PlayerData::GetEquipment()[3], -1);
}

// Putting a hat on and taking it off, then choosing the colour already in use, ends where it
// began. The question depends on how the look differs from the profile, not on whether anything
// was pressed.
TEST_F(Creator, LeavingUnchangedAsksNothingAndAChangeUndoneAsksNothingEither) {
    PlayerData::UnlockEquipment(3, 1, 0);
    Enter();
    Maker().ChangeEquipment(Equipment::Hat, 1);
    Maker().RemoveEquipment(3);
    Maker().SetNewColors(PlayerData::GetCurrentSkinColorIndex());
    Maker().QuitCreator();
    app.StepFrames(3);
    EXPECT_EQ(ShownPopup(), nullptr);
    ASSERT_TRUE(
        app.StepUntil([&] { return app.Scenes().ActiveScene().Name() == "levelselect"; }, 3));
}

// Bought in the store opened from inside the creator: the item's button is unlocked at once on
// its page, with its NEW! badge, not behind a lock until the next visit.
TEST_F(Creator, ABoxBoughtInTheStoreHereUnlocksItsButtonAtOnce) {
    OwnAllClothingBut(3, 5);
    Enter();
    ASSERT_TRUE(ButtonFor(Equipment::Hat, 5).IsLocked());
    Menus().OnMenuStore(true);
    Wait(0.5);
    ASSERT_TRUE(wg::Current<StoreController>::Get());
    // Adds the price of the box, so the purchase cannot fail for want of coins whatever the
    // profile held before.
    PlayerData::AddCoins(wg::Current<StoreController>::Get()->priceMysteryBoxCoins);
    wg::Current<StoreController>::Get()->OnBuyItem(StoreItem::MysteryBox);
    // The purchase waits for this yes; the unlock checked below follows from it.
    Answer(true);
    EXPECT_TRUE(PlayerData::IsEquipmentUnlocked(3, 5));
    EXPECT_FALSE(ButtonFor(Equipment::Hat, 5).IsLocked());
    EXPECT_TRUE(ButtonFor(Equipment::Hat, 5).btn->interactable);
}

TEST_F(Creator, TheNewBadgesBlinkASecondEachInStep) {
    Enter();
    const bool first = Pages()->Flashing();
    // Just over one blink phase, so the state has flipped. The second wait brings the total to
    // 2.05 s, two phases, and the state is back where it started.
    Wait(1.05);
    EXPECT_NE(Pages()->Flashing(), first);
    Wait(1.0);
    EXPECT_EQ(Pages()->Flashing(), first);
}

TEST_F(Creator, ChoosingTheWornItemOnlyClicksAndAShirtReusesItsMeshes) {
    PlayerData::UnlockEquipment(0, 1, 0);
    PlayerData::UnlockEquipment(0, 2, 0);
    Enter();
    Maker().ChangeEquipment(Equipment::Shirt, 1);
    EXPECT_TRUE(Filled("Eq_Torso"));
    // Kept so that later checks can tell whether the same mesh is still in use.
    auto torso = Maker().eqTorso;
    ASSERT_TRUE(torso);
    recorder->ClearPlays();
    Maker().ChangeEquipment(Equipment::Shirt, 1);
    EXPECT_EQ(CountOf("BUTTON CLICK 1"), 1);
    EXPECT_EQ(Maker().eqTorso, torso);

    // Taking the shirt off empties its three slots, torso and both arms, but the creator keeps the
    // meshes for the next shirt.
    Maker().RemoveEquipment(0);
    EXPECT_EQ(Maker().curEquip[0], -1);
    for (const char* slot : {"Eq_Torso", "Eq_ArmL", "Eq_ArmR"})
        EXPECT_FALSE(Filled(slot)) << slot;
    Maker().ChangeEquipment(Equipment::Shirt, 2);
    EXPECT_EQ(Maker().eqTorso, torso) << "swapped onto the mesh made before";
    for (const char* slot : {"Eq_Torso", "Eq_ArmL", "Eq_ArmR"})
        EXPECT_TRUE(Filled(slot)) << slot;
    EXPECT_EQ(Maker().curEquip[0], 2);
}

TEST_F(Creator, SwapsAmongTheUnlockedSkinsAndRepaintsTheSwatches) {
    PlayerData::UnlockSkin("Duck_M", 0);
    // Bunny_M is second in the list of unlocked skins, so the creator opens at index 1. One swap
    // leads to Duck_M at the end, and the next wraps round to Bunny_F.
    PlayerData::SetCurrentSkinName("Bunny_M", 1);
    Enter();
    EXPECT_EQ(Maker().curSkinOrderIndex, 1);
    ASSERT_EQ(Maker().paletteBtns.size(), 4u);
    const wg::Color bunny = Maker().paletteBtns[3]->mat->GetColor("_Color");
    Maker().SwapChibi();
    EXPECT_EQ(Maker().curSkinName, "Duck_M");
    EXPECT_EQ(Maker().curSkinColorIndex, 0);
    EXPECT_FALSE(Maker().paletteBtns[3]->mat->GetColor("_Color") == bunny)
        << "the swatches show the new skin's palettes";
    Maker().SwapChibi();  // round to the first
    EXPECT_EQ(Maker().curSkinName, "Bunny_F");
    // Each skin comes up in a colour of its own: 0 for Duck_M, 2 here.
    EXPECT_EQ(Maker().curSkinColorIndex, 2);
    EXPECT_EQ(Skel().GetSkin()->Name(), "Bunny_F");
    // The colour was read while Bunny_M was worn and is compared under Bunny_F, so this also shows
    // that the two share their palettes.
    EXPECT_TRUE(Maker().paletteBtns[3]->mat->GetColor("_Color") == bunny);
    Maker().paletteBtns[1]->ActivateNewColors();
    EXPECT_EQ(Maker().curSkinColorIndex, 1);
}

TEST_F(Creator, SavingAsksFirstAndANoKeepsTheProfile) {
    PlayerData::UnlockEquipment(3, 1, 0);
    Enter();
    Maker().ChangeEquipment(Equipment::Hat, 1);
    Maker().SwapChibi();
    Maker().QuitCreator();
    Answer(false);
    EXPECT_EQ(PlayerData::GetEquipment()[3], -1);
    // Answering no still leaves the creator; only the look is given up.
    EXPECT_EQ(PlayerData::GetCurrentSkinName(), "Bunny_F");
    ASSERT_TRUE(
        app.StepUntil([&] { return app.Scenes().ActiveScene().Name() == "levelselect"; }, 3));

    Open("chibicreator");
    ASSERT_TRUE(app.StepUntil([] { return Pages() && Pages()->pagesBuilt; }, 20));
    Maker().ChangeEquipment(Equipment::Hat, 1);
    Maker().SwapChibi();
    // Chosen after the swap, because swapping sets the colour index as well and would replace an
    // earlier choice.
    Maker().SetNewColors(3);
    Maker().QuitCreator();
    Answer(true);
    EXPECT_EQ(PlayerData::GetEquipment()[3], 1);
    EXPECT_EQ(PlayerData::GetCurrentSkinName(), "Bunny_M");
    EXPECT_EQ(PlayerData::GetCurrentSkinColorIndex(), 3);
    EXPECT_EQ(CountOf("CLOTHING RUSTLE"), 1);
    ASSERT_TRUE(
        app.StepUntil([&] { return app.Scenes().ActiveScene().Name() == "levelselect"; }, 3));
}

TEST_F(Creator, ADamagedProfileOpensWithWhatIsValidAndOneLinePerProblem) {
    // These go straight into Prefs and before the scene opens, since the creator checks the stored
    // values as it reads them.
    Prefs::SetEncryptedString("UnlockedSkinSlot1", "Unicorn_F");  // unknown skin
    Prefs::SetEncryptedString(PlayerData::CURRENT_SKIN_KEY, "Dragon_M");
    Prefs::SetEncryptedInt("EquipmentSlot3", 999);  // past the catalogue
    // An empty slot is stored as -1, so another negative number counts as damage and is reported.
    Prefs::SetEncryptedInt("EquipmentSlot4", -7);
    Enter();
    EXPECT_EQ(Maker().unlockedSkins, std::vector<std::string>{"Bunny_F"});
    EXPECT_EQ(Maker().curSkinName, "Bunny_F");
    EXPECT_EQ(Maker().curEquip[3], -1);
    EXPECT_EQ(Maker().curEquip[4], -1);
    // One line for each damaged value: the unknown skin in the list, the unknown current skin, and
    // the two equipment indices. The next check compares the same number with all errors logged.
    EXPECT_EQ(app.Logs().Count(wg::LogLevel::Error, "Creator:"), 4u);
    EXPECT_EQ(app.Logs().Errors(), 4u) << "nothing else complains";
    Maker().SwapChibi();  // one skin: stays on it
    EXPECT_EQ(Maker().curSkinName, "Bunny_F");
}

TEST_F(Creator, ANegativeSkinCountStillLeavesSkinsToSwitchBetween) {
    // A negative count is reported once and the two starting skins remain. Two swaps therefore go
    // once round the list and end on the first skin again.
    Prefs::SetEncryptedInt(PlayerData::UNLOCKED_SKINS_COUNT_KEY, -3);
    Enter();
    EXPECT_EQ(Maker().unlockedSkins.size(), 2u);
    EXPECT_EQ(app.Logs().Count(wg::LogLevel::Error, "negative"), 1u);
    Maker().SwapChibi();
    Maker().SwapChibi();
    EXPECT_EQ(Maker().curSkinName, "Bunny_F");
}

}  // namespace
