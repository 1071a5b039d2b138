// The real loader on a profile that cannot be read as a file: it reports it, sets it aside
// and opens the title with a fresh profile, instead of waiting on "Loading..." for good.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/PlainPrefs.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "game/core/PlayerData.h"
#include "game/core/StaticData.h"
#include "game/scenes/GameScenes.h"

namespace {

TEST(UnreadableProfile, TheLoaderSetsItAsideAndOpensTheTitle) {
    StaticData::ResetSession();
    PlayerData::ResetSession();
    wg::harness::HeadlessApp app;
    std::filesystem::create_directories(app.DataFolder() / "prefs.json" / "in-the-way");
    RegisterGameScenes(app.GetEngine());
    app.Scenes().LoadScene(0);
    ASSERT_TRUE(app.StepUntil([&] { return app.Scenes().ActiveScene().Name() == "title"; }, 60));
    EXPECT_TRUE(PlayerData::IS_INITIALIZED);
    EXPECT_EQ(PlayerData::GetCurrentSkinName(), "Bunny_F") << "a fresh profile";
    EXPECT_TRUE(app.Logs().Contains(wg::LogLevel::Error, "a folder is in its place"));
    EXPECT_TRUE(std::filesystem::is_regular_file(app.DataFolder() / "prefs.json"))
        << "the fresh profile is saved in its place";
    wg::PlainPrefs::ResetDefault();
    PlayerData::ResetSession();
    StaticData::ResetSession();
}

}  // namespace
