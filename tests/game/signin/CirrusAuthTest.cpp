// Signing in from the title through the Google Play Games stand-in: input blocked while it
// works, the first sync, the popups of each failure, playing on and the retries on entering
// the level select, the daily reward, and the snapshot at quit.
#include <gtest/gtest.h>

#include "game/persistence/Serialization.h"
#include "game/progression/DailyReward.h"
#include "game/startup/Loader.h"
#include "tests/game/signin/SignInFixture.h"

namespace {

using Tavlora::SSO::CirrusAuth;
using wg::LogLevel;
using Kind = wg::services::ErrorKind;
using Answer = wg::services::SignInBehaviour::Answer;

bool SpinnerShown(wg::harness::HeadlessApp& app) {
    wg::GameObject* spinner = app.Find("Canvas/GooglePlaySignIn/Spinner");
    // A scene without the spinner object counts as not showing it, so the helper also works after
    // the title has been left.
    return spinner && spinner->ActiveSelf();
}

TEST_F(SignInTest, SignsInSyncsAndEntersWithTheCloudProfile) {
    Open("title");
    EXPECT_FALSE(SpinnerShown(app));
    EXPECT_FALSE(app.Find("Canvas/AppleSignIn")->ActiveSelf());
    PressSignIn();
    // These two are checked before a frame has run: the press itself must start the work and block
    // input, or a second press could slip in. The spinner is given one frame to appear.
    EXPECT_TRUE(CirrusAuth::IsProcessing());
    EXPECT_TRUE(InputBlocked());
    app.Step();
    EXPECT_TRUE(SpinnerShown(app));

    ASSERT_TRUE(WaitForScene("levelselect"));
    EXPECT_FALSE(CirrusAuth::IsProcessing());
    EXPECT_FALSE(InputBlocked());
    EXPECT_TRUE(CirrusAuth::IsAuthenticated());
    // The profile now holds the cloud's values, 500 coins and level 3, which shows that the sync
    // had finished by the time the level select opened.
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

// One answer of the platform, the log line it should leave and whether the player ends up signed
// in. The level of the log line is not stored, as it follows from the answer.
struct ProviderCase {
    const char* name;
    wg::services::SignInBehaviour::Answer answer;
    const char* logLine;
    bool signsIn;
};

class SignInAnswers : public SignInTest, public ::testing::WithParamInterface<ProviderCase> {};

TEST_P(SignInAnswers, EachAnswerOfThePlatformEndsAsItShould) {
    const ProviderCase& c = GetParam();
    SetAnswer(c.answer);
    Open("title");
    PressSignIn();
    app.StepUntil([] { return !CirrusAuth::IsProcessing(); });
    // The end of processing is not yet the end of what the player sees, so the extra time lets the
    // scene change or the popup settle before they are checked.
    Wait(1.5);
    // Of the four answers only Refuse logs its line as a warning; the others log theirs as
    // information, even NoCode, which also fails.
    EXPECT_TRUE(app.Logs().Contains(c.answer == Answer::Refuse ? LogLevel::Warning : LogLevel::Info,
                                    c.logLine));
    EXPECT_FALSE(InputBlocked());
    EXPECT_FALSE(SpinnerShown(app));
    if (c.signsIn) {
        EXPECT_EQ(Scene(), "levelselect");
        EXPECT_EQ(ShownPopup(), nullptr);
    } else {
        // Refuse and NoCode both end without a token and so share one path: stay on the title,
        // show the popup and remain signed out. FailSilent is not among them, since the manual
        // attempt that follows it succeeds.
        EXPECT_EQ(Scene(), "title");
        EXPECT_TRUE(
            app.Logs().Contains(LogLevel::Warning, "Token is null. Exiting login with failure."));
        EXPECT_EQ(PopupTitle(), "Uh oh!");
        EXPECT_FALSE(CirrusAuth::IsAuthenticated());
    }
}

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

TEST_F(SignInTest, PlayingOnAfterAFailureRetriesQuietlyOnEachLevelSelect) {
    SetAnswer(Answer::Refuse);
    PlayerData::AddCoins(7);  // the start-up profile
    Open("title");
    PressSignIn();
    // A popup can be present before it accepts input, so the wait is for its interactable flag.
    // ShownPopup is tested for null first, because the condition also runs on frames without a
    // popup.
    ASSERT_TRUE(app.StepUntil([&] { return ShownPopup() && ShownPopup()->cg->interactable; }));
    ShownPopup()->OnDecision(true);
    ASSERT_TRUE(WaitForScene("levelselect"));
    EXPECT_TRUE(CirrusAuth::PlayingFailedAuthorization());
    // No sync has taken place, so the start-up profile with its own ID and 7 coins is still in
    // use.
    EXPECT_EQ(PlayerData::ID, "ap_");
    EXPECT_EQ(PlayerData::GetCoinTotal(), 7);
    Wait(1);

    // A failing retry: no popup, input back.
    const size_t tokensAsked = app.Logs().Count(LogLevel::Warning, "Token is null");
    Controller().ReturnToLevelSelect();
    ASSERT_TRUE(WaitForScene("levelselect"));
    Wait(0.5);
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning, "Token is null"), tokensAsked + 1);
    EXPECT_EQ(ShownPopup(), nullptr);
    EXPECT_FALSE(InputBlocked());

    // A retry that works syncs and goes on to the scene after the level select.
    SetAnswer(Answer::Accept);
    Controller().ReturnToLevelSelect();
    ASSERT_TRUE(WaitForScene("game"));
    EXPECT_FALSE(CirrusAuth::PlayingFailedAuthorization());
    EXPECT_TRUE(CirrusAuth::IsAuthenticated());
    // The start-up profile's values were written after the cloud's last sync: they win.
    EXPECT_EQ(PlayerData::GetCoinTotal(), 7);
    Wait(1);
    // The upload follows the sync, so after a moment the cloud's 500 coins have been replaced by
    // the local 7.
    EXPECT_EQ(fake->cloud["Coins"], "7");
}

TEST_F(SignInTest, AFirstSyncThatFailsLetsThePlayerPlayOnAndRetryLater) {
    // The first sync fails, and so does the retry on entering the level select.
    fake->FailNext("LoadValues", FakeGameServices::Error(Kind::Request, "timeout"));
    fake->FailNext("LoadValues", FakeGameServices::Error(Kind::Request, "timeout"));
    Open("title");
    PressSignIn();
    // The capital O matters: "Uh Oh!" is the title after a failed sync, while a failed login shows
    // "Uh oh!".
    ASSERT_TRUE(app.StepUntil([&] { return PopupTitle() == "Uh Oh!"; }));
    ASSERT_TRUE(WaitForScene("levelselect"));
    Wait(0.5);
    EXPECT_FALSE(InputBlocked());
    EXPECT_FALSE(CirrusAuth::IsAuthenticated()) << "no upload may run before a sync";
    EXPECT_TRUE(CirrusAuth::PlayingFailedAuthorization());
    // Two warnings and no errors: a failed sync is treated as something the game recovers from.
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning, "First cloud sync failed"), 2u);
    EXPECT_EQ(app.Logs().Errors(), 0u);

    Wait(6);  // the trouble popup closes itself
    Controller().ReturnToLevelSelect();
    ASSERT_TRUE(WaitForScene("game"));
    EXPECT_EQ(PlayerData::GetCoinTotal(), 500);
}

TEST_F(SignInTest, ServicesThatCannotBeReachedOfferToPlayOn) {
    // Two failures are queued so that a second attempt to start the services fails as well and the
    // press cannot succeed.
    fake->FailNext("Initialise", FakeGameServices::Error(Kind::Request, "refused"));
    fake->FailNext("Initialise", FakeGameServices::Error(Kind::Request, "refused"));
    Open("title");
    PressSignIn();
    ASSERT_TRUE(app.StepUntil([&] { return ShownPopup() != nullptr; }));
    EXPECT_FALSE(CirrusAuth::IsProcessing());
    EXPECT_FALSE(InputBlocked());
    EXPECT_EQ(PopupTitle(), "Uh oh!");
}

TEST_F(SignInTest, APressWhileTheServicesStartWaitsForThem) {
    // The hold is set before the scene opens, so the services cannot be ready by the time the
    // button is pressed.
    fake->Hold("Initialise");
    Open("title");
    PressSignIn();
    Wait(0.5);
    EXPECT_TRUE(CirrusAuth::IsProcessing());
    // Holding ends before the waiting call is released, so that later calls of the same kind are
    // not caught again.
    fake->StopHolding("Initialise");
    fake->ReleaseAll();
    ASSERT_TRUE(WaitForScene("levelselect"));
    EXPECT_EQ(PlayerData::GetCoinTotal(), 500);
}

TEST_F(SignInTest, AnExpiredSessionSignsInAgainOnTheNextLevelSelect) {
    Open("title");
    PressSignIn();
    ASSERT_TRUE(WaitForScene("levelselect"));
    // The session ends on the server's side only, and the game learns of it when the save below
    // tries to upload. That is why the expiry message is expected after Prefs::Save and not here.
    fake->ExpireSession();
    PlayerData::AddCoins(40);
    Prefs::Save();
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Info,
                                    "Cirrus Authentication has expired. Retrying authentication."));
    EXPECT_TRUE(CirrusAuth::PlayingFailedAuthorization());
    Controller().ReturnToLevelSelect();
    ASSERT_TRUE(WaitForScene("game"));
    EXPECT_EQ(app.Logs().Count(LogLevel::Info, "Authenticated with Cirrus: "), 2u);
    // The 40 coins added while the session was expired survive the second sync: 500 + 40 = 540,
    // and the same total then reaches the cloud.
    EXPECT_EQ(PlayerData::GetCoinTotal(), 540);
    Wait(1);
    EXPECT_EQ(fake->cloud["Coins"], "540");
}

TEST_F(SignInTest, TheServersDailyRewardShowsOnTheLevelSelect) {
    // Both replies run through a full sign-in within one test, so each pass ends with SignOut to
    // let the next one start signed out. "none" must show no popup, and "3" must show one worth
    // 150 coins.
    for (const char* reply : {"none", "3"}) {
        SCOPED_TRACE(reply);
        fake->dailyReward = reply;
        Open("title");
        PressSignIn();
        ASSERT_TRUE(WaitForScene("levelselect"));
        Wait(0.5);
        wg::GameObject* popup = app.Find("DailyRewardPrefab");
        if (std::string(reply) == "3") {
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->GetComponentInChildren<DailyReward>()->coinReward, 150);
        } else {
            EXPECT_EQ(popup, nullptr);
        }
        fake->SignOut();
    }
}

TEST_F(SignInTest, QuittingMidUploadLeavesTheQueueInTheSnapshot) {
    Open("title");
    PressSignIn();
    ASSERT_TRUE(WaitForScene("levelselect"));
    // The hold is set only after the first sync, so what it catches is the upload of the 25 new
    // coins. One waiting call confirms that the game quits with that upload unanswered.
    fake->Hold("ForceSave");
    PlayerData::AddCoins(25);
    Prefs::Save();
    ASSERT_EQ(fake->Waiting(), 1u);
    app.GetEngine().Quit();
    const auto snapshot = Serialization::TryRestoreSave();
    ASSERT_TRUE(snapshot);
    ASSERT_NE(snapshot->Find("Coins"), nullptr);
    // The snapshot must hold 500 + 25 = 525, since the cloud has not confirmed the new value and
    // it would otherwise be lost with the process.
    EXPECT_EQ(*snapshot->Find("Coins"), "525");
    // The held upload is answered with a failure so that no call is left waiting when the test
    // ends.
    fake->FailAll(FakeGameServices::Error(Kind::Request, "gone"));
}

TEST_F(SignInTest, AProviderOfAnUnknownKindIsRefused) {
    // This provider hands over a token at once, so its kind, None, is the only reason left for the
    // refusal. The token alone must not be enough to go on.
    struct Odd final : Tavlora::SSO::ILoginSSO {
        Tavlora::SSO::SSOType Type() const override { return Tavlora::SSO::SSOType::None; }
        wg::Task<std::optional<std::string>> Login() override {
            return wg::Task<std::optional<std::string>>::FromResult(std::string("token"));
        }
    };
    Open("title");
    CirrusAuth::LoginViaSSO(std::make_shared<Odd>());
    app.Step();
    EXPECT_TRUE(
        app.Logs().Contains(LogLevel::Error, "Incorrect SSOType found! Aborting authentication."));
    // The refusal has to end the processing state too, or the sign-in would appear to be running
    // for good.
    EXPECT_FALSE(CirrusAuth::IsProcessing());
    EXPECT_EQ(PopupTitle(), "Uh Oh!");
}

}  // namespace
