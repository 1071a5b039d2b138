/*
 * Drives the menu controller, mostly in the level select, and checks how it arranges what lies
 * over the game: one open menu at a time above a shared dimming layer, popups queued one behind
 * another, and rewards that wait for both the scene and the queue. Requests start sequences that
 * move on only as frames are stepped, so a test makes a request, waits a measured time and then
 * reads alphas, active flags, the current menu or the recorded clips. Many waits fall inside or
 * just beyond a fade, so changing a fade's length can break them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/PlainPrefs.h"
#include "engine/ui/Slider.h"
#include "game/menus/Popup.h"
#include "tests/game/startup/FlowFixture.h"

namespace {

// Starts each test in the level select with the sounds of its opening dropped, so clip counts
// begin at zero.
class Menus : public FlowTest {
protected:
    Menus() {
        Open("levelselect");
        Wait(0.2);
        recorder->ClearPlays();
    }
    // The class's own name hides the inherited Menus(), hence the qualified call behind a short
    // alias.
    MenuController& M() { return FlowTest::Menus(); }
    wg::ui::CanvasGroup& Settings() { return *M().Menu(MenuController::kSettingsMenu); }
    wg::ui::CanvasGroup& Store() { return *M().Menu(MenuController::kStoreMenu); }
    wg::ui::CanvasGroup& Dim() { return *M().blackFade; }
};

// The two fades run back to back: 0.1 s after the request Settings is part way out and Store still
// at 0, by 0.2 s Settings is inactive, and by 0.5 s Store is at 1.
TEST_F(Menus, OpeningTheStoreOverSettingsFadesSettingsOutFirst) {
    M().OnMenuSettings(true);
    Wait(0.5);
    ASSERT_EQ(M().CurOpenMenu(), &Settings());
    EXPECT_FLOAT_EQ(Settings().alpha, 1);
    EXPECT_FLOAT_EQ(Dim().alpha, 1);
    recorder->ClearPlays();

    M().OnMenuStore(true);
    Wait(0.1);
    EXPECT_LT(Settings().alpha, 1);
    EXPECT_FLOAT_EQ(Store().alpha, 0) << "the store waits for settings to go";
    Wait(0.1);
    EXPECT_FALSE(Settings().GetGameObject().ActiveSelf());
    Wait(0.3);
    EXPECT_EQ(M().CurOpenMenu(), &Store());
    EXPECT_FLOAT_EQ(Store().alpha, 1);
    EXPECT_EQ(Clips(), (std::vector<std::string>{"MENU OUT", "MENU IN"}));
}

// A request made during a fade is dropped, not queued: after the opening has finished there is one
// MENU IN and no MENU OUT. The second half does the same to a reopening during a close, which ends
// with nothing open.
TEST_F(Menus, RequestsDuringAFadeAreIgnored) {
    M().OnMenuSettings(true);
    Wait(0.1);
    ASSERT_TRUE(M().IsFading());
    M().OnMenuSettings(false);
    M().OnMenuStore(true);
    Wait(0.5);
    EXPECT_EQ(M().CurOpenMenu(), &Settings());
    EXPECT_EQ(CountOf("MENU IN"), 1);
    EXPECT_EQ(CountOf("MENU OUT"), 0);

    M().OnMenuSettings(false);
    Wait(0.05);
    M().OnMenuSettings(true);
    Wait(0.5);
    EXPECT_EQ(M().CurOpenMenu(), nullptr);
    EXPECT_FALSE(Dim().GetGameObject().ActiveSelf());
}

// A scene change closes the open menu while another is being opened over it: the opening ends
// first, then its menu closes, and no menu is left on screen unaccounted for.
TEST_F(Menus, ASceneChangesCloseDuringAnOpeningWaitsForIt) {
    M().OnMenuStore(true);
    Wait(0.5);
    M().OnMenuSettings(true);  // closes the store first
    // Unlike a menu request, which is dropped during a fade, this sequence waits its turn. One
    // second leaves room for three fades in a row: store out, settings in, settings out.
    M().StartSequence(M().CloseCurrentMenu());
    Wait(1);
    EXPECT_EQ(M().CurOpenMenu(), nullptr);
    EXPECT_FALSE(Settings().GetGameObject().ActiveSelf());
    EXPECT_FALSE(Store().GetGameObject().ActiveSelf());
}

TEST_F(Menus, ClosingAMenuThatIsNotOpenChangesNothing) {
    M().OnMenuStore(true);
    Wait(0.5);
    M().OnMenuSettings(false);
    Wait(0.5);
    EXPECT_EQ(M().CurOpenMenu(), &Store());
    EXPECT_TRUE(Store().GetGameObject().ActiveSelf());
    M().OnMenuSettings(true);  // replaces the store, as opening over an open menu does
    Wait(0.6);
    EXPECT_EQ(M().CurOpenMenu(), &Settings());
    EXPECT_FALSE(Store().GetGameObject().ActiveSelf());
}

TEST_F(Menus, TheDimmingLayerFadesOnlyAsFarAsItHasToGo) {
    // Already fully dark (a popup of another part, say): opening takes no time for it.
    Dim().GetGameObject().SetActive(true);
    Dim().alpha = 1;
    M().OnMenuSettings(true);
    // One frame is enough to tell: a fade restarted from 0 would show a low alpha here.
    app.Step();
    EXPECT_FLOAT_EQ(Dim().alpha, 1);
    Wait(0.5);

    // Hidden while the menu is open: the close starts it from fully dark.
    Dim().GetGameObject().SetActive(false);
    // A stale value on the hidden layer; a close that started from it would be at or below 0.2
    // after one frame, not above 0.9.
    Dim().alpha = 0.2f;
    M().OnMenuSettings(false);
    app.Step();
    EXPECT_GT(Dim().alpha, 0.9f);
    Wait(0.5);
    EXPECT_FLOAT_EQ(Dim().alpha, 0);
    EXPECT_FALSE(Dim().GetGameObject().ActiveSelf());
}

struct FadeCase {
    float from, to, duration;
    int frames;  // at 100 frames per second
    float alpha;
};

class CanvasGroupFade : public Menus, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(CanvasGroupFade, RampsWithSmoothstepAndEndsExactly) {
    const FadeCase c = GetParam();
    wg::ui::CanvasGroup& group = Store();
    // A value outside every fade's range, so the case with 0 frames passes only if starting the
    // sequence writes `from` at once.
    group.alpha = -1;
    auto fade =
        M().StartSequence(MenuController::FadeCanvasGroup(&group, c.from, c.to, c.duration));
    app.StepFrames(c.frames, 0.01);
    EXPECT_NEAR(group.alpha, c.alpha, 1e-5);
    app.StepFrames(100, 0.01);
    EXPECT_FLOAT_EQ(group.alpha, c.to);
    EXPECT_FALSE(fade.IsRunning());
}

// Smoothstep is 3t^2 - 2t^3. Five frames of 0.01 s in a 0.2 s fade give t = 0.25, so 0.1875 -
// 0.03125 = 0.15625 of the way, and from 1 down to 0 that leaves 0.84375. The last row has no
// duration and must be at its target after one frame.
INSTANTIATE_TEST_SUITE_P(Table, CanvasGroupFade,
                         ::testing::Values(FadeCase{0, 1, 0.2f, 0, 0},
                                           FadeCase{0, 1, 0.2f, 10, 0.5f},
                                           FadeCase{1, 0, 0.2f, 5, 0.84375f},
                                           FadeCase{0.4f, 1, 0.2f, 20, 1},
                                           FadeCase{1, 0, 0, 1, 0}));

TEST_F(Menus, TheSettingsMenuShowsItsRoundButtonsOnlyInTheGame) {
    ASSERT_FALSE(M().menuSettingsHiddenBtns.empty());
    auto shown = [&] { return M().menuSettingsHiddenBtns.front()->ActiveSelf(); };
    M().OnMenuSettings(true);
    Wait(0.5);
    EXPECT_FALSE(shown());
    M().OnMenuSettings(false);
    Wait(0.5);

    Controller().LoadGame();
    WaitForChange();
    M().OnMenuSettings(true);
    Wait(0.5);
    EXPECT_TRUE(shown());
}

TEST_F(Menus, SlidersStoreTheirShareOfFullVolumeAndClick) {
    wg::ui::Slider& sound = *M().volumeSoundSlider;
    wg::ui::Slider& music = *M().volumeMusicSlider;
    EXPECT_FLOAT_EQ(sound.Value(), 5) << "full volume shows as the slider's top";
    EXPECT_TRUE(recorder->Plays().empty()) << "setting the start values plays nothing";

    sound.SetValue(0);
    EXPECT_FLOAT_EQ(PlayerData::GetVolume(false), 0);
    EXPECT_FLOAT_EQ(wg::Current<SoundController>::Get()->SFXVolume(), 0);
    // The slider runs to 5 and the stored volume is its share of that: 2.5 / 5 = 0.5. GetVolume
    // takes true for music and false for sound.
    music.SetValue(2.5f);
    EXPECT_FLOAT_EQ(PlayerData::GetVolume(true), 0.5f);
    music.SetValue(5);
    EXPECT_FLOAT_EQ(PlayerData::GetVolume(true), 1);
    EXPECT_EQ(CountOf("BUTTON CLICK 3"), 3);

    // Written to the device when the player is done with the menu.
    M().OnMenuSettings(true);
    Wait(0.5);
    M().OnMenuSettings(false);
    Wait(0.5);
    // A second reader on the same file sees what was written, not what is held in memory; the
    // default of -1 tells a missing key from a stored 0.
    wg::PlainPrefs reread(wg::PlainPrefs::Settings().File());
    EXPECT_FLOAT_EQ(reread.GetFloat("SoundVolume", -1), 0);
}

// ---- Popups ------------------------------------------------------------------------------

TEST_F(Menus, PopupsShowOneAtATimeInTheOrderTheyCame) {
    Popup* first = M().OnPopupDecision("First", "one");
    Popup* second = M().OnPopupDecision("Second", "two");
    ASSERT_TRUE(first && second);
    // Goes empty when the popup is destroyed, so it is checked after the long wait before the raw
    // pointer is read again.
    wg::Ref<Popup> secondRef = second;
    Wait(0.3);
    EXPECT_FLOAT_EQ(first->cg->alpha, 1);
    EXPECT_TRUE(first->cg->interactable);
    EXPECT_FLOAT_EQ(second->cg->alpha, 0);
    EXPECT_FALSE(second->cg->interactable);
    EXPECT_FALSE(second->cg->blocksRaycasts);

    first->OnDecision(true);
    EXPECT_TRUE(first->DecisionMade());
    Wait(0.05);
    EXPECT_FLOAT_EQ(second->cg->alpha, 0) << "still waiting for the first to leave";
    Wait(0.4);
    ASSERT_TRUE(secondRef);
    EXPECT_FLOAT_EQ(second->cg->alpha, 1);
    EXPECT_EQ(M().PopupQueue().size(), 1u);
    EXPECT_EQ(CountOf("MENU IN"), 2);
}

TEST_F(Menus, ADecisionIsReadableAtThePressAndAnUnansweredCloseNeverDecides) {
    int proceeded = 0;
    M().StartWaitForServerSync([&] { ++proceeded; });
    Wait(0.3);
    auto popup = [&] { return M().GetGameObject().GetComponentInChildren<Popup>(); };
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(popup()->btnContainer->ActiveSelf());
    ASSERT_TRUE(ui.Click("SceneController/MenuCanvas/Menus/PopupPrefab/Panel/Buttons/No"));
    Wait(0.3);
    EXPECT_EQ(proceeded, 0);

    M().StartWaitForServerSync([&] { ++proceeded; });
    Wait(0.3);
    ASSERT_TRUE(ui.Click("SceneController/MenuCanvas/Menus/PopupPrefab/Panel/Buttons/Yes"));
    // No wait before this check: the callback must have run at the press, not after the closing
    // fade.
    EXPECT_EQ(proceeded, 1);
    Wait(0.3);
    EXPECT_EQ(popup(), nullptr) << "gone after its close fade";

    M().StartWaitForServerSync([&] { ++proceeded; });
    Wait(0.3);
    wg::Ref<Popup> unanswered = popup();
    ASSERT_TRUE(ui.Click("SceneController/MenuCanvas/Menus/PopupPrefab/Panel/Close"));
    Wait(0.3);
    EXPECT_FALSE(unanswered);
    EXPECT_EQ(proceeded, 1);
    EXPECT_EQ(CountOf("BUTTON CLICK 4"), 2);
    EXPECT_EQ(CountOf("BUTTON CLICK 2"), 1);
}

TEST_F(Menus, TheTroublePopupHasNoButtonsAndClosesItselfAfterFiveSeconds) {
    M().OnTroubleConnecting();
    Wait(0.3);
    Popup* popup = M().GetGameObject().GetComponentInChildren<Popup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ui.LabelText("SceneController/MenuCanvas/Menus/PopupPrefab/Panel/Ribbon/Title"),
              "Uh Oh!");
    EXPECT_EQ(ui.LabelText("SceneController/MenuCanvas/Menus/PopupPrefab/Panel/Text"),
              "We are having trouble connecting to the servers. Please try again later.");
    EXPECT_FALSE(popup->btnContainer->ActiveSelf());
    // 0.3 + 4.5 = 4.8 s, still inside the five seconds; the next half second takes it to 5.3 s,
    // past the limit and the closing fade.
    Wait(4.5);
    EXPECT_NE(M().GetGameObject().GetComponentInChildren<Popup>(), nullptr);
    Wait(0.5);
    EXPECT_EQ(M().GetGameObject().GetComponentInChildren<Popup>(), nullptr);
    EXPECT_EQ(CountOf("BUTTON CLICK 2"), 1);
    EXPECT_TRUE(M().PopupQueue().empty());
}

TEST_F(Menus, ANoticeClosesByItsCloseControlOrItsOK) {
    for (const char* control : {"Close", "OK"}) {
        M().OnPopupDefault("Sorry!", "Not enough coins.");
        Wait(0.3);
        ASSERT_TRUE(
            ui.Click(std::string("SceneController/MenuCanvas/Menus/PopupPrefab/Panel/") + control))
            << control;
        Wait(0.3);
        EXPECT_EQ(M().GetGameObject().GetComponentInChildren<Popup>(true), nullptr) << control;
    }
}

// The card is as tall as its message needs: a short notice is compact, a long text gets a
// taller card and keeps its full font size.
TEST_F(Menus, APopupsCardFitsItsMessageAtFullSize) {
    // Shows one notice, copies its card height and font size, and closes it again so the next call
    // finds its own popup at the front. ASSERT macros need a function returning void, so a missing
    // popup is handled by EXPECT and an early return of zeros.
    const auto cardFor = [&](const std::string& body) {
        M().OnPopupDefault("Title", body);
        Wait(0.3);
        Popup* popup = M().FrontPopup();
        EXPECT_NE(popup, nullptr);
        if (!popup) return std::pair<float, float>{};
        const std::pair<float, float> seen{popup->card->GetTransform().rect.height,
                                           popup->text->LayoutResult().fontSize};
        popup->ClosePopup();
        Wait(0.3);
        return seen;
    };
    std::string longBody;
    for (int i = 0; i < 6; ++i)
        longBody += "a hollow device made of metal that makes a ringing sound; ";
    const auto [shortCard, shortFont] = cardFor("Not enough coins.");
    const auto [longCard, longFont] = cardFor(longBody);
    EXPECT_LT(shortCard, 700);
    EXPECT_GT(longCard, 1000);
    EXPECT_FLOAT_EQ(longFont, shortFont) << "a long message is not shrunk into a fixed card";
}

// ---- Daily reward ------------------------------------------------------------------------

TEST_F(Menus, ADailyRewardOfNothingShowsNothing) {
    // Zero and negative counts alike are turned away; the scene and the empty queue would let a
    // real reward show here.
    M().StartDailyReward(0);
    M().StartDailyReward(-3);
    Wait(1);
    EXPECT_FALSE(IsModalUp(Modal::Reward));
    EXPECT_EQ(app.Find("DailyRewardPrefab"), nullptr);
}

TEST_F(Menus, ADailyRewardGrantedInTheTitleWaitsForTheLevelSelectAndAnEmptyQueue) {
    Controller().LoadPreviousScene();
    WaitForChange();
    ASSERT_EQ(Scene(), "title");
    M().StartDailyReward(3);
    Wait(1);
    EXPECT_EQ(app.Find("DailyRewardPrefab"), nullptr);

    // Opened in the title and carried into the level select, so that the scene condition is met
    // while the queue still holds the reward back.
    M().OnPopupDefault("Hello", "A popup in the way");
    Controller().LoadNextScene();
    app.StepUntil([&] { return Scene() == "levelselect"; });
    Wait(0.5);
    EXPECT_EQ(app.Find("DailyRewardPrefab"), nullptr) << "a popup is still queued";
    ASSERT_TRUE(ui.Click("SceneController/MenuCanvas/Menus/PopupPrefab/Panel/Close"));
    Wait(0.3);
    EXPECT_NE(app.Find("DailyRewardPrefab"), nullptr);
    EXPECT_TRUE(IsModalUp(Modal::Reward));
}

}  // namespace

namespace {

TEST_F(Menus, ALevelUpOpensTheLevelUpPopupOnceForSeveralLevels) {
    // The stored experience is written directly, so the level has to be recalculated from it
    // before the gain is added.
    Prefs::SetEncryptedInt(PlayerData::XP_KEY, 90);
    PlayerData::CalculateXPLevel();
    PlayerData::AddXP(210);  // 300: levels 2 and 3 at once, announced once
    app.Step();
    EXPECT_EQ(ui.LabelText("LevelUpPrefab/Canvas/Panel/Star/Level"), "2") << "from 2, to 3";
    EXPECT_TRUE(IsModalUp(Modal::Reward));
    EXPECT_TRUE(M().PopupQueue().empty());
}

}  // namespace
