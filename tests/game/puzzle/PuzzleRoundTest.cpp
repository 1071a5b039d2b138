// Today's Puzzle played through the real game scene against the real server: the day's word
// on the board, the round sent when its clock runs out and scored by the server as the game
// scored it, the rank on the end panel, Share's text, and a second round as practice.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/platform/Clipboard.h"
#include "game/puzzle/PuzzleResultView.h"
#include "game/puzzle/ShareText.h"
#include "game/puzzle/TodaysPuzzle.h"
#include "game/round/Round.h"
#include "services/gameservices/HttpGameServicesClient.h"
#include "tests/game/round/GameSceneFixture.h"
#include "tests/server/PuzzleRounds.h"
#include "tests/server/ServerFixture.h"
#include "tests/services/gameservices/ClientFixture.h"

namespace {

using wg::services::GameServices;
using G = StaticData::GAMETYPE;

constexpr const char* kStanding = "Canvas/EndContainer/PuzzleStanding/Text";
constexpr const char* kShare = "Canvas/EndContainer/Buttons/Share";

class PuzzleRoundTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        TodaysPuzzle::Reset();
        client = std::make_shared<wg::services::HttpGameServicesClient>(
            wg::services::HttpTransportSettings{server.Url("")});
        GameServices::SetClient(client);
    }
    void TearDown() override {
        TodaysPuzzle::Reset();
        GameServices::SetClient(nullptr);
        GameSceneTest::TearDown();
    }
    // Asks for the day's puzzle and opens the game scene on it, as the level select's button
    // does; the dictionary gets the words the day's word holds.
    void OpenPuzzle() {
        TodaysPuzzle::Refresh();
        ASSERT_TRUE(Until([] { return TodaysPuzzle::State() == TodaysPuzzle::Status::Ready; }));
        inside = wg::server::test::WordsInside(TodaysPuzzle::Puzzle().word);
        for (const auto& word : inside)
            StaticData::WORD_HASH->insert(word);
        TodaysPuzzle::SetPlaying(true);
        StaticData::GAMETYPE_SELECTED = TodaysPuzzle::RoundMode();
        app.LoadScene("game");
        app.StepFrames(2);
        ASSERT_NE(Board(), nullptr);
        ASSERT_EQ(Board()->SelectedWord(), TodaysPuzzle::Puzzle().word);
    }
    // Steps frames of `delta` until `condition` holds, within ten seconds of real time: the
    // server answers in real time, however fast the frames go.
    template <class Condition>
    bool Until(Condition condition, double delta = 1.0 / 60) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            app.StepFrames(1, delta);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool Shown(const char* path) {
        wg::GameObject* object = app.Find(path);
        return object && object->ActiveInHierarchy();
    }

    wg::server::test::TestServer server;
    std::shared_ptr<wg::services::HttpGameServicesClient> client;
    std::vector<std::string> inside;
};

TEST_F(PuzzleRoundTest, TheRoundIsEnteredScoredAsPlayedAndSharedWithoutItsLetters) {
    wg::services::test::SignInAs(*client, "puzzler");
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle());
    EXPECT_EQ(Score()->Type(), G::DailyWord);
    EXPECT_EQ(Score()->GameDuration(), 90);
    ASSERT_GE(inside.size(), 3u);
    app.StepFrames(60);
    Submit(inside[0]);
    app.StepFrames(300);
    Submit(inside[1]);
    Submit(inside[2]);
    const int32_t played = Score()->GameScore();
    ASSERT_GT(played, 0);

    ASSERT_TRUE(Until([&] { return Hud()->EndPanelOpen() && TodaysPuzzle::Result(); }, 0.25));
    EXPECT_EQ(TodaysPuzzle::Result()->score, played) << "the server scored it as the game did";
    ASSERT_TRUE(Until([&] { return ui.LabelText(kStanding).value_or("").starts_with("Rank"); }));
    EXPECT_EQ(ui.LabelText(kStanding), "Rank 1 of 1 - you beat 0% of players");
    EXPECT_FALSE(Shown("Canvas/EndContainer/Buttons/Creator"));
    ASSERT_TRUE(Shown(kShare));
    ASSERT_TRUE(ui.Click(kShare));
    app.StepFrames(30);
    EXPECT_EQ(ui.LabelText(kStanding), "Copied! Paste it anywhere to share");
    const char* root = std::getenv("WG_TEST_TMP");
    const auto folder = std::filesystem::path(root ? root : "/tmp") / "screens";
    std::filesystem::create_directories(folder);
    ui.Screenshot(folder / "puzzle-endpanel.png");
    size_t longest = 0;
    for (int i = 0; i < 3; ++i)
        longest = std::max(longest, inside[i].size());
    EXPECT_EQ(wg::Clipboard::LastCopied(),
              PuzzleShareText(
                  {15, played, 3, Board()->SelectedWordCombos(), static_cast<int32_t>(longest)}));
    EXPECT_EQ(wg::Clipboard::LastCopied().find(inside[0]), std::string::npos);

    // Another round in the scene is practice on the same word: nothing is sent, nothing paid.
    StartNewRound({Board(), Score(), Hud()});
    app.StepFrames(30);
    EXPECT_EQ(Score()->Type(), G::Practice);
    EXPECT_EQ(Board()->SelectedWord(), TodaysPuzzle::Puzzle().word);
    EXPECT_FALSE(TodaysPuzzle::RoundIsScored());
}

TEST_F(PuzzleRoundTest, AGuestPlaysThePuzzleAsPracticeAndIsAskedToSignIn) {
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle());
    EXPECT_EQ(Score()->Type(), G::Practice);
    Submit(inside.at(0));
    Score()->EndRound();
    ASSERT_TRUE(app.StepUntil([&] { return Hud()->EndPanelOpen(); }, 10));
    app.Step();
    EXPECT_EQ(ui.LabelText(kStanding), "Practice: sign in to enter Today's Puzzle");
    EXPECT_FALSE(Shown(kShare));
    EXPECT_FALSE(TodaysPuzzle::Result());
}

}  // namespace
