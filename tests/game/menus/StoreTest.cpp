#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "game/core/SignInState.h"
#include "game/menus/StoreBtnToggle.h"
#include "game/presentation/ScaleOnEvent.h"
#include "game/progression/ItemUnlocked.h"
#include "game/round/Hint.h"
#include "tests/game/menus/MetaGameFixture.h"
#include "tests/game/signin/FakeGameServices.h"

namespace {

class Store : public MetaGameTest {
protected:
    Store() {
        Open("levelselect");
        Menus().OnMenuStore(true);
        Wait(0.5);
    }
    StoreController& Shop() { return *wg::Current<StoreController>::Get(); }
    int Owned() {
        int n = 0;
        for (int t = 0; t < kEquipmentTypeCount; ++t)
            for (int i = 0; i < SkeletonTools::equipmentCounts[t]; ++i)
                n += PlayerData::IsEquipmentUnlocked(t, i);
        return n;
    }
    ItemUnlocked* Prize() {
        for (const auto& root : app.Scenes().ActiveScene().Roots())
            if (auto* p = root->GetComponent<ItemUnlocked>()) return p;
        return nullptr;
    }
};

TEST_F(Store, ShowsPricesAndTheCreatorButtonOutsideTheCreator) {
    EXPECT_EQ(Shop().textPriceMysteryBox->text, "500");
    EXPECT_EQ(Shop().textPriceMysterySkin->text, "2500");
    // The expected text is built from the price constant, so this check follows a change of the
    // hint's price, while the two mystery prices above are fixed here.
    EXPECT_NE(Shop().textPriceHint->text.find(std::to_string(kHintPriceCoins) + " coins"),
              std::string::npos);
    EXPECT_TRUE(Shop().btnGoToCreatorGO->ActiveSelf());
    EXPECT_EQ(Shop().btnGoToCreatorGO->Name(), "GoToCreator");
}

TEST_F(Store, ExactCoinsBuyABoxThatLandsOnDiskWithThePrize) {
    PlayerData::AddCoins(500);
    Shop().OnBuyItem(StoreItem::MysteryBox);
    Shop().OnBuyItem(StoreItem::MysteryBox);  // a double tap asks once
    Answer(true);
    Wait(0.3);  // the confirmation fades out
    EXPECT_EQ(ShownPopup(), nullptr) << "no second confirmation";
    EXPECT_EQ(PlayerData::GetCoinTotal(), 0);
    EXPECT_EQ(Owned(), 1);
    ASSERT_NE(Prize(), nullptr);
    EXPECT_TRUE(IsModalUp(Modal::Reward));
    EXPECT_EQ(OnDisk(PlayerData::COINS_KEY), 0) << "saved together with the prize";
    int newly = 0;
    for (const auto& list : PlayerData::NEWLY_UNLOCKED_EQ)
        newly += static_cast<int>(list.size());
    EXPECT_EQ(newly, 1);
}

TEST_F(Store, DecliningOrLackingCoinsTakesNothing) {
    PlayerData::AddCoins(2500);
    Shop().OnBuyItem(StoreItem::MysterySkin);
    Answer(false);
    Wait(0.3);
    EXPECT_EQ(PlayerData::GetCoinTotal(), 2500);
    // Short of the price, the store says so at once instead of asking first.
    PlayerData::DeductLocalCoins(1);
    Shop().OnBuyItem(StoreItem::MysterySkin);
    app.Step();
    ASSERT_NE(ShownPopup(), nullptr);
    EXPECT_EQ(ShownPopup()->title->text, "Sorry!");
    EXPECT_FALSE(ShownPopup()->btnContainer->ActiveSelf());
    EXPECT_TRUE(ShownPopup()->btnOk->ActiveSelf()) << "a notice closes with OK";
    Wait(0.5);
    ShownPopup()->btnOk->GetComponent<wg::ui::Button>()->Press();
    Wait(0.5);
    EXPECT_EQ(ShownPopup(), nullptr);
    EXPECT_EQ(PlayerData::GetCoinTotal(), 2499);
    EXPECT_EQ(PlayerData::UNLOCKED_SKINS.size(), 2u);
    EXPECT_EQ(Prize(), nullptr);
}

TEST_F(Store, TheLastItemGreysItsCardAtOnce) {
    OwnAllClothingBut(3, 4);
    PlayerData::AddCoins(600);
    Shop().OnBuyItem(StoreItem::MysteryBox);
    Answer(true);
    EXPECT_TRUE(PlayerData::IsEquipmentUnlocked(3, 4));
    EXPECT_FALSE(Shop().btnMysteryBox->interactable);
    EXPECT_FALSE(Shop().btnMysteryBox->GetGameObject().GetComponent<ScaleOnEvent>()->Enabled());
    EXPECT_TRUE(Shop().alreadyOwnAllOutfits->ActiveSelf());
    EXPECT_NE(Prize(), nullptr) << "greyed before the prize is closed";
}

TEST_F(Store, OwnedSkinsCountByDistinctNames) {
    // Adds only the skins still missing, so each name is in the list once before the repeat is
    // added on purpose.
    for (const auto& name : SkinSettings::ALL_SKINS)
        if (std::find(PlayerData::UNLOCKED_SKINS.begin(), PlayerData::UNLOCKED_SKINS.end(), name) ==
            PlayerData::UNLOCKED_SKINS.end())
            PlayerData::UnlockSkin(name, 0);
    PlayerData::UnlockSkin("Bunny_F", 0);  // a repeat must not count twice
    EXPECT_TRUE(StoreController::OwnsAllSkins());
    Shop().DisableEnableSkinItem();
    EXPECT_FALSE(Shop().btnMysterySkin->interactable);
    EXPECT_TRUE(Shop().alreadyOwnAllSkins->ActiveSelf());
    // Two removals are needed: the first takes away only the repeated Bunny_F, and the second
    // takes a skin that is then really missing.
    PlayerData::UNLOCKED_SKINS.pop_back();
    PlayerData::UNLOCKED_SKINS.pop_back();
    EXPECT_FALSE(StoreController::OwnsAllSkins());
}

TEST_F(Store, ListsOutOfStepWithTheProfileNeverCostCoins) {
    OwnAllClothingBut(0, 0);
    // The profile already owns this item, so the list offers something that cannot be granted. The
    // purchase has to pass over it and still find item 0 of type 0, for which it charges 500 of
    // the 1000 coins.
    PlayerData::LOCKED_EQ_LISTS[5]->push_back(1);  // stale: accessory 1 is owned
    PlayerData::AddCoins(1000);
    // Whichever stale or real entry comes first, the one locked item is what the box gives.
    Shop().BuyMysteryBox();
    EXPECT_TRUE(PlayerData::IsEquipmentUnlocked(0, 0));
    EXPECT_EQ(PlayerData::GetCoinTotal(), 500);
    // Now only stale entries can be left: nothing is granted and nothing is charged.
    PlayerData::LOCKED_EQ_LISTS[2]->push_back(3);
    // The 500 coins left would still pay for a box, so an unchanged total shows that the purchase
    // was refused for want of an item and not for want of coins.
    Shop().BuyMysteryBox();
    EXPECT_EQ(PlayerData::GetCoinTotal(), 500);
    EXPECT_TRUE(app.Logs().Contains(wg::LogLevel::Error, "Null Equipment Type"));
    EXPECT_TRUE(app.Logs().Contains(wg::LogLevel::Error, "already been unlocked"));
}

// A kill at any moment of a purchase: a child process buys a box and dies at the n-th write
// the purchase makes (each encrypted write passes the cloud queue hook first), or just after
// the save has gone to disk (the upload hook). What the device holds afterwards must show
// either the old coins and no prize, or the new coins and the prize.
TEST_F(Store, AKillDuringAPurchaseKeepsCoinsAndPrizeTogether) {
    PlayerData::AddCoins(800);
    // The 800 coins have to be on disk before the first fork; otherwise `before` would not
    // describe the state each child starts from.
    Prefs::Save();
    const std::int32_t before = OnDisk(PlayerData::COINS_KEY);
    std::set<std::int32_t> outcomes;
    for (int killAt = 1; killAt <= 6; ++killAt) {
        // The child gets a copy of the parent's memory, so its purchase never shows in the
        // parent's profile. The file is what the two share, which is why the results are read from
        // there.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int writes = 0;
            Prefs::SetCloudSave({[&](const std::string&, const SaveValue&) {
                                     // _exit ends the process at once, without destructors, exit
                                     // handlers or the flushing of buffers copied from the parent,
                                     // which is as near to a kill as a process can do to itself.
                                     if (++writes == killAt) _exit(0);
                                 },
                                 [] { _exit(0); }});
            Shop().BuyMysteryBox();
            // Reached only if neither hook ended the child. Without it the child would go on to
            // run the rest of the test as a second parent.
            _exit(0);
        }
        int status = 0;
        // The file is read only once the child is dead, so a write still under way cannot blur the
        // result.
        waitpid(child, &status, 0);
        const std::int32_t coins = OnDisk(PlayerData::COINS_KEY);
        int owned = 0;
        wg::PlainPrefs disk(wg::PlainPrefs::Default().File());
        wg::EncryptedPrefs::Settings settings;
        settings.iterations = 1000;
        wg::EncryptedPrefs store(disk, settings);
        for (int t = 0; t < kEquipmentTypeCount; ++t)
            for (int i = 0; i < SkeletonTools::equipmentCounts[t]; ++i)
                owned += store.GetInt(PlayerData::ID + "Equipment" + std::to_string(t) +
                                      std::to_string(i)) == 1;
        // Only two pairs pass: 800 coins with no item, or 300 coins with one item.
        EXPECT_TRUE((coins == before && owned == 0) || (coins == before - 500 && owned == 1))
            << "killed at write " << killAt << ": coins " << coins << ", items " << owned;
        outcomes.insert(coins);
        // Back to the state before the purchase for the next child.
        wg::PlainPrefs::ResetDefault();
    }
    // Without this check the test could pass with every kill falling on the same side of the save.
    // Both 800 and 300 must have been seen.
    EXPECT_EQ(outcomes.size(), 2u) << "both the before and the after were reached";
}

TEST_F(Store, SignedInOnlyButtonFollowsBothAnswers) {
    wg::GameObject& object = *Shop().btnMysteryBox->GetGameObject().Parent()->Find("MysteryBox");
    auto& toggle = object.AddComponent<StoreBtnToggle>();
    toggle.images = {object.GetComponent<wg::ui::Image>()};
    toggle.spritesOrig = {"mystery_box"};
    toggle.spritesGray = {"mystery_box_gray"};
    // An explicit argument decides the look by itself: false greys the picture and blocks the
    // button, true brings both back.
    toggle.Toggle(false);
    EXPECT_FALSE(Shop().btnMysteryBox->interactable);
    EXPECT_EQ(object.GetComponent<wg::ui::Image>()->sprite.name.rfind("mystery_box_gray", 0), 0u);
    toggle.Toggle(true);
    EXPECT_TRUE(Shop().btnMysteryBox->interactable);
    EXPECT_TRUE(object.GetComponent<ScaleOnEvent>()->Enabled());
    EXPECT_EQ(object.GetComponent<wg::ui::Image>()->sprite.name.rfind("mystery_box", 0), 0u);

    // Without an argument it follows the account: the answer comes from the installed client.
    auto account = std::make_shared<FakeGameServices>();
    // The client is shared by the whole process, so the one it replaces is kept and put back at
    // the end.
    auto previous = wg::services::GameServices::SetClient(account);
    account->Initialise();
    toggle.Toggle();
    EXPECT_TRUE(toggle.isGuest());
    EXPECT_FALSE(Shop().btnMysteryBox->interactable);
    account->SignInWithGooglePlayCode("code:alice");
    ASSERT_TRUE(IsPlayerSignedIn());
    // Signing in alone is not expected to change the card here; Toggle is called again to read the
    // new answer.
    toggle.Toggle();
    EXPECT_FALSE(toggle.isGuest());
    EXPECT_TRUE(Shop().btnMysteryBox->interactable);
    wg::services::GameServices::SetClient(previous);
}

}  // namespace
