// Random taps over the title and the level select, the sign-in button among them, with the
// platform stand-ins refusing, failing the silent attempt or accepting at random and the
// backend now and then down. The input must never stay blocked,
// and nothing may log an error but the uploads that met the backend down.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "tests/game/signin/SignInFixture.h"

namespace {

using signin::CirrusAuth;
using Kind = wg::services::ErrorKind;

class SignInMonkey : public SignInTest, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(SignInMonkey, RandomSignInsNeverLockTheGame) {
    wg::Random::SetSource(std::make_shared<wg::SeededRandom>(GetParam()));
    constexpr Answer kAnswers[] = {Answer::Refuse, Answer::FailSilent, Answer::Accept};
    Open("title");
    Wait(0.3);
    const auto size = app.GetEngine().GetScreenSize();
    int blockedFrames = 0;
    for (int step = 0; step < 1500; ++step) {
        const float roll = wg::Random::Value();
        if (roll < 0.15f) {
            SetAnswer(kAnswers[wg::Random::Range(0, 3)]);
            // A tap where the button is, whatever is on top of it.
            if (auto centre = ui.Center("Canvas/GooglePlaySignIn")) ui.ClickAt(*centre);
        } else if (roll < 0.20f) {
            if (Popup* popup = ShownPopup()) popup->OnDecision(wg::Random::Value() < 0.7f);
        } else if (roll < 0.23f) {
            const char* operations[] = {"Initialise", "LoadValues",     "LoadAllValues",
                                        "ForceSave",  "GetDailyReward", "SetSyncTimestamp"};
            fake->FailNext(operations[wg::Random::Range(0, 6)],
                           FakeGameServices::Error(Kind::Request, "down"));
        } else if (roll < 0.25f) {
            PlayerData::AddCoins(1);
            Prefs::Save();
        } else if (roll < 0.27f && Scene() != "title") {
            Controller().ReturnToLevelSelect();
        } else if (roll < 0.75f) {
            ui.ClickAt({wg::Random::Range(0.0f, static_cast<float>(size.x)),
                        wg::Random::Range(0.0f, static_cast<float>(size.y))});
        } else {
            app.StepFrames(wg::Random::Range(1, 20));
        }
        blockedFrames = CirrusAuth::IsProcessing() ? blockedFrames + 1 : 0;
        ASSERT_LT(blockedFrames, 200) << "input blocked for good at step " << step;
        if (Scene() == "game" || Scene() == "chibicreator") Controller().ReturnToLevelSelect();
    }
    Wait(8);
    EXPECT_FALSE(CirrusAuth::IsProcessing());
    EXPECT_TRUE(wg::ui::EventSystem::Current()->Enabled());
    // The only errors are the uploads that met the backend down.
    for (const auto& line : app.Logs().Lines()) {
        if (line.level == wg::LogLevel::Error) {
            EXPECT_NE(line.text.find("Cloud upload failed: scripted down"), std::string::npos)
                << line.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SignInMonkey, ::testing::Values(1u, 2u, 3u));

}  // namespace
