// The round as its views see it: what the scorer publishes for a run of submissions (each
// word's points, the combo's steps, one RoundResult at the end) and what the board says in its
// messages, over the small session's start word "garden".
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "tests/game/round/RoundFixture.h"

namespace {

using G = StaticData::GAMETYPE;
using namespace std::chrono_literals;

// Everything the round published, in order.
struct Heard {
    std::vector<std::pair<std::string, int32_t>> words;
    std::vector<bool> comboSteps;
    std::vector<int32_t> combosLost;
    std::vector<RoundResult> ends;
    std::vector<std::string> messages;
};

class RoundModelTest : public RoundTest {
protected:
    void Listen() {
        ScoreController& score = *Score();
        subscriptions.push_back(score.wordScored.Subscribe(
            [this](const std::string& w, int32_t points) { heard.words.emplace_back(w, points); }));
        subscriptions.push_back(
            score.comboStepped.Subscribe([this](bool up) { heard.comboSteps.push_back(up); }));
        subscriptions.push_back(
            score.combosLost.Subscribe([this](int32_t n) { heard.combosLost.push_back(n); }));
        subscriptions.push_back(
            score.roundEnded.Subscribe([this](const RoundResult& r) { heard.ends.push_back(r); }));
        subscriptions.push_back(Board()->messages.Subscribe(
            [this](const std::string& m) { heard.messages.push_back(m); }));
    }
    void Submit(const std::string& word) {
        Spell(word);
        Board()->OnSubmitWord();
        Board()->ResetAllTiles();  // a rejected word stays in the row
    }

    Heard heard;
    std::vector<Subscription> subscriptions;
};

struct Case {
    const char* name;
    G mode;
    std::vector<std::string> submissions;
    std::vector<std::pair<std::string, int32_t>> scored;
    std::vector<bool> comboSteps;
    std::vector<std::string> messages;
    int32_t coins;
    int32_t experience;
};

// Letter values: d and g 2, the rest of garden's letters 1; a four-letter word counts 1.5 times
// its letters, five letters twice, six 2.5 times.
const Case kCases[] = {
    {"Normal",
     G::Normal,
     {"range", "ad", "garden", "dare", "range", "dear"},
     {{"range", 12}, {"dare", 7}, {"dear", 7}},
     {},
     {"Must Be 3+ Letters Long!", "Cannot Match Start Word!", "Already Submitted!"},
     // 26 points: floor(2 x 5 x 26 x 0.04) + 5 coins, floor(3 x 26 x 0.18 + 1) experience
     15,
     15},
    {"CombosRiseWithEachWord",
     G::Combos,
     {"dare", "dear", "read"},
     {{"dare", 7}, {"dear", 9}, {"read", 11}},  // combo factors 1, 1.25, 1.5
     {true, true, true},
     {},
     9,  // 27 points: floor(2 x 2 x 27 x 0.04) + 5
     7},
    {"RapidFire",
     G::RapidFire,
     {"range", "grand"},
     {{"range", 18}, {"grand", 21}},  // 1.5 times the mode's multiplier
     {},
     {},
     12,  // 39 points: floor(2 x 2.5 x 39 x 0.04) + 5
     11},
    {"NothingFound",
     G::Normal,
     {"dna", "ad"},
     {},
     {},
     {"\"DNA\" is Invalid!", "Must Be 3+ Letters Long!"},
     0,
     0},
    {"PracticeCreditsNothing", G::Practice, {"anger"}, {{"anger", 12}}, {}, {}, 0, 0},
};

class RoundModelTable : public RoundModelTest, public ::testing::WithParamInterface<Case> {};

TEST_P(RoundModelTable, PublishesEachWordAndOneResultAtTheEnd) {
    const Case& c = GetParam();
    ScriptDeal(0);
    StartRound(c.mode);
    ASSERT_EQ(Board()->SelectedWord(), "garden");
    Listen();
    for (const std::string& word : c.submissions)
        Submit(word);
    EXPECT_EQ(heard.words, c.scored);
    EXPECT_EQ(heard.comboSteps, c.comboSteps);
    EXPECT_EQ(heard.messages, c.messages);
    EXPECT_TRUE(heard.ends.empty()) << "nothing ends before the round does";

    const int32_t coinsBefore = PlayerData::GetCoinTotal();
    Score()->EndRound();
    Score()->EndRound();  // a round that stands has nothing more to end
    app.StepFrames(3);
    ASSERT_EQ(heard.ends.size(), 1u);
    const RoundResult& result = heard.ends.front();
    EXPECT_TRUE(StaticData::IS_PAUSED);
    EXPECT_EQ(result.mode, c.mode);
    EXPECT_EQ(result.startWord, "garden");
    std::vector<std::string> found;
    std::vector<int32_t> points;
    int32_t total = 0;
    for (const auto& [word, p] : c.scored) {
        found.push_back(word);
        points.push_back(p);
        total += p;
    }
    EXPECT_EQ(result.found, found);
    EXPECT_EQ(result.points, points);
    EXPECT_EQ(result.score, total);
    EXPECT_EQ(result.coins, c.coins);
    EXPECT_EQ(result.experience, c.experience);
    EXPECT_EQ(result.hintsUsed, 0);
    // garden holds grand, danger, range, anger, dare, dear and read in the small dictionary.
    EXPECT_EQ(result.missed.Count(), 7 - found.size());
    for (const auto* tier : {&result.missed.common, &result.missed.rarer})
        for (const std::string& word : *tier)
            EXPECT_EQ(std::count(found.begin(), found.end(), word), 0) << word;
    EXPECT_EQ(PlayerData::GetCoinTotal() - coinsBefore, c.coins) << "credited once";
}

INSTANTIATE_TEST_SUITE_P(Submissions, RoundModelTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoundModelTest, TheClockEndsTheRoundOnceAndANewRoundStartsAfresh) {
    ScriptDeal(0);
    StartRound(G::RapidFire);
    Listen();
    Submit("dare");
    app.StepFrames(22 * 4, 0.25);  // 18 seconds and the 3 the word bought, and a little more
    ASSERT_EQ(heard.ends.size(), 1u);
    EXPECT_EQ(heard.ends[0].found, std::vector<std::string>{"dare"});
    app.StepFrames(20, 0.25);
    EXPECT_EQ(heard.ends.size(), 1u);

    StartNewRound({Board(), Score(), nullptr});
    EXPECT_TRUE(Score()->FoundWords().empty());
    EXPECT_EQ(Score()->GameScore(), 0);
    EXPECT_EQ(Score()->StartWord(), Board()->SelectedWord());
    EXPECT_FALSE(StaticData::IS_PAUSED);
}

TEST_F(RoundModelTest, TheComboPublishesItsStepsDownAndTheLevelsAnAbsenceCost) {
    auto wall = std::make_shared<wg::ManualClockSource>(wg::SystemTime{} + 1000h);
    const auto previous = wg::Clock::SetSource(wall);
    ScriptDeal(0);
    StartRound(G::Combos);
    Listen();
    for (const char* word : {"dare", "dear", "read", "range", "anger"})
        Submit(word);
    ASSERT_EQ(Score()->NumCombos(), 6);
    app.StepFrames(52, 0.1);  // past the 5-second window: one level down
    EXPECT_EQ(heard.comboSteps.back(), false);
    EXPECT_EQ(Score()->NumCombos(), 5);
    app.GetEngine().NotifyFocusChanged(false);
    wall->Advance(10s);
    app.GetEngine().NotifyFocusChanged(true);
    // About 2.4 seconds of the window were left: 10 seconds away cost three levels.
    EXPECT_EQ(heard.combosLost, std::vector<int32_t>{3});
    EXPECT_EQ(Score()->NumCombos(), 2);
    wg::Clock::SetSource(previous);
}

TEST(SignalTest, ASubscriptionEndsWithItsHolderAndAHandlerMayEndItsOwn) {
    Signal<int> signal;
    std::vector<int> heard;
    auto kept =
        std::make_unique<Subscription>(signal.Subscribe([&](int v) { heard.push_back(v); }));
    Subscription once;
    once = signal.Subscribe([&](int v) {
        heard.push_back(-v);
        once.Reset();  // ends itself while it runs
    });
    signal.Emit(1);
    signal.Emit(2);
    kept.reset();
    signal.Emit(3);
    EXPECT_EQ(heard, (std::vector<int>{1, -1, 2}));
}

}  // namespace
