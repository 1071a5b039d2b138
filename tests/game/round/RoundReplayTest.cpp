// The round replay: what the server scores a round by. Its own rules on a table of played
// rounds, then the proof that it is the live game: rounds played through the real game scene,
// word by word at their times, score as the replay scores the same words at the same times.
#include "game/round/RoundReplay.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/round/WordChecker.h"
#include "tests/game/round/GameSceneFixture.h"

namespace {

using G = StaticData::GAMETYPE;
using V = ReplayVerdict;

bool InSmallDictionary(std::string_view word) {
    static const WordSet kWords{"grand", "danger", "range", "anger", "dare", "dear", "read"};
    return kWords.contains(word);
}

struct ReplayCase {
    const char* name;
    G mode;
    std::vector<PlayedWord> played;
    std::vector<std::pair<V, int32_t>> expected;  // per word: verdict, points
};

class RoundReplayRules : public testing::TestWithParam<ReplayCase> {};

TEST_P(RoundReplayRules, ScoresEachWordByTheRoundsRules) {
    const ReplayCase& c = GetParam();
    const RoundReplay replay =
        ReplayRound("garden", ScoreRules::SettingsFor(c.mode), c.played, InSmallDictionary);
    ASSERT_EQ(replay.words.size(), c.expected.size());
    int32_t total = 0;
    for (size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_EQ(replay.words[i].verdict, c.expected[i].first) << c.played[i].word;
        EXPECT_EQ(replay.words[i].points, c.expected[i].second) << c.played[i].word;
        total += c.expected[i].second;
    }
    EXPECT_EQ(replay.total, total);
}

// On "garden". Letter values g 2, a 1, r 1, d 2, e 1, n 1: "dear" is 5 × 1.5 for its length.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundReplayRules,
    testing::Values(
        ReplayCase{"OneOfEachRefusal",
                   G::Normal,
                   {{"dear", 1},
                    {"dear", 2},
                    {"dread", 3},
                    {"garden", 4},
                    {"ga", 5},
                    {"gander", 6},
                    {"GRAND", 7},
                    {"danger", 8}},
                   {{V::Scored, 7},
                    {V::Repeated, 0},
                    {V::NotFromLetters, 0},
                    {V::MatchesStartWord, 0},
                    {V::TooShort, 0},
                    {V::NotAWord, 0},
                    {V::NotFromLetters, 0},
                    {V::Scored, 20}}},
        ReplayCase{"TheClockEndsTheRound",
                   G::Normal,
                   {{"dear", 74.9}, {"read", 75.04}, {"dare", 75.2}},
                   {{V::Scored, 7}, {V::Scored, 7}, {V::AfterTheClock, 0}}},
        // Each word adds three seconds: 18 + 3 + 3 lets a word in at 23.
        ReplayCase{"RapidFireWordsAddTime",
                   G::RapidFire,
                   {{"dear", 10}, {"read", 17}, {"dare", 23}, {"range", 27.5}},
                   {{V::Scored, 11}, {V::Scored, 11}, {V::Scored, 11}, {V::AfterTheClock, 0}}},
        // Combo 1, 2, 3; six seconds of silence lose one level (at five), nine lose two (at
        // five and seven and a half); the counter never goes below one.
        ReplayCase{
            "CombosRiseAndDecay",
            G::Combos,
            {{"dear", 1}, {"read", 2}, {"dare", 3}, {"range", 9}, {"anger", 18.1}, {"grand", 40}},
            {{V::Scored, 7},
             {V::Scored, 9},
             {V::Scored, 11},
             {V::Scored, 18},
             {V::Scored, 15},
             {V::Scored, 14}}}),
    [](const testing::TestParamInfo<ReplayCase>& info) { return info.param.name; });

// The rounds below are played in the real game scene on "garden".
struct LiveRound {
    const char* name;
    G mode;
    std::vector<PlayedWord> plan;  // words with the round-clock second to submit them at
};

class RoundReplayMatchesTheGame : public GameSceneTest,
                                  public testing::WithParamInterface<LiveRound> {
protected:
    // The seconds that have run off the round's clock, as a client reads them.
    double Elapsed() {
        const double added = ScoreRules::SettingsFor(Score()->Type()).addsTimePerWord
                                 ? StaticData::TIMER_ADD * Score()->ScoresSubmitted().size()
                                 : 0;
        return Score()->GameDuration() + added - Score()->GameTimeRemaining();
    }
};

TEST_P(RoundReplayMatchesTheGame, ScoresAsTheLiveRoundDid) {
    const LiveRound& round = GetParam();
    OpenGame(round.mode);
    std::vector<PlayedWord> played;
    for (const PlayedWord& step : round.plan) {
        ASSERT_TRUE(app.StepUntil([&] { return Elapsed() >= step.seconds; }, 120))
            << "the round's clock stopped before " << step.word;
        played.push_back({step.word, Elapsed()});
        Submit(step.word);
        Board()->ResetAllTiles();  // what Clear does: a rejected word leaves its letters
    }
    const RoundReplay replay = ReplayRound("garden", ScoreRules::SettingsFor(round.mode), played,
                                           WordChecker::CheckWordValid);
    std::vector<int32_t> scored;
    for (const ReplayedWord& word : replay.words) {
        if (word.verdict == ReplayVerdict::Scored) scored.push_back(word.points);
    }
    EXPECT_EQ(scored, Score()->ScoresSubmitted());
    EXPECT_EQ(replay.total, Score()->GameScore());
    EXPECT_GT(replay.total, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoundReplayMatchesTheGame,
    testing::Values(
        LiveRound{"DailyWordWithRefusals",
                  G::DailyWord,
                  {{"dear", 2}, {"gad", 3}, {"dear", 4}, {"ga", 5}, {"danger", 30}, {"grand", 88}}},
        LiveRound{"Normal", G::Normal, {{"range", 1}, {"anger", 40}, {"read", 74}}},
        LiveRound{"RapidFireBeyondItsFirstClock",
                  G::RapidFire,
                  {{"dear", 5}, {"read", 10}, {"dare", 15}, {"range", 20}, {"anger", 26}}},
        LiveRound{"CombosThroughTheirDecay",
                  G::Combos,
                  {{"dear", 1},
                   {"read", 2},
                   {"dare", 3.2},
                   {"range", 9.2},
                   {"anger", 18.3},
                   {"grand", 40}}}),
    [](const testing::TestParamInfo<LiveRound>& info) { return info.param.name; });

}  // namespace
