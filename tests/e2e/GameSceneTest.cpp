#include <algorithm>
#include <filesystem>

#include "engine/core/Scene.h"
#include "game/autoplay/WordFinder.h"
#include "game/menus/MenuController.h"
#include "game/menus/Popup.h"
#include "game/round/GameSelectController.h"
#include "tests/e2e/RoundWorld.h"
#include "tests/support/ScratchFolder.h"

namespace {

std::filesystem::path ShotPath(const char* name) {
    return wg::test::OutputFolder("screens") / name;
}

TEST_F(RoundWorld, ARoundPlaysThroughTheWidgets) {
    OpenGame();
    const std::string start = Board()->SelectedWord();
    const auto words = FindWordsIn(start, *StaticData::WORD_HASH);
    // Two words are needed: the first is submitted, the second stays in the row for Clear to
    // remove.
    ASSERT_GE(words.size(), 2u);

    TapLetters(words[0]);
    // The end row is as long as the start word, with blanks in unused places, so only its front is
    // compared. A three-letter word in a six-letter row is followed by three spaces.
    EXPECT_EQ(EndRow().substr(0, words[0].size()), words[0]);
    ASSERT_NE(app.Find("Canvas/Round/Controls/Submit"), nullptr);
    ASSERT_TRUE(ui.Click("Canvas/Round/Controls/Submit"));
    EXPECT_EQ(Board()->SubmittedWords(), std::vector<std::string>{words[0]});
    EXPECT_EQ(EndRow(), std::string(start.size(), ' '));

    // This word is tapped but never submitted, which is why the results below list a single word.
    TapLetters(words[1]);
    app.StepFrames(20);  // floating points in flight
    ui.Screenshot(ShotPath("game.png"));

    ASSERT_TRUE(ui.Click("Canvas/Round/Controls/Clear"));
    EXPECT_EQ(EndRow(), std::string(start.size(), ' '));

    // The score label changes once the points have arrived.
    app.StepFrames(90);
    EXPECT_EQ(ui.LabelText("Canvas/HUD/TopBar/Score/Label"), std::to_string(Score()->GameScore()));

    // Nothing more is played; the round runs until its end panel opens, with 90 as the limit of
    // the wait.
    ASSERT_TRUE(app.StepUntil([&] { return Hud()->EndPanelOpen(); }, 90));
    EXPECT_EQ(ui.LabelText("Canvas/EndContainer/Results/Title"), "GOOD JOB!");
    EXPECT_EQ(Hud()->SubmittedWordSpawns().size(), 1u);
    app.StepFrames(60);
    ui.Screenshot(ShotPath("end.png"));

    ASSERT_TRUE(ui.Click("Canvas/EndContainer/Buttons/NewGame"));
    app.StepFrames(40);
    EXPECT_FALSE(StaticData::IS_PAUSED);
    // The start word was copied at the top, so it still holds the first round's word to compare
    // against.
    EXPECT_NE(Board()->SelectedWord(), start);
    EXPECT_EQ(Score()->GameScore(), 0);
    EXPECT_FALSE(app.Find("Canvas/EndContainer")->ActiveSelf());
    EXPECT_EQ(app.Logs().Errors(), 0u) << ErrorLines();
}

TEST_F(RoundWorld, TheKeyboardTypesTakesBackSubmitsAndClears) {
    OpenGame();
    const std::string start = Board()->SelectedWord();
    const auto words = FindWordsIn(start, *StaticData::WORD_HASH);
    ASSERT_FALSE(words.empty());
    const std::string& word = words[0];
    for (char c : word)
        Press(wg::Key::Letter, c);
    EXPECT_EQ(EndRow().substr(0, word.size()), word);
    Press(wg::Key::Backspace);
    EXPECT_EQ(EndRow().substr(0, word.size()), word.substr(0, word.size() - 1) + " ");
    Press(wg::Key::Letter, word.back());
    Press(wg::Key::Enter);
    EXPECT_EQ(Board()->SubmittedWords(), std::vector<std::string>{word});
    Press(wg::Key::Letter, start[0]);
    Press(wg::Key::Letter, 'q' == start[0] ? 'z' : 'q');  // a letter the word may lack
    Press(wg::Key::Escape);
    EXPECT_EQ(EndRow(), std::string(start.size(), ' '));
    // The space bar shuffles the start tiles: the same letters, in another order.
    const auto startRow = [&] {
        std::string row;
        for (const auto& tile : Board()->StartTiles())
            row += static_cast<char>(tile->Letter());
        return row;
    };
    const std::string unshuffled = startRow();
    Press(wg::Key::Space);
    const std::string shuffled = startRow();
    EXPECT_NE(shuffled, unshuffled);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), unshuffled.begin()));

    // Under the settings menu the keys leave the board alone, and Escape closes the menu
    // before it would clear the row.
    Press(wg::Key::Letter, start[0]);
    ASSERT_TRUE(ui.Click("Canvas/HUD/TopBar/Settings"));
    app.StepFrames(30);
    Press(wg::Key::Letter, start[1]);
    EXPECT_EQ(EndRow()[1], ' ');
    Press(wg::Key::Escape);
    app.StepFrames(30);
    EXPECT_EQ(wg::Current<MenuController>::Get()->CurOpenMenu(), nullptr);
    EXPECT_EQ(EndRow()[0], start[0]) << "the row stays";

    // A question over the board: Escape answers no, and only the next Escape clears the row.
    Popup* question = wg::Current<MenuController>::Get()->OnPopupDecision("Leave?", "Really?");
    ASSERT_NE(question, nullptr);
    app.StepFrames(30);
    Press(wg::Key::Escape);
    EXPECT_TRUE(question->DecisionMade());
    EXPECT_FALSE(question->Decision());
    EXPECT_EQ(EndRow()[0], start[0]);
    app.StepFrames(60);
    Press(wg::Key::Escape);
    EXPECT_EQ(EndRow(), std::string(start.size(), ' '));
}

// A word rejected after Enter stays to be read, but the next letter typed starts a new word;
// after Backspace, or after a rejection from the Submit button, letters carry on the row.
TEST_F(RoundWorld, AfterAKeyboardRejectionTheNextLetterStartsANewWord) {
    OpenGame();
    const std::string start = Board()->SelectedWord();
    const std::string blank(start.size(), ' ');
    const auto typeStartWord = [&] {
        for (char c : start)
            Press(wg::Key::Letter, c);
    };
    typeStartWord();
    Press(wg::Key::Enter);  // "Cannot Match Start Word!"
    EXPECT_EQ(EndRow(), start) << "the rejected word stays";
    Press(wg::Key::Letter, start[1]);
    std::string afresh(1, start[1]);
    afresh.append(blank, 1);  // appended: GCC 12's false -Wrestrict on a temporary's operator+
    EXPECT_EQ(EndRow(), afresh);

    Press(wg::Key::Escape);
    typeStartWord();
    Press(wg::Key::Enter);
    Press(wg::Key::Backspace);
    Press(wg::Key::Letter, start.back());
    EXPECT_EQ(EndRow(), start) << "mended after Backspace";

    ASSERT_TRUE(ui.Click("Canvas/Round/Controls/Submit"));
    app.StepFrames(2);
    Press(wg::Key::Backspace);
    Press(wg::Key::Letter, start.back());
    EXPECT_EQ(EndRow(), start) << "a tapped Submit leaves typing alone";
}

// On the level select the arrows step the carousel and Enter presses Play!, except under a menu.
TEST_F(RoundWorld, ArrowKeysStepTheModesAndEnterPlays) {
    app.LoadScene("levelselect");
    app.StepFrames(30);
    auto* carousel = app.Find("Canvas/Carousel");
    ASSERT_NE(carousel, nullptr);
    GameSelectController& select = *carousel->GetComponent<GameSelectController>();
    const int first = select.Index();
    Press(wg::Key::Right);
    // Only a change of index is checked, so the test holds whatever mode the carousel opens on;
    // Left must undo Right exactly.
    EXPECT_NE(select.Index(), first);
    Press(wg::Key::Left);
    EXPECT_EQ(select.Index(), first);

    ASSERT_TRUE(ui.Click("Canvas/Settings"));
    app.StepFrames(30);
    Press(wg::Key::Enter);
    // Long enough for a scene change to show if Enter had wrongly reached Play! through the menu.
    app.StepFrames(90);
    EXPECT_EQ(app.Scenes().ActiveScene().Name(), "levelselect") << "the menu stood over Play!";
    Press(wg::Key::Escape);
    app.StepFrames(30);
    // With the menu closed, Space starts the game as well.
    Press(wg::Key::Space);
    EXPECT_TRUE(app.StepUntil([&] { return app.Scenes().ActiveScene().Name() == "game"; }, 10));
}

}  // namespace
