/*
 * Tests hints on two levels: a table feeds rows straight to NextHint, and the button tests tap the
 * hint in the real scene. There a tap leads to a question or a notice in a popup, and an accepted
 * hint puts one letter in the row and takes 25 coins. Popups and hints run over several frames, so
 * the helpers step the app until both have finished before a test checks coins or tiles.
 */
#include "game/round/Hint.h"

#include <gtest/gtest.h>

#include "engine/storage/EncryptedPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/menus/MenuController.h"
#include "game/menus/Popup.h"
#include "game/round/HintController.h"
#include "game/round/Round.h"
#include "tests/game/round/GameSceneFixture.h"

namespace {

// The words inside "garden" in the small session's dictionary.
const std::vector<std::string> kGardenWords = {"grand", "danger", "range", "anger",
                                               "dare",  "dear",   "read"};

// `row` has one character per place in the six-letter row, with a space for an empty one. An
// `expected` of nullopt means there is no hint to give.
struct HintCase {
    const char* name;
    const char* row;
    std::vector<std::string> unfound;
    std::optional<HintStep> expected;
};

class NextHintTest : public testing::TestWithParam<HintCase> {};

TEST_P(NextHintTest, LeadsToTheShortestUnfoundWord) {
    const HintCase& c = GetParam();
    const std::optional<HintStep> step = NextHint(c.row, c.unfound);
    ASSERT_EQ(step.has_value(), c.expected.has_value());
    // Both are empty here, as the assertion above found them equal, and reading through an empty
    // optional would be undefined.
    if (!step) return;
    EXPECT_EQ(step->word, c.expected->word);
    EXPECT_EQ(step->clearRowFirst, c.expected->clearRowFirst);
    EXPECT_EQ(step->letter, c.expected->letter);
}

// A row that begins an unfound word is kept even when a shorter word exists: "ra" goes on to
// "range" with 'n', although "dare" has fewer letters. "ed" begins none of them, so the row is
// cleared first and the hint starts "dare" with 'd'. Letter 0 means that the row already spells
// the word and nothing is left to place.
INSTANTIATE_TEST_SUITE_P(
    Rows, NextHintTest,
    testing::Values(
        // Shortest first, then A to Z: "dare" before "dear" and "read".
        HintCase{"EmptyRow", "      ", kGardenWords, HintStep{"dare", false, 'd'}},
        HintCase{"PrefixOfALongerWord", "ra    ", kGardenWords, HintStep{"range", false, 'n'}},
        HintCase{"PrefixOfSeveral", "da    ", kGardenWords, HintStep{"dare", false, 'r'}},
        HintCase{"NotAPrefix", "ed    ", kGardenWords, HintStep{"dare", true, 'd'}},
        HintCase{"LettersWithAGap", "d a   ", kGardenWords, HintStep{"dare", true, 'd'}},
        HintCase{"RowSpellsAnUnfoundWord", "read  ", kGardenWords, HintStep{"read", false, 0}},
        HintCase{"RowSpellsAFoundWord", "dare  ", {"dear", "read"}, HintStep{"dear", true, 'd'}},
        HintCase{"AllWordsFound", "gr    ", {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

class HintButtonTest : public GameSceneTest {
protected:
    void OpenWithCoins(int coins, StaticData::GAMETYPE mode = StaticData::GAMETYPE::Normal) {
        OpenGame(mode);
        // The fresh profile holds no coins, so `coins` is the whole balance.
        PlayerData::AddCoins(coins);
        app.Step();
    }
    // A tap where the button is, whatever stands over it (a popup takes it then).
    void TapHint() {
        const auto centre = ui.Center("Canvas/Round/Board/Hint");
        ASSERT_TRUE(centre.has_value());
        ui.ClickAt(*centre);
    }
    HintController& Hints() {
        return *app.Find("Canvas/Round/Board/Hint")->GetComponent<HintController>();
    }
    Popup* ShownPopup() {
        // Queue entries can be null, so this takes the first one that is set.
        for (const auto& entry : wg::Current<MenuController>::Get()->PopupQueue())
            if (entry) return entry->GetComponent<Popup>();
        return nullptr;
    }
    bool QuestionMentionsPractice() {
        return ShownPopup() && ShownPopup()->text->VisibleText().find("Practice earns no coins") !=
                                   std::string::npos;
    }
    // Waits for the question and answers it, then for the popup to go.
    void Answer(bool yes) {
        ASSERT_TRUE(app.StepUntil([&] { return ShownPopup() != nullptr; }, 2));
        ASSERT_EQ(ShownPopup()->title->VisibleText(), HintController::kQuestionTitle);
        app.StepFrames(30);
        ShownPopup()->OnDecision(yes);
        // Waits for the popup as well as the controller, since a popup still on screen would take
        // the next tap meant for the button.
        ASSERT_TRUE(app.StepUntil([&] { return !Hints().Busy() && !ShownPopup(); }, 3));
    }
    void Settle() {
        ASSERT_TRUE(app.StepUntil([&] { return !Hints().Busy(); }, 3));
    }
    // What a process starting now would read from the device.
    std::int32_t CoinsOnDisk() {
        // Opens a second store on the same file, so a balance held only in memory would not show
        // up here.
        wg::PlainPrefs disk(wg::PlainPrefs::Default().File());
        wg::EncryptedPrefs::Settings settings;
        settings.iterations = 1000;
        return wg::EncryptedPrefs(disk, settings).GetInt(PlayerData::ID + PlayerData::COINS_KEY);
    }
};

TEST_F(HintButtonTest, AskedOncePerRoundPaidOnceAndCountedOnTheEndPanel) {
    OpenWithCoins(100);
    TapHint();
    TapHint();  // a double tap asks once
    app.Step();
    EXPECT_FALSE(QuestionMentionsPractice());
    Answer(true);
    // "dare" is the first of the shortest unfound words, so its 'd' comes first.
    EXPECT_EQ(probe::EndRow(*Board()), "d     ");
    EXPECT_EQ(PlayerData::GetCoinTotal(), 75);
    EXPECT_EQ(CoinsOnDisk(), 75) << "saved with the hint";
    EXPECT_TRUE(Played("TILE CLICK 1") || Played("TILE CLICK 2") || Played("TILE CLICK 3") ||
                Played("TILE CLICK 4"));

    // Later hints in the round go straight to the row; a double tap takes one.
    TapHint();
    // The frame between the taps lets the first hint begin, so the second arrives while that one
    // is still under way.
    app.Step();
    TapHint();
    Settle();
    EXPECT_EQ(ShownPopup(), nullptr);
    EXPECT_EQ(probe::EndRow(*Board()), "da    ");
    // One charge from 75; had both taps counted, the total would be 25.
    EXPECT_EQ(PlayerData::GetCoinTotal(), 50);
    EXPECT_EQ(Score()->HintsUsed(), 2);

    Board()->RoundEnd(false);
    ASSERT_TRUE(app.StepUntil([&] { return Hud()->EndPanelOpen(); }, 5));
    EXPECT_EQ(ui.LabelText("Canvas/EndContainer/Results/HintsUsed"), "Hints used: 2");

    // A new round asks again, and its panel shows no count until a hint is taken.
    StartNewRound({Board(), Score(), Hud()});
    app.StepFrames(40);
    EXPECT_EQ(Score()->HintsUsed(), 0);
    TapHint();
    // Answer fails unless a question appears, so this also proves that the earlier yes did not
    // carry over into the new round.
    Answer(false);
    EXPECT_EQ(PlayerData::GetCoinTotal(), 50);
    Board()->RoundEnd(false);
    ASSERT_TRUE(app.StepUntil([&] { return Hud()->EndPanelOpen(); }, 5));
    EXPECT_EQ(ui.LabelText("Canvas/EndContainer/Results/HintsUsed"), "");
}

// Deciding whether to pay is not the round's time; the clock runs again once the question has
// gone, whichever the answer.
TEST_F(HintButtonTest, TheClockStandsWhileTheQuestionIsUp) {
    OpenWithCoins(100, StaticData::GAMETYPE::Combos);
    // No has to come first: after a yes the round stops asking, and the second pass would wait for
    // a popup that never comes.
    for (bool yes : {false, true}) {
        TapHint();
        ASSERT_TRUE(app.StepUntil([&] { return ShownPopup() != nullptr; }, 2));
        const float asked = Score()->GameTimeRemaining();
        app.StepFrames(300);
        EXPECT_FLOAT_EQ(Score()->GameTimeRemaining(), asked) << "answer " << yes;
        ShownPopup()->OnDecision(yes);
        ASSERT_TRUE(app.StepUntil([&] { return !Hints().Busy() && !ShownPopup(); }, 3));
        app.StepFrames(60);
        // Sixty frames are about a second, so half a second leaves room for frames lost around the
        // popup's closing.
        EXPECT_LT(Score()->GameTimeRemaining(), asked - 0.5f) << "answer " << yes;
    }
}

TEST_F(HintButtonTest, NoAnswerOrTooFewCoinsTakeNothing) {
    // One coin short of the price, so the tap brings the notice instead of the question.
    OpenWithCoins(24);
    TapHint();
    ASSERT_TRUE(app.StepUntil([&] { return ShownPopup() != nullptr; }, 2));
    EXPECT_EQ(ShownPopup()->title->VisibleText(), HintController::kSorryTitle);
    EXPECT_FALSE(ShownPopup()->btnContainer->ActiveSelf()) << "a notice, not a question";
    ShownPopup()->ClosePopup();
    ASSERT_TRUE(app.StepUntil([&] { return !ShownPopup(); }, 2));
    Settle();
    EXPECT_EQ(PlayerData::GetCoinTotal(), 24);
    EXPECT_EQ(probe::EndRow(*Board()), "      ");

    // Exactly 25 now, which is enough: the question appears, and the yes further down brings the
    // total to 0.
    PlayerData::AddCoins(1);
    TapHint();
    Answer(false);
    EXPECT_EQ(PlayerData::GetCoinTotal(), 25);
    EXPECT_EQ(probe::EndRow(*Board()), "      ");
    EXPECT_EQ(Score()->HintsUsed(), 0);
    TapHint();
    Answer(true);  // asked again: the first answer was no
    EXPECT_EQ(PlayerData::GetCoinTotal(), 0);
}

// Practice has no clock and earns nothing, but a hint costs what it costs anywhere.
TEST_F(HintButtonTest, APracticeRoundShufflesAndTakesHintsForCoins) {
    OpenWithCoins(30, StaticData::GAMETYPE::Practice);
    EXPECT_TRUE(Board()->ShuffleStartTiles());
    TapHint();
    app.Step();
    EXPECT_TRUE(QuestionMentionsPractice()) << "the price is said where no coins are earned";
    Answer(true);
    EXPECT_EQ(probe::EndRow(*Board()), "d     ");
    // 30 less the usual 25.
    EXPECT_EQ(PlayerData::GetCoinTotal(), 5);
}

TEST_F(HintButtonTest, NothingLeftToFindTakesNothingAndGreysTheButton) {
    OpenWithCoins(100);
    // Finds all seven words, which leaves NextHint an empty list. Accepted words free their tiles,
    // so no reset is needed between submissions.
    for (const std::string& word : kGardenWords)
        Submit(word);
    TapHint();
    Settle();
    // Gives a popup or a late charge time to appear before the checks that there was none.
    app.StepFrames(30);
    EXPECT_EQ(ShownPopup(), nullptr);
    EXPECT_EQ(PlayerData::GetCoinTotal(), 100);
    EXPECT_FALSE(app.Find("Canvas/Round/Board/Hint")->GetComponent<wg::ui::Button>()->interactable);
}

}  // namespace
