// The program's first scene with the committed word lists and the real profile: the bar fills
// while the lists load, then "title" opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "game/core/PlayerData.h"
#include "game/core/StaticData.h"
#include "game/scenes/GameScenes.h"
#include "game/startup/LoadingBar.h"
#include "game/startup/MainLoader.h"

namespace {

std::size_t LineCount(const char* resource) {
    std::optional<std::string> text = wg::Resources::LoadText(resource);
    return text ? static_cast<std::size_t>(std::count(text->begin(), text->end(), '\n')) : 0;
}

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

    // The committed lists are sorted and without duplicates: every line is an entry.
    EXPECT_EQ(StaticData::WORD_HASH->size(), LineCount("Text/endWords"));
    EXPECT_EQ(StaticData::START_WORDS().size(), LineCount("Text/startWords"));
    EXPECT_EQ(StaticData::START_WORDS_COMBOS().size(), LineCount("Text/combinations"));
    EXPECT_EQ(StaticData::BLOCKED_WORDS().size(), LineCount("Text/blockedWords"));
    EXPECT_GT(StaticData::WORD_HASH->size(), 50000u);
    EXPECT_TRUE(PlayerData::IS_INITIALIZED);
    // The estimate started the slow fill, which had moved the bar well along, short of its
    // 87 % mark, by the time the loader finished.
    ASSERT_TRUE(widthAtFinish);
    EXPECT_GT(*widthAtFinish, startWidth + 100);
    EXPECT_LE(*widthAtFinish, LoadingBar::slowFillTarget);
    EXPECT_EQ(app.Logs().Errors(), 0u);
}

}  // namespace
