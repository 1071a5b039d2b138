// The program's first scene with the committed word lists and the real profile: the bar fills
// while the lists load, then "title" opens.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "game/core/PlayerData.h"
#include "game/core/StaticData.h"
#include "game/scenes/GameScenes.h"
#include "game/startup/LoadingBar.h"
#include "game/startup/MainLoader.h"

namespace {

class LoaderSceneTest : public ::testing::Test {
protected:
    LoaderSceneTest() {
        StaticData::ResetSession();
        PlayerData::ResetSession();
        RegisterGameScenes(app.GetEngine());
    }
    ~LoaderSceneTest() override {
        StaticData::ResetSession();
        PlayerData::ResetSession();
    }
    wg::harness::HeadlessApp app;
};

TEST_F(LoaderSceneTest, FillsTheBarWhileTheListsLoadThenOpensTitle) {
    ASSERT_EQ(app.Scenes().NameAt(0), "loader");
    ASSERT_EQ(app.Scenes().NameAt(1), "title");
    app.LoadScene("loader");
    LoadingBar* bar = app.Find("MainLoader")->GetComponent<MainLoader>()->loadingBar.Get();
    ASSERT_NE(bar, nullptr);
    const float startWidth = bar->CurX();

    std::optional<float> widthAtFinish;
    ASSERT_TRUE(app.StepUntil(
        [&] {
            if (StaticData::IS_HASH_SETUP && !widthAtFinish) widthAtFinish = bar->CurX();
            return app.Scenes().ActiveScene().Name() == "title";
        },
        10));

    EXPECT_EQ(StaticData::WORD_HASH->size(), 53797u);
    EXPECT_EQ(StaticData::START_WORDS().size(), 5278u);
    EXPECT_EQ(StaticData::START_WORDS_COMBOS().size(), 5278u);
    EXPECT_EQ(StaticData::BLOCKED_WORDS().size(), 271u);
    EXPECT_TRUE(PlayerData::IS_INITIALIZED);
    // The estimate started the slow fill, which had moved the bar well along, short of its
    // 87 % mark, by the time the loader finished.
    ASSERT_TRUE(widthAtFinish);
    EXPECT_GT(*widthAtFinish, startWidth + 100);
    EXPECT_LE(*widthAtFinish, LoadingBar::slowFillTarget);
    EXPECT_EQ(app.Logs().Errors(), 0u);
}

}  // namespace
