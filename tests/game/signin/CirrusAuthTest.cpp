// Signing in from the title through the Google Play Games stand-in: input blocked while it
// works, the first sync, the popups of each failure, playing on and the retries on entering
// the level select, the daily reward, and the snapshot at quit.
#include <gtest/gtest.h>

#include "engine/core/Paths.h"
#include "engine/core/PlainPrefs.h"
#include "engine/ui/Label.h"
#include "game/persistence/AccountSyncState.h"
#include "game/persistence/Serialization.h"
#include "game/progression/DailyReward.h"
#include "game/signin/SSOLoginUI.h"
#include "game/startup/Loader.h"
#include "tests/game/signin/SignInFixture.h"

namespace {

using signin::CirrusAuth;
using wg::LogLevel;
using Kind = wg::services::ErrorKind;
using Answer = wg::services::SignInBehaviour::Answer;

// False both when the spinner is inactive and when the scene has no such object. The object is
// looked up on every call, so no pointer outlives a scene change.
bool SpinnerShown(wg::harness::HeadlessApp& app) {
    wg::GameObject* spinner = app.Find("Canvas/GooglePlaySignIn/Spinner");
    return spinner && spinner->ActiveSelf();
}

TEST_F(SignInTest, SignsInSyncsAndEntersWithTheCloudProfile) {
    Open("title");
    EXPECT_FALSE(SpinnerShown(app));
    EXPECT_FALSE(app.Find("Canvas/AppleSignIn")->ActiveSelf());
    // The checks up to the first Step must stay ahead of it: input is blocked within the press
    // itself, while the spinner is looked at only after a frame has run.
    PressSignIn();
    EXPECT_TRUE(CirrusAuth::IsProcessing());
    EXPECT_TRUE(InputBlocked());
    app.Step();
    EXPECT_TRUE(SpinnerShown(app));

    ASSERT_TRUE(WaitForScene("levelselect"));
    EXPECT_FALSE(CirrusAuth::IsProcessing());
    EXPECT_FALSE(InputBlocked());
    // The account state alone would not prove a sync, so the 500 coins of the cloud profile are
    // checked in the local one as well.
    EXPECT_TRUE(CirrusAuth::IsAuthenticated());
    EXPECT_EQ(PlayerData::GetCoinTotal(), 500);
    EXPECT_EQ(PlayerData::PLAYER_LEVEL, 3);
    const auto& logs = app.Logs();
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Login with Google Play games successful."));
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Using GooglePlay to Authenticate with Cirrus."));
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Authenticated with Cirrus: player-alice"));
    EXPECT_EQ(logs.Errors(), 0u);
    EXPECT_EQ(ShownPopup(), nullptr);
    // The scene change saved the profile: the download does not go back up, nothing is lost.
    EXPECT_EQ(fake->cloud["Coins"], "500");
}

// One answer of the platform and how the sign-in must end. The name becomes the suffix of the
// test's name, so it may hold only letters, digits and underscores; signsIn picks which set of end
// checks runs.
struct ProviderCase {
    const char* name;
    wg::services::SignInBehaviour::Answer answer;
    const char* logLine;
    bool signsIn;
};

class SignInAnswers : public SignInTest, public ::testing::WithParamInterface<ProviderCase> {};

// Runs once per ProviderCase, each time on a fresh fixture. The answer has to be set before the
// press, and the end is judged by scene, popup and log together.
TEST_P(SignInAnswers, EachAnswerOfThePlatformEndsAsItShould) {
    const ProviderCase& c = GetParam();
    SetAnswer(c.answer);
    Open("title");
    PressSignIn();
    app.StepUntil([] { return !CirrusAuth::IsProcessing(); });
    // The end of processing is not yet the end of the visible work; this gives the scene change or
    // the popup time to appear before either is checked.
    Wait(1.5);
    // Only the refusal is logged as a warning. NoCode reports its missing token at Info level and
    // then shares the refusal's "Token is null" warning below.
    EXPECT_TRUE(app.Logs().Contains(c.answer == Answer::Refuse ? LogLevel::Warning : LogLevel::Info,
                                    c.logLine));
    EXPECT_FALSE(InputBlocked());
    EXPECT_FALSE(SpinnerShown(app));
    if (c.signsIn) {
        EXPECT_EQ(Scene(), "levelselect");
        EXPECT_EQ(ShownPopup(), nullptr);
    } else {
        EXPECT_EQ(Scene(), "title");
        EXPECT_TRUE(
            app.Logs().Contains(LogLevel::Warning, "Token is null. Exiting login with failure."));
        EXPECT_EQ(PopupTitle(), "Uh oh!");
        EXPECT_FALSE(CirrusAuth::IsAuthenticated());
    }
}

// FailSilent counts as a success because the failed silent attempt is followed by a manual one.
// Refuse and NoCode both end without a token, by different routes.
INSTANTIATE_TEST_SUITE_P(
    Platform, SignInAnswers,
    ::testing::Values(
        ProviderCase{"accept", Answer::Accept, "Server Side Access Token  found.", true},
        ProviderCase{"failSilent", Answer::FailSilent, "Trying to manually authenticate instead.",
                     true},
        ProviderCase{"refuse", Answer::Refuse,
                     "Login Unsuccessful: Failed to retrieve Google play games authorization code",
                     false},
        ProviderCase{"noCode", Answer::NoCode, "Server Side Access Token not found.", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one player through three stages: a refused sign-in, a retry that fails and a retry that
// works. The coins trace the profile: 7 earned before signing in, 500 in the cloud, 507 at the
// end.
TEST_F(SignInTest, PlayingOnAfterAFailureRetriesQuietlyOnEachLevelSelect) {
    SetAnswer(Answer::Refuse);
    PlayerData::AddCoins(7);  // the start-up profile
    Open("title");
    PressSignIn();
    // Waits for the popup to become interactable, not just to exist, before the decision is sent
    // to it.
    ASSERT_TRUE(app.StepUntil([&] { return ShownPopup() && ShownPopup()->cg->interactable; }));
    ShownPopup()->OnDecision(true);
    ASSERT_TRUE(WaitForScene("levelselect"));
    EXPECT_TRUE(CirrusAuth::PlayingFailedAuthorization());
    EXPECT_EQ(PlayerData::ID, "ap_");
    EXPECT_EQ(PlayerData::GetCoinTotal(), 7);
    Wait(1);

    // A failing retry: no popup, input back.
    const size_t tokensAsked = app.Logs().Count(LogLevel::Warning, "Token is null");
    // Entering the level select is what starts a retry, so going back to it stands for the
    // player's next visit.
    Controller().ReturnToLevelSelect();
    ASSERT_TRUE(WaitForScene("levelselect"));
    Wait(0.5);
    // Exactly one more than before: each visit makes a single attempt, with no loop behind it.
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning, "Token is null"), tokensAsked + 1);
    EXPECT_EQ(ShownPopup(), nullptr);
    EXPECT_FALSE(InputBlocked());

    // A retry that works syncs and goes on to the scene after the level select.
    SetAnswer(Answer::Accept);
    Controller().ReturnToLevelSelect();
    ASSERT_TRUE(WaitForScene("game"));
    EXPECT_FALSE(CirrusAuth::PlayingFailedAuthorization());
    EXPECT_TRUE(CirrusAuth::IsAuthenticated());
    // Coins earned on the start-up profile while the sign-in failed belong to the account:
    // they add to the cloud's, whatever the clocks say.
    EXPECT_EQ(PlayerData::GetCoinTotal(), 507);
    // The merged total is in the local profile first; the wait lets the upload reach the cloud.
    Wait(1);
    EXPECT_EQ(fake->cloud["Coins"], "507");
}

TEST_F(SignInTest, AFirstSyncThatFailsLetsThePlayerPlayOnAndTriesAgainInTheBackground) {
    // The first download fails, and so does the first try after it.
    fake->FailNext("LoadProfile", FakeGameServices::Error(Kind::Request, "timeout"));
    // Failures queue up per operation and each call takes one, so the third download is the first
    // to succeed.
    fake->FailNext("LoadProfile", FakeGameServices::Error(Kind::Request, "timeout"));
    Open("title");
    PressSignIn();
    // Titles are compared exactly: a failed sync says "Uh Oh!", while a sign-in without a token
    // says "Uh oh!".
    ASSERT_TRUE(app.StepUntil([&] { return PopupTitle() == "Uh Oh!"; }));
    // Nobody answers the popup here; the level select opens regardless.
    ASSERT_TRUE(WaitForScene("levelselect"));
    EXPECT_FALSE(InputBlocked());
    PlayerData::AddCoins(9);
    Prefs::Save();
    EXPECT_FALSE(CirrusCloudSave::HasSynced());
    EXPECT_EQ(CallsOf("SaveProfile"), 0u) << "nothing goes up before a download";
    EXPECT_EQ(fake->cloud["Coins"], "500");

    // The save tried again at once and failed too; the next try waits longer, and gets
    // through with no tap of the player's.
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning,
                               "Failed to Get Data from Cloud Save. Using local data."),
              2u);
    ASSERT_GT(CirrusCloudSave::RetryIn(), 2.0) << "a longer wait after the second failure";
    // The wait is read from the save code rather than fixed, so the test keeps working if the
    // delays change; the extra half second leaves room for the download and the upload after it.
    Wait(CirrusCloudSave::RetryIn() + 0.5);
    EXPECT_TRUE(CirrusCloudSave::HasSynced());
    // 500 from the cloud plus the 9 earned while the sync was failing.
    EXPECT_EQ(PlayerData::GetCoinTotal(), 509);
    EXPECT_EQ(fake->cloud["Coins"], "509");
    EXPECT_EQ(Scene(), "levelselect");
    EXPECT_EQ(app.Logs().Errors(), 0u);
}

TEST_F(SignInTest, ServicesThatCannotBeReachedOfferToPlayOn) {
    fake->FailNext("Initialise", FakeGameServices::Error(Kind::Request, "refused"));
    // Two failures, because the fake would let a second attempt succeed once its queue is empty.
    fake->FailNext("Initialise", FakeGameServices::Error(Kind::Request, "refused"));
    Open("title");
    PressSignIn();
    ASSERT_TRUE(app.StepUntil([&] { return ShownPopup() != nullptr; }));
    EXPECT_FALSE(CirrusAuth::IsProcessing());
    EXPECT_FALSE(InputBlocked());
    EXPECT_EQ(PopupTitle(), "Uh oh!");
}

// With Initialise held, the fake stays in its Initialising state, so the press arrives before the
// services are ready and must neither fail nor be dropped.
TEST_F(SignInTest, APressWhileTheServicesStartWaitsForThem) {
    fake->Hold("Initialise");
    Open("title");
    PressSignIn();
    Wait(0.5);
    EXPECT_TRUE(CirrusAuth::IsProcessing());
    // Holding ends first so that later calls answer at once; ReleaseAll then answers only the call
    // already waiting.
    fake->StopHolding("Initialise");
    fake->ReleaseAll();
    ASSERT_TRUE(WaitForScene("levelselect"));
    EXPECT_EQ(PlayerData::GetCoinTotal(), 500);
}

TEST_F(SignInTest, AnExpiredSessionSignsInAgainSilentlyAndTheUploadCarriesOn) {
    Open("title");
    PressSignIn();
    ASSERT_TRUE(WaitForScene("levelselect"));
    // Nothing happens yet: the fake only marks the session, and the next call that needs one
    // fails, signs the player out and reports the expiry. Here that call comes from the save
    // below.
    fake->ExpireSession();
    PlayerData::AddCoins(40);
    Prefs::Save();
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Info,
                                    "Cirrus Authentication has expired. Retrying authentication."));
    ASSERT_TRUE(app.StepUntil([&] { return fake->cloud["Coins"] == "540"; }, 5));
    // One for the player's sign-in and one for the quiet one after the expiry.
    EXPECT_EQ(app.Logs().Count(LogLevel::Info, "Authenticated with Cirrus: "), 2u);
    EXPECT_TRUE(CirrusAuth::IsAuthenticated());
    EXPECT_FALSE(CirrusAuth::PlayingFailedAuthorization());
    EXPECT_EQ(Scene(), "levelselect") << "a quiet sign-in keeps the scene";
    EXPECT_FALSE(InputBlocked());
    EXPECT_EQ(PlayerData::GetCoinTotal(), 540);
}

// The server's answer "3" becomes a reward of 150 coins, so the profile goes from 500 to 650
// without the popup being answered.
TEST_F(SignInTest, TheDaysRewardIsCreditedBeforeItsPopupShowsAndOnlyOnce) {
    fake->dailyReward = "3";
    Open("title");
    PressSignIn();
    ASSERT_TRUE(WaitForScene("levelselect"));
    Wait(0.5);
    wg::GameObject* popup = app.Find("DailyRewardPrefab");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetComponentInChildren<DailyReward>()->coinReward, 150);
    EXPECT_EQ(PlayerData::GetCoinTotal(), 650) << "in the profile while the popup is up";
    ASSERT_TRUE(app.StepUntil([&] { return fake->cloud["Coins"] == "650"; }, 3));

    // Signed in again the same day: nothing more is asked for or paid.
    fake->SignOut();
    app.Step();
    Open("title");
    PressSignIn();
    ASSERT_TRUE(WaitForScene("levelselect"));
    Wait(0.5);
    EXPECT_EQ(app.Find("DailyRewardPrefab"), nullptr);
    // Calls are counted because the coins alone could not show a second request: the fake answers
    // "0" to a new claim on the same day.
    EXPECT_EQ(CallsOf("ClaimDailyReward"), 1u);
    EXPECT_EQ(PlayerData::GetCoinTotal(), 650);
}

TEST_F(SignInTest, QuittingMidUploadLeavesTheQueueInTheSnapshot) {
    Open("title");
    PressSignIn();
    ASSERT_TRUE(WaitForScene("levelselect"));
    // Keeps the upload unanswered, so the 25 new coins are still queued when the program quits:
    // 500 + 25 = 525 in the snapshot.
    fake->Hold("SaveProfile");
    PlayerData::AddCoins(25);
    Prefs::Save();
    ASSERT_EQ(fake->Waiting(), 1u);
    app.GetEngine().Quit();
    const auto snapshot = Serialization::TryRestoreSave();
    ASSERT_TRUE(snapshot);
    ASSERT_NE(snapshot->Find("Coins"), nullptr);
    EXPECT_EQ(*snapshot->Find("Coins"), "525");
    // Answers the held upload with an error; releasing it plainly would make the fake carry the
    // save out.
    fake->FailAll(FakeGameServices::Error(Kind::Request, "gone"));
}

TEST_F(SignInTest, AProviderOfAnUnknownKindIsRefused) {
    // Login hands over a valid-looking token, so the refusal can come only from the type and not
    // from a missing token.
    struct Odd final : signin::ILoginSSO {
        signin::SSOType Type() const override { return signin::SSOType::None; }
        wg::Task<std::optional<std::string>> Login() override {
            return wg::Task<std::optional<std::string>>::FromResult(std::string("token"));
        }
    };
    Open("title");
    CirrusAuth::LoginViaSSO(std::make_shared<Odd>());
    app.Step();
    EXPECT_TRUE(
        app.Logs().Contains(LogLevel::Error, "Incorrect SSOType found! Aborting authentication."));
    EXPECT_FALSE(CirrusAuth::IsProcessing());
    EXPECT_EQ(PopupTitle(), "Uh Oh!");
}

}  // namespace

namespace {

using signin::CirrusAuth;
using wg::LogLevel;

TEST_F(SignInTest, AReturningPlayerIsSignedInAtLaunchWithoutATap) {
    // Has to be set before the title opens, since no press follows to start the sign-in.
    AccountSyncState::SetResumeSignIn(true);
    Open("title");
    EXPECT_FALSE(InputBlocked()) << "a quiet sign-in leaves the title usable";
    ASSERT_TRUE(app.StepUntil([] { return CirrusCloudSave::HasSynced(); }, 5));
    app.Step();
    EXPECT_EQ(Scene(), "title");
    EXPECT_EQ(ShownPopup(), nullptr);
    const wg::ui::Label* label =
        app.Find("Canvas/GooglePlaySignIn")->GetComponentInChildren<wg::ui::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, signin::SSOLoginUI::kSignedInText);
    // Enter presses the button now: it goes on into the game with the account.
    ui.Key({wg::Key::Enter});
    ASSERT_TRUE(WaitForScene("levelselect"));
    EXPECT_EQ(PlayerData::GetCoinTotal(), 500);
}

TEST_F(SignInTest, APressDuringTheQuietSignInAtLaunchMakesItThePlayersAndEnters) {
    AccountSyncState::SetResumeSignIn(true);
    // Catches the quiet sign-in at two points: while it waits for its code, and while the backend
    // is checking that code.
    for (const char* step : {"RequestDevelopmentCode", "SignInWithGooglePlayCode"}) {
        SCOPED_TRACE(step);
        fake->Hold(step);
        Open("title");
        // One waiting call proves the quiet sign-in is stopped at the held step, so the press
        // lands in the middle of it.
        ASSERT_TRUE(app.StepUntil([&] { return fake->Waiting() == 1; }, 3));
        PressSignIn();
        EXPECT_TRUE(InputBlocked());
        fake->StopHolding(step);
        fake->ReleaseAll();
        ASSERT_TRUE(WaitForScene("levelselect"));
        EXPECT_FALSE(InputBlocked());
        EXPECT_EQ(PlayerData::GetCoinTotal(), 500);
        // Signs out so that the next pass begins without a session; the resume flag is set only
        // once, before the loop.
        fake->SignOut();
        app.Step();
    }
}

TEST_F(SignInTest, TheGuestsProgressJoinsTheAccountAtTheFirstSignInAndThePlayerIsTold) {
    PlayerData::StartPlayingGame(true);
    PlayerData::AddCoins(107);
    Prefs::Save();
    // Set after the save, so the 107 coins stay with the guest's profile and the title opens on
    // another one. The sign-in must find them there: 500 + 107 = 607.
    PlayerData::ID = "ap_";  // the next launch opens the start-up profile
    Open("title");
    PressSignIn();
    ASSERT_TRUE(WaitForScene("levelselect"));
    EXPECT_EQ(PopupTitle(), "Progress Added");
    EXPECT_EQ(PlayerData::GetCoinTotal(), 607);
    ASSERT_TRUE(app.StepUntil([&] { return fake->cloud["Coins"] == "607"; }, 3));
}

TEST_F(SignInTest, ASecondCopyOfTheGameNeverSignsIn) {
    wg::PlainPrefs::Default().Save();
    wg::PlainPrefs::ResetDefault();
    // The holder must be opened after the default store is dropped and before it is used again:
    // the next Default() then finds the folder taken and opens read-only.
    wg::PlainPrefs holder(wg::Paths::PersistentDataPath() / "prefs.json",
                          wg::PlainPrefs::Locking::OnePerFolder);
    ASSERT_TRUE(wg::PlainPrefs::Default().ReadOnly());
    Open("title");
    PressSignIn();
    ASSERT_TRUE(WaitForScene("levelselect"));
    EXPECT_FALSE(CirrusAuth::IsAuthenticated());
    // Zero calls shows that the sign-in was never tried, not merely that it failed.
    EXPECT_EQ(CallsOf("SignInWithGooglePlayCode"), 0u);
    EXPECT_EQ(CallsOf("SaveProfile"), 0u);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "another copy of the game holds"));
    // Drops the read-only store so that it is not carried into whatever uses the default next.
    wg::PlainPrefs::ResetDefault();
}

}  // namespace
