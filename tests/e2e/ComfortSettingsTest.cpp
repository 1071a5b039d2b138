// The text size and reduced motion as a player meets them: rows of the settings menu that show
// the value and step it on a tap, kept in the profile under their own keys, merged with a cloud
// copy as choices, and reduced motion in force from the next frame.
#include "engine/core/Motion.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "game/core/PlayerComfort.h"
#include "game/core/Prefs.h"
#include "tests/e2e/RoundWorld.h"

namespace {

class ComfortSettingsTest : public RoundWorld {
protected:
    void TearDown() override {
        wg::Motion::SetReduced(false);
        wg::ui::Label::TEXT_SCALE = 1;
        RoundWorld::TearDown();
    }
    const std::string row = "SceneController/MenuCanvas/Menus/Settings/Panel/";
};

TEST_F(ComfortSettingsTest, TheSettingsRowsStepTheTextSizeAndMotionAndTheProfileKeepsThem) {
    ASSERT_TRUE(app.StepUntil([&] { return app.Scenes().ActiveScene().Name() == "title"; }, 20));
    ASSERT_TRUE(ui.Click("Canvas/PlayAsGuest"));
    ASSERT_TRUE(
        app.StepUntil([&] { return app.Scenes().ActiveScene().Name() == "levelselect"; }, 20));
    app.StepFrames(30);
    ASSERT_TRUE(ui.Click("Canvas/Settings"));
    app.StepFrames(40);
    EXPECT_EQ(ui.LabelText(row + "TextSize/Label"), "Text Size: 100%");
    EXPECT_EQ(ui.LabelText(row + "ReducedMotion/Label"), "Reduced Motion: Off");

    for (const char* shown :
         {"Text Size: 125%", "Text Size: 150%", "Text Size: 100%", "Text Size: 125%"}) {
        ASSERT_TRUE(ui.Click(row + "TextSize"));
        EXPECT_EQ(ui.LabelText(row + "TextSize/Label"), shown);
    }
    EXPECT_EQ(Prefs::GetEncryptedInt(PlayerData::TEXT_SIZE_KEY), 125);

    EXPECT_FALSE(wg::Motion::Reduced());
    ASSERT_TRUE(ui.Click(row + "ReducedMotion"));
    app.Step();
    EXPECT_EQ(ui.LabelText(row + "ReducedMotion/Label"), "Reduced Motion: On");
    EXPECT_EQ(Prefs::GetEncryptedInt(PlayerData::REDUCED_MOTION_KEY), 1);
    EXPECT_TRUE(wg::Motion::Reduced());

    // A profile merged from the cloud is read again; a damaged value reads as the default size.
    Prefs::SetEncryptedInt(PlayerData::TEXT_SIZE_KEY, 137);
    PlayerData::ReloadOpenProfile();
    EXPECT_EQ(PlayerComfort::TextSizePercent(), 100);
    EXPECT_EQ(ErrorLines(), "");
}

// Until the player chooses, reduced motion follows the desktop; the player's choice wins after.
TEST_F(ComfortSettingsTest, ReducedMotionFollowsTheDesktopUntilThePlayerChooses) {
    PlayerComfort::SetDesktopPrefersReducedMotion(true);
    EXPECT_TRUE(PlayerComfort::ReducedMotion());
    PlayerComfort::SetReducedMotion(false);
    EXPECT_FALSE(PlayerComfort::ReducedMotion());
    PlayerComfort::SetDesktopPrefersReducedMotion(false);
}

TEST(ComfortMergeRules, BothSettingsMergeAsChoices) {
    for (const char* key : {PlayerData::TEXT_SIZE_KEY, PlayerData::REDUCED_MOTION_KEY}) {
        const auto& rules = PlayerData::MERGE_RULES;
        const auto it = std::find_if(std::begin(rules), std::end(rules),
                                     [&](const auto& r) { return r.key == key; });
        ASSERT_NE(it, std::end(rules)) << key;
        EXPECT_EQ(it->rule, MergeRule::Choice) << key;
    }
}

}  // namespace
