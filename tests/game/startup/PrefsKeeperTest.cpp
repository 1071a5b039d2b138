// The profile's keeper on the real title and level select: the quit moment saves, and a
// profile that cannot be saved is told to the player once, on screen.
#include <unistd.h>

#include "game/core/PlayerData.h"
#include "game/menus/Popup.h"
#include "game/startup/PrefsKeeper.h"
#include "tests/game/startup/FlowFixture.h"

namespace {

namespace fs = std::filesystem;

class PrefsKeeperTest : public FlowTest {
protected:
    // Runs after the base constructor and before a test opens its first scene, so the keeper is
    // there from the title on.
    PrefsKeeperTest() { PrefsKeeper::Install(); }

    Popup* OpenPopup() { return Menus().GetGameObject().GetComponentInChildren<Popup>(true); }
};

TEST_F(PrefsKeeperTest, TheQuitMomentSavesTheProfile) {
    Open("title");
    Prefs::SetEncryptedInt("Coins", 77);
    Prefs::SetString("AppleUserId", "apple-7");  // a device entry beside the profile
    PlayerData::SetVolume(true, 0.5f);           // a setting, in its own file
    app.GetEngine().Quit();
    wg::PlainPrefs::ResetDefault();  // what the next launch reads
    EXPECT_EQ(Prefs::GetEncryptedInt("Coins"), 77);
    EXPECT_EQ(Prefs::GetString("AppleUserId"), "apple-7");
    EXPECT_EQ(PlayerData::GetVolume(true), 0.5f);
}

TEST_F(PrefsKeeperTest, ProgressThatCannotBeSavedIsToldOnceAndPlayGoesOn) {
    Open("title");
    Wait(0.5);
    EXPECT_EQ(OpenPopup(), nullptr) << "nothing to tell while saving works";
    // A folder that bears the name of the save's temporary file, process id included, makes
    // creating that file fail. Unlike withdrawn permissions, this works for a privileged user too.
    fs::create_directories(app.DataFolder() / ("prefs.json.tmp" + std::to_string(::getpid())));
    Prefs::SetEncryptedInt("Coins", 5);
    Prefs::Save();
    Wait(0.5);
    Popup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->text, PrefsKeeper::kNoticeTitle);
    EXPECT_NE(popup->text->text.find(app.DataFolder().string()), std::string::npos)
        << popup->text->text;
    EXPECT_NE(popup->text->text.find("cannot create a file"), std::string::npos);
    EXPECT_TRUE(app.Logs().Contains(wg::LogLevel::Error, "Progress cannot be saved"));

    ASSERT_TRUE(ui.Click("SceneController/MenuCanvas/Menus/PopupPrefab/Panel/Close"));
    Wait(0.5);
    // The folder is still in the way, so this save fails like the first. The notice was closed
    // before it, so a popup found at the end could only be a second one.
    Prefs::SetEncryptedInt("Coins", 6);
    Prefs::Save();
    Controller().LoadNextScene();
    WaitForChange();
    EXPECT_EQ(Scene(), "levelselect") << "play goes on";
    EXPECT_EQ(OpenPopup(), nullptr) << "told once";
}

}  // namespace
