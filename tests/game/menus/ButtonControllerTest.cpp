/*
 * Calls the menu button handlers directly on the scene's ButtonController and checks what follows
 * from each. A test opens a scene, lets it settle, calls a handler and then looks at the recorded
 * clips, the profile, the scene reached or the log. Scene changes take time, so tests either wait
 * for the change to finish or ask the flow controller whether one has begun.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/menus/ButtonController.h"
#include "tests/game/startup/FlowFixture.h"

namespace {

class Buttons : public FlowTest {
protected:
    // Looked up on every call, so it can be used again after a change of scene. The open scene
    // must have an object named Buttons with the component on it, as neither step is checked for
    // null.
    ButtonController& B() { return *app.Find("Buttons")->GetComponent<ButtonController>(); }
};

struct ClickCase {
    const char* name;
    std::function<void(ButtonController&)> press;
    const char* click;
};

class ButtonClicks : public Buttons, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClicks, EachHandlerPlaysItsClickFirst) {
    Open("levelselect");
    Wait(0.2);
    // Drops whatever played while the scene opened, so the first clip recorded is the handler's
    // own.
    recorder->ClearPlays();
    GetParam().press(B());
    // Stops here if nothing played, because calling front on an empty list is undefined. Clips
    // after the first are left unchecked.
    ASSERT_FALSE(Clips().empty());
    EXPECT_EQ(Clips().front(), GetParam().click);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, ButtonClicks,
    ::testing::Values(
        ClickCase{"Forward", [](ButtonController& b) { b.OnGoForward(); }, "BUTTON CLICK 4"},
        ClickCase{"Back", [](ButtonController& b) { b.OnGoBack(); }, "BUTTON CLICK 4"},
        ClickCase{"StartGame", [](ButtonController& b) { b.OnStartGame("Combos"); },
                  "BUTTON CLICK 4"},
        ClickCase{"Quit", [](ButtonController& b) { b.OnQuitGame(); }, "BUTTON CLICK 4"},
        ClickCase{"ToMenu", [](ButtonController& b) { b.OnReturnToMenu(); }, "BUTTON CLICK 4"},
        ClickCase{"Creator", [](ButtonController& b) { b.OnLoadCreatorScene(); }, "BUTTON CLICK 4"},
        ClickCase{"SettingsOpen", [](ButtonController& b) { b.OnMenuSettings(true); },
                  "BUTTON CLICK 3"},
        ClickCase{"SettingsClose", [](ButtonController& b) { b.OnMenuSettings(false); },
                  "BUTTON CLICK 2"},
        ClickCase{"StoreOpen", [](ButtonController& b) { b.OnMenuStore(true); }, "BUTTON CLICK 3"},
        ClickCase{"MysteryBox", [](ButtonController& b) { b.OnBuyMysteryBox(); }, "BUTTON CLICK 3"},
        ClickCase{"Link", [](ButtonController& b) { b.OpenURL("https://example.org"); },
                  "BUTTON CLICK 3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Buttons, SilentHandlersPlayNothing) {
    Open("levelselect");
    Wait(0.2);
    recorder->ClearPlays();
    B().OnReportWord();
    B().OnReturnToLevelSelectNoSound();
    EXPECT_TRUE(Clips().empty());
}

TEST_F(Buttons, PlayAsGuestOpensTheGuestProfileAndMovesOn) {
    Open("title");
    Wait(0.2);
    B().OnPlayAsGuest();
    EXPECT_EQ(PlayerData::ID, PlayerData::BASE_ID);
    EXPECT_TRUE(PlayerData::IS_INITIALIZED);
    WaitForChange();
    EXPECT_EQ(Scene(), "levelselect");
}

TEST_F(Buttons, StartGameSelectsTheNamedMode) {
    Open("levelselect");
    Wait(0.2);
    B().OnStartGame("RapidFire");
    WaitForChange();
    EXPECT_EQ(Scene(), "game");
    EXPECT_EQ(StaticData::GAMETYPE_SELECTED, StaticData::GAMETYPE::RapidFire);
}

TEST_F(Buttons, LeavingTheGameWaitsForAnAdvertOnScreenButOtherScenesLeaveAtOnce) {
    Open("game");
    Wait(0.2);
    // Stands in for an advert on screen: the modal counts as up until the hold is released.
    ModalLayer::Hold advert = HoldModal(Modal::Advert);
    B().OnReturnToLevelSelect();
    WaitForChange();
    EXPECT_EQ(Scene(), "game") << "held while an advert shows";
    advert.Release();
    // A single step is enough, since the held action is tried again as soon as the modal is gone
    // and the player need not press twice.
    app.Step();
    EXPECT_TRUE(Controller().IsChangingScene()) << "goes the frame the advert is gone";
    WaitForChange();
    EXPECT_EQ(Scene(), "levelselect");

    advert = HoldModal(Modal::Advert);  // outside the game there is no advert to wait for
    B().OnReturnToLevelSelect();
    // Checked with no frame stepped since the call, so the change must have begun inside the
    // handler.
    EXPECT_TRUE(Controller().IsChangingScene());
}

TEST_F(Buttons, WithNoAdvertTheActionRunsInTheFrameOfThePress) {
    Open("game");
    Wait(0.2);
    B().OnQuitGame();
    EXPECT_TRUE(Controller().IsChangingScene());
}

TEST_F(Buttons, OnlyWebAddressesAreOpened) {
    Open("levelselect");
    B().OpenURL("file:///etc/passwd");
    EXPECT_TRUE(app.Logs().Contains(wg::LogLevel::Warning, "not a web address"));
    // An empty address is refused like the file link above, which brings the count of warnings to
    // two. The https link below passes that check and gets a different warning.
    B().OpenOurOtherGames();  // no address in this build
    EXPECT_EQ(app.Logs().Count(wg::LogLevel::Warning, "not a web address"), 2u);
    B().OpenURL("https://example.org/games");  // a headless run has no browser
    EXPECT_TRUE(app.Logs().Contains(wg::LogLevel::Warning, "No browser to open the link"));
}

}  // namespace
