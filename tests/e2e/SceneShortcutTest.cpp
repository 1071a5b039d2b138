// Opening one of the game's scenes by name (wordgame --scene): it comes up as a player reaches
// it, after the loader and the title, with the word lists and the profile in place.
#include "game/startup/SceneShortcut.h"

#include <gtest/gtest.h>

#include "engine/core/Current.h"
#include "engine/core/PlainPrefs.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "game/characters/SkinSettings.h"
#include "game/core/PlayerData.h"
#include "game/core/StaticData.h"
#include "game/round/TileController.h"
#include "game/scenes/GameScenes.h"
#include "game/startup/SceneController.h"

namespace {

// The parameter is the name of the scene to open.
class SceneShortcut : public ::testing::TestWithParam<const char*> {
protected:
    // These statics outlive a test, so each scene starts from a clean session. No scene is loaded
    // here; the test body does that through the shortcut.
    void SetUp() override {
        StaticData::ResetSession();
        PlayerData::IS_INITIALIZED = false;
        SkinSettings::ResetForTests();
        RegisterGameScenes(app.GetEngine());
    }
    void TearDown() override { wg::PlainPrefs::ResetDefault(); }

    wg::harness::HeadlessApp app;
};

TEST_P(SceneShortcut, AGameSceneOpensAfterTheLoaderAsAGuest) {
    const std::string scene = GetParam();
    ASSERT_TRUE(OpensThroughLoader(scene));
    OpenThroughLoader(app.GetEngine(), scene);
    ASSERT_TRUE(app.StepUntil(
        [&] {
            // The name alone is not enough: the scene's controller must exist, checked before it
            // is used, and its scene change must have finished.
            return app.Scenes().ActiveScene().Name() == scene &&
                   wg::Current<SceneController>::Get() &&
                   !wg::Current<SceneController>::Get()->IsChangingScene();
        },
        30));
    EXPECT_TRUE(StaticData::IS_HASH_SETUP);
    EXPECT_TRUE(SkinSettings::isEstablished) << "the store's skin draw has skins to pick";
    // The base ID is what marks the player as a guest.
    EXPECT_EQ(PlayerData::ID, PlayerData::BASE_ID);
    if (scene == "game") {
        // Stops the test on null, since the next line uses the board.
        ASSERT_NE(wg::Current<TileController>::Get(), nullptr);
        EXPECT_TRUE(wg::Current<TileController>::Get()->HasBoard()) << "a start word is dealt";
    }
    // Half a second more, so a late move to another scene would be caught.
    app.StepFrames(30);
    EXPECT_EQ(app.Scenes().ActiveScene().Name(), scene) << "it stays there";
    EXPECT_EQ(app.Logs().Count(wg::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneShortcut,
                         ::testing::Values("levelselect", "game", "chibicreator"));

// A suite name of its own, because GoogleTest does not let a plain TEST share a suite with a
// fixture class.
TEST(SceneShortcutNames, ScenesThatNeedNoDataOpenDirectly) {
    EXPECT_FALSE(OpensThroughLoader("showcase"));
    EXPECT_FALSE(OpensThroughLoader("loader"));
    EXPECT_FALSE(OpensThroughLoader("title"));
}

}  // namespace
