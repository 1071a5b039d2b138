/*
 * Checks how a level-up prize is drawn, credited and shown. LevelUp::GrantPrize credits the
 * profile first and its result goes to ShowLevelUp; that popup counts the level up, and closing it
 * presents the prize, clothing and skins in an ItemUnlocked popup. Two things decide the prize,
 * the fixed random value and what the profile already owns, so a test must set both before the
 * grant. Some tests read the profile or the device again after the popups have closed, to show
 * that presenting a prize credits nothing.
 */
#include "engine/core/Random.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/Prefs.h"
#include "game/progression/ItemUnlocked.h"
#include "game/progression/LevelUp.h"
#include "tests/game/menus/MetaGameFixture.h"

namespace {

// Every float draw gives `value` (scaled into its range), every int draw its lowest.
class FixedRandom final : public wg::RandomSource {
public:
    // 0.5 lies over the skin chance of 0.15, so left alone it draws clothing while a piece is
    // still locked.
    float value = 0.5f;
    float Range(float a, float b) override { return a + (b - a) * value; }
    int Range(int a, int) override { return a; }
};

class RewardPopups : public MetaGameTest {
protected:
    RewardPopups() {
        Open("levelselect");
        random = std::make_shared<FixedRandom>();
        // SetSource hands back the source it replaces; the destructor reinstalls it so later tests
        // do not draw fixed numbers.
        previous = wg::Random::SetSource(random);
    }
    ~RewardPopups() override { wg::Random::SetSource(previous); }
    // Searches only the root objects of the active scene and gives null when none has the
    // component, which tests also use as proof that no such popup exists.
    template <class T>
    T* Find() {
        for (const auto& root : app.Scenes().ActiveScene().Roots())
            if (auto* p = root->GetComponent<T>()) return p;
        return nullptr;
    }
    std::shared_ptr<FixedRandom> random;
    std::shared_ptr<wg::RandomSource> previous;
};

TEST_F(RewardPopups, LevelUpCountsUpAtThePulseTopAndFadesTheBackdrop) {
    Menus().ShowLevelUp(5, LevelUp::GrantPrize());
    LevelUp& popup = *Find<LevelUp>();
    EXPECT_TRUE(IsModalUp(Modal::Reward));
    EXPECT_EQ(popup.levelText->text, "4");
    EXPECT_EQ(popup.blackFade->color.a, 0);
    // Wait counts in frames of 1/60 s: 31, then 50, then 6 make 87 frames, or 1.45 s. The samples
    // sit on either side of the pulse's top, where the number changes, so a small shift in timing
    // fails here.
    Wait(0.52);
    EXPECT_NEAR(popup.blackFade->color.a, 0.7f, 1e-4);
    Wait(0.83);  // 1.35 s: growing
    EXPECT_EQ(popup.levelText->text, "4");
    EXPECT_GT(popup.levelText->GetTransform().localScale.x, 1.1f);
    Wait(0.1);  // 1.45 s: past the top
    EXPECT_EQ(popup.levelText->text, "5");
    Wait(0.3);
    EXPECT_EQ(popup.levelText->GetTransform().localScale.x, 1);
    EXPECT_EQ(CountOf("WHOOSH"), 3);
    EXPECT_EQ(CountOf("LEVEL UP"), 1);
}

TEST_F(RewardPopups, WithEverythingOwnedThePrizeIsCoinsGrantedAtOnceAndShownAfterTheFade) {
    // -1 matches no clothing type, so every piece is unlocked and the locked lists stay empty.
    OwnAllClothingBut(-1, -1);
    for (const auto& name : SkinSettings::ALL_SKINS)
        PlayerData::UnlockSkin(name, 0);
    random->value = 0.8f;  // no skin chance at all; then 750 coins
    Menus().ShowLevelUp(2, LevelUp::GrantPrize());
    EXPECT_EQ(PlayerData::GetCoinTotal(), 750) << "granted before the popup shows";
    LevelUp& popup = *Find<LevelUp>();
    popup.OnClose();
    popup.OnClose();  // once only
    Wait(0.3);
    EXPECT_GT(popup.blackFade->color.a, 0);
    Wait(0.6);
    EXPECT_EQ(popup.blackFade->color.a, 0);
    EXPECT_FALSE(IsModalUp(Modal::Reward));
    Wait(1.5);
    EXPECT_EQ(PlayerData::GetCoinTotal(), 750) << "presenting the coins credits nothing more";
    EXPECT_EQ(Find<ItemUnlocked>(), nullptr);
}

// A game closed while the level-up popup is up: what a relaunch reads from the device already
// holds the level and its prize, whichever kind the draw gave.
struct PrizeCase {
    const char* name;
    float draw;  // under the 0.15 skin chance, or over it (then, for coins, 750 of them)
    bool clothingLeft;
    const char* key;  // where the prize shows on the device
    int gain;
};

class LevelUpPrizeOnDisk : public RewardPopups, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(LevelUpPrizeOnDisk, IsSavedWithTheLevelBeforeThePopupShowsAndGrantedOnce) {
    const PrizeCase& c = GetParam();
    // Type 4, index 2 is the one piece left, or with -1 no piece at all, when the index no longer
    // matters.
    OwnAllClothingBut(c.clothingLeft ? 4 : -1, 2);
    // Puts the ownership just set up on the device first, so the later difference is the prize's
    // alone.
    Prefs::Save();
    const int before = OnDisk(c.key);
    random->value = c.draw;
    // The round's credit: experience enough for level 2, saved as the round saves it.
    Prefs::SaveTogether([] { PlayerData::AddXP(100); });
    LevelUp* popup = Find<LevelUp>();
    ASSERT_NE(popup, nullptr);
    app.StepFrames(5);
    EXPECT_EQ(OnDisk("XP"), 100);
    EXPECT_EQ(OnDisk(c.key), before + c.gain);

    popup->OnClose();
    Wait(1);  // the popup presents its prize; a prize popup stays until it is closed
    if (auto* shown = Find<ItemUnlocked>()) shown->OnClose();
    Wait(2);
    EXPECT_FALSE(IsModalUp(Modal::Reward));
    // Saves once more, so that a second credit held only in memory would show too.
    Prefs::Save();
    EXPECT_EQ(OnDisk(c.key), before + c.gain) << "presenting grants nothing more";
}

INSTANTIATE_TEST_SUITE_P(EachKind, LevelUpPrizeOnDisk,
                         ::testing::Values(PrizeCase{"skin", 0.1f, true, "UnlockedSkinsCount", 1},
                                           PrizeCase{"clothing", 0.5f, true, "Equipment42", 1},
                                           PrizeCase{"coins", 0.8f, false, "Coins", 750}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each band includes its upper end: 0.5 still gives 250, 0.75 gives 500 and 0.95 gives 750.
TEST(LevelUpCoins, DrawTable) {
    const std::pair<float, int> cases[] = {{0.0f, 250},  {0.5f, 250},  {0.51f, 500}, {0.75f, 500},
                                           {0.76f, 750}, {0.95f, 750}, {0.96f, 1000}};
    for (auto [r, coins] : cases)
        EXPECT_EQ(LevelUp::CoinReward(r), coins) << r;
}

TEST_F(RewardPopups, MissingClothingMakesTheRewardAFreeBoxShownOnThePreviewCharacter) {
    OwnAllClothingBut(4, 2);
    random->value = 0.5f;  // over the 0.15 skin chance
    Menus().ShowLevelUp(2, LevelUp::GrantPrize());
    EXPECT_TRUE(PlayerData::IsEquipmentUnlocked(4, 2)) << "granted before the popup shows";
    Find<LevelUp>()->OnClose();
    Wait(0.6);
    ItemUnlocked* prize = Find<ItemUnlocked>();
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(PlayerData::GetCoinTotal(), 0) << "free";
    EXPECT_TRUE(IsModalUp(Modal::Reward)) << "kept up by the prize popup";
    EXPECT_EQ(prize->title->text, "New eyepiece!");
    wg::Skeleton& skel =
        *prize->chibi->GetGameObject().GetComponent<wg::SkeletonAnimation>()->Skel();
    EXPECT_TRUE(skel.FindSlot("Eq_Eyes")->GetAttachment());
    // The preview wears the prize alone, so these other slots must be empty.
    for (const char* other : {"Eq_Hat", "Eq_Neck", "Eq_Torso", "Eq_FootL"})
        EXPECT_FALSE(skel.FindSlot(other)->GetAttachment()) << other;
    Wait(1.3);
    const wg::TrackEntry* body = prize->chibi->skAnim->State()->GetCurrent(Chibi::kActionTrack);
    ASSERT_NE(body, nullptr);
    // rfind with position 0 can match only at the start, so this is a prefix test and accepts any
    // animation whose name begins with dressUp.
    EXPECT_EQ(body->GetAnimation().Name().rfind("dressUp", 0), 0u);
    EXPECT_EQ(CountOf("REWARD CHEST"), 1);

    // Closing without using leaves what the player wears alone.
    prize->OnClose();
    Wait(0.7);
    EXPECT_FALSE(IsModalUp(Modal::Reward));
    EXPECT_EQ(PlayerData::GetEquipment()[4], -1);
}

TEST_F(RewardPopups, TheUseButtonPutsThePrizeOnAndSkinsTakeTheirDefaultPalette) {
    Menus().OpenMysterySkin();
    ItemUnlocked* prize = Find<ItemUnlocked>();
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->title->text, "New animal!");
    const std::string won = PlayerData::UNLOCKED_SKINS.back();
    prize->btnUnlock->Press();
    EXPECT_EQ(PlayerData::GetCurrentSkinName(), won);
    // Which skin is won is not fixed here, so the expected palette comes from its name: a final F
    // takes 2, anything else 0.
    EXPECT_EQ(PlayerData::GetCurrentSkinColorIndex(), won.back() == 'F' ? 2 : 0);
    EXPECT_FALSE(prize->btnUnlock->GetGameObject().ActiveSelf());
    const std::pair<const char*, int> palettes[] = {{"Bunny_M", 0}, {"Bunny_F", 2}, {"Duck_M", 0}};
    for (auto [skin, palette] : palettes)
        EXPECT_EQ(ItemUnlocked::DefaultPalette(skin), palette);
}

}  // namespace
