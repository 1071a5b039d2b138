// Today's Puzzle on the level select against the real server: the button with the day's number
// and the tick once entered, the leaderboard menu with the player's row, and, with no server to
// reach, the offer of Practice. Screenshots at the phone sizes go to the test folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "game/menus/Popup.h"
#include "game/puzzle/LeaderboardView.h"
#include "game/puzzle/PuzzleButton.h"
#include "game/puzzle/TodaysPuzzle.h"
#include "services/gameservices/HttpGameServicesClient.h"
#include "tests/game/startup/FlowFixture.h"
#include "tests/server/PuzzleRounds.h"
#include "tests/server/ServerFixture.h"
#include "tests/services/gameservices/ClientFixture.h"

namespace {

using wg::services::GameServices;
using wg::services::HttpGameServicesClient;
using wg::services::HttpTransportSettings;

// Plays the client side of Today's Puzzle twice: once against a test server already holding four
// entries, once against an address that cannot answer. The state sits in the static TodaysPuzzle
// and in the client registered with GameServices, so each test connects before it opens the level
// select, and the fixture clears both afterwards. Replies take real time, so the tests wait for
// them with Until, and use Wait for menus to settle.
constexpr const char* kButtonText = "Canvas/TodaysPuzzle/Label";
constexpr const char* kBoard = "SceneController/MenuCanvas/Menus/Leaderboard/Panel";

class PuzzleScreens : public FlowTest {
protected:
    // TodaysPuzzle is static and outlives a test, so it is reset on both sides: an entry or an
    // offline state left behind would change what the button shows next.
    PuzzleScreens() { TodaysPuzzle::Reset(); }
    ~PuzzleScreens() override {
        TodaysPuzzle::Reset();
        // A server local to the test body is already destroyed by now, so the client that points
        // at it must not stay registered.
        GameServices::SetClient(nullptr);
    }
    // Shares the client with GameServices and returns it, so a test can sign in on the same one.
    // The 3000 ms setting fits well inside the ten seconds Until allows.
    std::shared_ptr<HttpGameServicesClient> Connect(const std::string& url) {
        auto client = std::make_shared<HttpGameServicesClient>(
            HttpTransportSettings{url, std::chrono::milliseconds(3000), 2});
        GameServices::SetClient(client);
        return client;
    }
    // Steps frames until `condition` holds, within ten seconds of real time.
    template <class Condition>
    bool Until(Condition condition) {
        // The condition is tested before the clock, so one that already holds returns true without
        // stepping a frame. The short sleep gives a reply time to arrive instead of spinning
        // through frames.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            app.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The fallback makes a missing label fail a comparison with readable text instead of
    // dereferencing an empty optional.
    std::string Text(const std::string& path) { return ui.LabelText(path).value_or("<none>"); }
    void Shot(const std::string& name) {
        const char* root = std::getenv("WG_TEST_TMP");
        auto dir = std::filesystem::path(root ? root : "/tmp") / "screens";
        std::filesystem::create_directories(dir);
        // Each name gives two pictures, such as puzzle-offline-540.png and
        // puzzle-offline-1080.png. The size is not put back, so the steps after a shot go on at
        // 1080 by 1920.
        for (wg::ScreenSize size : {wg::ScreenSize{540, 960}, wg::ScreenSize{1080, 1920}}) {
            app.Platform().SetSize(size);
            Wait(0.2);
            EXPECT_TRUE(ui.Screenshot(dir / (name + "-" + std::to_string(size.x) + ".png")));
        }
    }
};

TEST_F(PuzzleScreens, TheButtonTicksOnceEnteredAndTheBoardHighlightsThePlayer) {
    wg::server::test::TestServer server;
    // Others have played today's puzzle already.
    const std::string word = [&] {
        auto today = server.Get("/v1/puzzle/today");
        return today.body.value("word", "");
    }();
    const auto inside = wg::server::test::WordsInside(word);
    // The last player below uses inside[0] to inside[3], so fewer than four words would read past
    // the end.
    ASSERT_GE(inside.size(), 4u);
    const char* names[] = {"Word Nerd", "Tile Tamer", "Anagrammar", "Lexi"};
    for (int i = 0; i < 4; ++i) {
        auto other = server.SignIn("other" + std::to_string(i));
        server.Post("/v1/puzzle/name", {{"displayName", names[i]}}, other.token);
        std::vector<PlayedWord> round;
        // Player i enters i + 1 words, each round holding the previous player's words and one
        // more: Word Nerd has one, Lexi all four. That is why Row0 must be Lexi.
        for (int w = 0; w <= i; ++w)
            round.push_back({inside[w], 5.0 + w});
        server.Post("/v1/puzzle/15/entry", wg::server::test::Entry("r", round), other.token);
    }
    auto client = Connect(server.Url(""));
    wg::services::test::SignInAs(*client, "me");

    Open("levelselect");
    // The number can only come from the server's reply, so the tick is checked after it has
    // arrived. The entries above are posted to puzzle 15 as well.
    ASSERT_TRUE(Until([&] { return Text(kButtonText) == "Today's Puzzle #15"; }));
    EXPECT_FALSE(app.Find("Canvas/TodaysPuzzle/Tick")->ActiveSelf());

    // The player enters a round of two words, as the game scene would send it.
    TodaysPuzzle::BeginRound();
    TodaysPuzzle::OnAcceptedWord(inside[0], 3);
    TodaysPuzzle::OnAcceptedWord(inside[1], 9);
    // BeginRound comes first, then the words, then the send. The result arrives later, and one
    // more frame is stepped after it before the tick is checked.
    TodaysPuzzle::SendRound();
    ASSERT_TRUE(Until([] { return TodaysPuzzle::Result().has_value(); }));
    app.Step();
    EXPECT_TRUE(app.Find("Canvas/TodaysPuzzle/Tick")->ActiveSelf());
    Shot("puzzle-levelselect");

    ASSERT_TRUE(ui.Click("Canvas/Leaderboard"));
    ASSERT_TRUE(
        Until([&] { return Text(std::string(kBoard) + "/Footer").starts_with("You beat"); }));
    Wait(0.6);
    EXPECT_EQ(Text(std::string(kBoard) + "/Heading"), "Today's Puzzle #15");
    EXPECT_EQ(Text(std::string(kBoard) + "/Row0/Name"), "Lexi");
    EXPECT_EQ(Text(std::string(kBoard) + "/Row0/Rank"), "1.");
    int highlighted = 0;
    // The loop includes kRows itself, so it looks at kRows + 1 rows. A row that does not exist or
    // is hidden counts as zero.
    for (size_t i = 0; i <= LeaderboardView::kRows; ++i) {
        auto* you = app.Find(std::string(kBoard) + "/Row" + std::to_string(i) + "/You");
        highlighted += you && you->ActiveInHierarchy() ? 1 : 0;
    }
    EXPECT_EQ(highlighted, 1) << "the player's own row";
    // The percentage is read from the stored result rather than written out, so the footer must
    // agree with the standing the client received for its own entry.
    EXPECT_EQ(Text(std::string(kBoard) + "/Footer"),
              "You beat " + std::to_string(TodaysPuzzle::Result()->standing.beatPercent) +
                  "% of players today");
    Shot("puzzle-leaderboard");

    // The records count the days in a row the puzzle was entered, as the server keeps them.
    ASSERT_TRUE(ui.Click(std::string(kBoard) + "/Close"));
    Wait(0.6);
    ASSERT_TRUE(ui.Click("Canvas/Records"));
    const std::string streak = "SceneController/MenuCanvas/Menus/Records/Panel/PuzzleStreak";
    // This player has entered one puzzle, the round sent above, so the streak is one day.
    ASSERT_TRUE(Until([&] { return Text(streak) == "Today's Puzzle: 1 day in a row"; }));
    Wait(0.6);
    Shot("puzzle-records");
}

TEST_F(PuzzleScreens, WithNoServerTheButtonOffersPractice) {
    Connect("http://127.0.0.1:9");  // the discard port: nothing answers
    Open("levelselect");
    // Waits until the failed connection is known, so that the click meets the offline state and
    // not one still loading.
    ASSERT_TRUE(Until([] { return TodaysPuzzle::State() == TodaysPuzzle::Status::Offline; }));
    ASSERT_TRUE(ui.Click("Canvas/TodaysPuzzle"));
    Popup* popup = nullptr;
    ASSERT_TRUE(Until([&] {
        // Queue entries can be empty, and the last filled one wins. A popup can be queued before
        // its buttons exist, so the wait also asks for btnContainer.
        for (auto& entry : Menus().PopupQueue())
            if (entry) popup = entry->GetComponent<Popup>();
        return popup && popup->btnContainer;
    }));
    Wait(0.6);
    ASSERT_TRUE(popup->title);
    EXPECT_EQ(popup->title->VisibleText(), PuzzleButton::kOfflineTitle);
    Shot("puzzle-offline");
    // Answers through the popup itself rather than a click on its button; "yes" must lead to the
    // game scene in Practice mode.
    popup->OnDecision(true);
    WaitForChange();
    EXPECT_EQ(Scene(), "game");
    EXPECT_EQ(StaticData::GAMETYPE_SELECTED, StaticData::GAMETYPE::Practice);
    EXPECT_FALSE(TodaysPuzzle::Playing()) << "a random word, not the day's";
}

}  // namespace
