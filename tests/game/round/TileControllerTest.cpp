/*
 * Plays rounds on the tile board and checks what each tap, submit and new game leaves behind. A
 * test scripts or replaces the start words, opens the round, and taps letters from the start row
 * into the end row. Submitting then either rejects the word and leaves its letters lying, or
 * clears the row, with new words scored by the score controller. Board, score and HUD share the
 * static session data, whose pause flag holds the clock when no word can be dealt and is set again
 * when a round ends.
 */
#include <algorithm>

#include "engine/core/Current.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Templates.h"
#include "engine/ui/Label.h"
#include "tests/game/round/RoundFixture.h"

namespace {

using wg::LogLevel;

TEST_F(RoundTest, DealsBothRowsAndOnlyTheNeededPlaceholders) {
    // The deal is scripted before the round opens, because opening it draws the word. Entry 0 is
    // "garden" with 5 combinations, which the next checks rely on.
    ScriptDeal(0);
    StartRound();
    EXPECT_EQ(Board()->SelectedWord(), "garden");
    EXPECT_EQ(Board()->SelectedWordCombos(), 5);
    EXPECT_FALSE(StaticData::IS_PAUSED);
    ASSERT_EQ(Board()->StartTiles().size(), 6u);
    ASSERT_EQ(Board()->EndTiles().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const Tile& start = *Board()->StartTiles()[i];
        EXPECT_TRUE(start.IsStartTile());
        EXPECT_EQ(start.Index(), i);
        EXPECT_EQ(start.GetLook().label, std::string("<uppercase>") + "garden"[i]);
        EXPECT_TRUE(start.Interactable());
        const Tile& end = *Board()->EndTiles()[i];
        EXPECT_FALSE(end.IsStartTile());
        EXPECT_TRUE(end.IsBlank());
        EXPECT_EQ(end.GetLook().backgroundAlpha, 0);
    }
    probe::CheckBoardInvariants(*Board());
    const wg::GameObject* empties = app.Find("Round/Empties");
    EXPECT_EQ(empties->Find("Texture")->ActiveSelf(), true);
    // Runs over the board's full slot count, not the word's length, so that placeholders left on
    // beyond the sixth letter are caught.
    for (int i = 0; i < kSlots; ++i) {
        EXPECT_EQ(empties->Find("Slot" + std::to_string(i))->ActiveSelf(), i < 6) << i;
    }
}

TEST_F(RoundTest, LettersFillTheLeftmostFreeSlotAndGoBack) {
    ScriptDeal(0);
    StartRound();
    Spell("dar");
    EXPECT_EQ(EndRow(), "dar   ");
    // An end tile remembers the start tile its letter came from: g, a, r, d puts the d at index 3.
    // That pairing is how a letter taken back frees the right start tile.
    EXPECT_EQ(Board()->EndTiles()[0]->PairingIndex(), 3);  // the d of garden
    probe::CheckBoardInvariants(*Board());

    Board()->EndTiles()[1]->OnClickTile();  // the a goes back, leaving a gap
    EXPECT_EQ(EndRow(), "d r   ");
    EXPECT_TRUE(Board()->StartTiles()[1]->Interactable());
    EXPECT_FALSE(Board()->StartTiles()[1]->ShowsDisabled());
    probe::CheckBoardInvariants(*Board());

    Spell("e");  // fills the gap
    EXPECT_EQ(EndRow(), "der   ");
    // The last placed slot follows the most recent letter, not the rightmost one: the e went into
    // slot 1 although slot 2 is filled.
    EXPECT_EQ(Board()->LastPlacedSlot(), 1);
    probe::CheckBoardInvariants(*Board());

    // A blank slot's handler changes nothing, even if a tap reached it.
    Board()->OnEndTile(*Board()->EndTiles()[5]);
    EXPECT_EQ(EndRow(), "der   ");
    probe::CheckBoardInvariants(*Board());
}

struct SubmitCase {
    const char* name;
    const char* spelled;
    const char* message;  // nullptr: accepted
    bool lettersStay;
};

class SubmitTest : public RoundTest, public testing::WithParamInterface<SubmitCase> {};

// The text a rejection floats over the board, from a bare template (a label, nothing else);
// empty when none floats.
std::string FloatingRejection(wg::harness::HeadlessApp& app) {
    for (const auto& child : app.Find("Round")->Children()) {
        // Inactive messages are skipped, so one that is no longer showing does not count as a
        // rejection.
        if (child->Name() != "FailMessagePrefab" || !child->ActiveSelf()) continue;
        const auto* label = child->GetComponentInChildren<wg::ui::Label>();
        return label ? label->text : "";
    }
    return "";
}

TEST_P(SubmitTest, RejectionsKeepTheLettersAcceptanceScoresAndResets) {
    const SubmitCase& c = GetParam();
    // The template must be in place before the submit that floats the message. A single label is
    // enough, since its text is all the test reads.
    wg::Templates::Register(HUDController::kFailMessagePrefab, [](wg::GameObject& root) {
        wg::GameObject::Create("Text", &root).AddComponent<wg::ui::Label>();
    });
    ScriptDeal(0);
    StartRound();
    Spell(c.spelled);
    Board()->OnSubmitWord();
    // An accepted word has a null message, which is turned into an empty string here because a
    // std::string cannot be compared with a null pointer.
    EXPECT_EQ(FloatingRejection(app), c.message ? c.message : "");
    if (c.message) {
        EXPECT_TRUE(Board()->SubmittedWords().empty());
        EXPECT_TRUE(Score()->ScoresSubmitted().empty());
    } else {
        EXPECT_EQ(Board()->SubmittedWords(), std::vector<std::string>{c.spelled});
        ASSERT_EQ(Score()->ScoresSubmitted().size(), 1u);
        EXPECT_EQ(Score()->GameScore(), Score()->ScoresSubmitted()[0]);
    }
    // Compares only as many slots as were spelled, since the row is padded with blanks. After
    // "range" is accepted the first five slots are spaces, so the comparison is false and matches
    // lettersStay.
    EXPECT_EQ(EndRow().substr(0, std::string(c.spelled).size()) == c.spelled, c.lettersStay);
    probe::CheckBoardInvariants(*Board());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SubmitTest,
    testing::Values(SubmitCase{"StartWord", "garden", "Cannot Match Start Word!", true},
                    SubmitCase{"TooShort", "ad", "Must Be 3+ Letters Long!", true},
                    SubmitCase{"Invalid", "dgr", "\"DGR\" is Invalid!", true},
                    SubmitCase{"Accepted", "range", nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoundTest, TheSameWordTwiceScoresOnceAndGapsFailTheDictionary) {
    ScriptDeal(0);
    StartRound();
    Spell("dear");
    Board()->OnSubmitWord();
    const int32_t first = Score()->GameScore();
    EXPECT_GT(first, 0);
    Spell("dear");
    Board()->OnSubmitWord();
    EXPECT_EQ(Score()->GameScore(), first);
    EXPECT_EQ(Board()->SubmittedWords().size(), 1u);
    EXPECT_EQ(EndRow(), "      ");  // reset even so

    // d_a: the middle letter taken out leaves an interior space.
    Spell("dra");
    Board()->EndTiles()[1]->OnClickTile();
    Board()->OnSubmitWord();
    EXPECT_EQ(EndRow(), "d a   ");
    EXPECT_EQ(Board()->SubmittedWords().size(), 1u);

    // Nothing placed: nothing happens.
    EXPECT_EQ(Board()->ResetAllTiles(), 2);
    Board()->OnSubmitWord();
    EXPECT_EQ(Board()->SubmittedWords().size(), 1u);
}

TEST_F(RoundTest, NewGamesNeverRepeatTheWordNorGrowTheScene) {
    // With "danger" blocked, three words remain to be dealt, so a draw that ignored the previous
    // word would almost surely repeat one within 200 games.
    StaticData::START_WORDS() = {"garden", "planet", "danger", "grand"};
    StaticData::START_WORDS_COMBOS() = {5, 3, 2, 1};
    StaticData::CreateBlockedWordsDict({"danger"});
    StartRound();
    app.Step();
    const size_t liveAfterFirst = app.GetEngine().ComponentCount();
    std::string previous = Board()->SelectedWord();
    for (int i = 0; i < 200; ++i) {
        // One letter is placed before each new game, so the blank row checked below shows that the
        // reset cleared it rather than that nothing was there.
        Spell(std::string(1, Board()->SelectedWord()[0]));
        Board()->OnResetBoard();
        app.Step();
        const std::string& dealt = Board()->SelectedWord();
        ASSERT_NE(dealt, previous);
        ASSERT_NE(dealt, "danger");
        ASSERT_EQ(EndRow(), std::string(dealt.size(), ' '));
        ASSERT_TRUE(Board()->SubmittedWords().empty());
        previous = dealt;
    }
    // Pooled tiles are reused: at most one word's worth more than the first deal (8 vs 6).
    EXPECT_LE(app.GetEngine().ComponentCount(), liveAfterFirst + 4);
}

TEST_F(RoundTest, NoDealableWordShowsTheNoticeAndHoldsTheClock) {
    StaticData::START_WORDS() = {"averyveryverylongword", "garden"};
    // One count for two words leaves "garden" without a partner, and the only paired word is 21
    // letters long against 10 slots. That makes all three errors appear and leaves nothing to
    // deal.
    StaticData::START_WORDS_COMBOS() = {1};
    StartRound();
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "2 words but only 1 combination counts"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "longer than the board's 10 slots"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "0 dealable start words"));
    EXPECT_FALSE(Board()->HasBoard());
    EXPECT_TRUE(StaticData::IS_PAUSED);
    const float before = Score()->GameTimeRemaining();
    app.StepFrames(120);
    EXPECT_EQ(Score()->GameTimeRemaining(), before);
    Board()->OnSubmitWord();  // the buttons still work and do nothing
    EXPECT_EQ(Board()->ResetAllTiles(), 0);
    Board()->OnResetBoard();
    EXPECT_FALSE(Board()->HasBoard());
}

TEST_F(RoundTest, ANewGameWithNothingToDealKeepsTheClockStanding) {
    StaticData::START_WORDS() = {"averyveryverylongword"};
    StaticData::START_WORDS_COMBOS() = {1};
    StartRound();
    ASSERT_TRUE(StaticData::IS_PAUSED);
    // Taken before the new game is asked for, so that paying out the round that never ran would
    // show as a difference.
    const int32_t coins = PlayerData::GetCoinTotal();
    StartNewRound({Board(), Score(), wg::Current<HUDController>::Get()});
    EXPECT_TRUE(StaticData::IS_PAUSED) << "no round may run over an empty table";
    const float before = Score()->GameTimeRemaining();
    app.StepFrames(120);
    EXPECT_EQ(Score()->GameTimeRemaining(), before);
    EXPECT_EQ(PlayerData::GetCoinTotal(), coins) << "no round ended";
}

TEST_F(RoundTest, RoundEndCreditsTheProfileOnce) {
    ScriptDeal(0);
    StartRound();
    Spell("danger");
    Board()->OnSubmitWord();
    const int32_t score = Score()->GameScore();
    ASSERT_GT(score, 0);
    // The limit only stops the wait from running on forever; its result is not used, so the next
    // line is what proves the round ended.
    app.StepUntil([] { return StaticData::IS_PAUSED; }, 80);
    EXPECT_TRUE(StaticData::IS_PAUSED);
    EXPECT_EQ(Score()->CoinsEarned(), ScoreRules::RoundCoins(score, 5, 1));
    // Comparing the whole total with one round's earnings works only because the profile starts
    // without coins.
    EXPECT_EQ(PlayerData::GetCoinTotal(), Score()->CoinsEarned());
    EXPECT_EQ(PlayerData::GetXPTotal(), ScoreRules::RoundExperience(score, 3, 1));
    // Keeps stepping after the end, because a payout repeated on later frames would raise the
    // total above the round's earnings.
    app.StepFrames(300);
    EXPECT_EQ(PlayerData::GetCoinTotal(), Score()->CoinsEarned());
}

}  // namespace
