#include <algorithm>

#include "engine/core/ObjectPool.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "game/menus/MenuController.h"
#include "game/menus/Popup.h"
#include "game/progression/Records.h"
#include "game/round/WinWord.h"
#include "tests/game/round/GameSceneFixture.h"

namespace {

using G = StaticData::GAMETYPE;
constexpr const char* kTitle = "Canvas/EndContainer/Results/Title";

class EndPanelTest : public GameSceneTest {
protected:
    // Earlier sounds are cleared first, so Played answers for the ending alone and not for the
    // words submitted before it.
    void EndRound() {
        ClearPlays();
        Board()->RoundEnd(false);
    }
    // Returns false when the time runs out, so callers assert on it before reading the panel.
    bool WaitForPanel(double seconds = 5) {
        return app.StepUntil([this] { return Hud()->EndPanelOpen(); }, seconds);
    }
};

TEST_F(EndPanelTest, ARoundWithoutWordsIsGreetedDifferently) {
    OpenGame();
    EndRound();
    ASSERT_TRUE(WaitForPanel());
    EXPECT_EQ(ui.LabelText(kTitle), "YOU THERE?");
    EXPECT_EQ(ui.LabelText("Canvas/EndContainer/Results/CoinsColumn/Coins"), "+0");
    EXPECT_EQ(ui.LabelText("Canvas/EndContainer/Results/Score"), "0");
    EXPECT_TRUE(Played("CHALLENGE LOSE"));
    EXPECT_FALSE(Played("CHEER"));
    // With no points there are no coins to count, hence no jingle.
    EXPECT_FALSE(Played("COIN ADD"));
    EXPECT_TRUE(Hud()->SubmittedWordSpawns().empty());
}

TEST_F(EndPanelTest, WordsAreListedInOrderWithTheirPoints) {
    OpenGame();
    // These are all seven words that "garden" holds besides itself, in the order the rows must
    // keep.
    for (const char* word : {"range", "dear", "grand", "anger", "danger", "dare", "read"}) {
        Submit(word);
    }
    EndRound();
    ASSERT_TRUE(WaitForPanel());
    EXPECT_EQ(ui.LabelText(kTitle), "GOOD JOB!");
    EXPECT_EQ(ui.LabelText("Canvas/EndContainer/Results/StartWord"), "Word: GARDEN");
    EXPECT_EQ(ui.LabelText("Canvas/EndContainer/Results/WordCount"), "You found 7 words!");
    EXPECT_EQ(ui.LabelText("Canvas/EndContainer/Results/Score"),
              std::to_string(Score()->GameScore()));
    EXPECT_TRUE(Played("CHEER"));
    const auto& entries = Hud()->SubmittedWordSpawns();
    ASSERT_EQ(entries.size(), 7u);
    const wg::GameObject& first = *entries.front();
    EXPECT_EQ(first.Find("Word")->GetComponent<wg::ui::Label>()->VisibleText(), "RANGE");
    // Rows and ScoresSubmitted run in the same order, so entry 0 of both belongs to "range".
    EXPECT_EQ(first.Find("Score")->GetComponent<wg::ui::Label>()->VisibleText(),
              std::string("+").append(std::to_string(Score()->ScoresSubmitted()[0])) + " pts.");
    EXPECT_TRUE(app.Find("Canvas/EndContainer/Buttons")->ActiveSelf());

    // The coins jingle a second after the panel filled.
    app.StepFrames(60);
    EXPECT_TRUE(Played("COIN ADD"));

    // A new game fades the panel out and puts the entries back in the pool.
    ASSERT_TRUE(ui.Click("Canvas/EndContainer/Buttons/NewGame"));
    app.StepFrames(40);
    EXPECT_FALSE(app.Find("Canvas/EndContainer")->ActiveSelf());
    EXPECT_TRUE(Hud()->SubmittedWordSpawns().empty());
    // Seven rows were spawned and seven are parked, so none was lost or destroyed on the way out.
    EXPECT_EQ(wg::ObjectPool::ParkedCount(HUDController::kWinWordPrefab), 7u);
    EXPECT_EQ(ui.LabelText("Canvas/HUD/TopBar/Score/Label"), "0");
    EXPECT_FALSE(StaticData::IS_PAUSED);
}

// More rows than the well shows: a sign says so, the wheel brings the last row fully into the
// well (and no further), and a new game's header reads the new round's score from the press.
TEST_F(EndPanelTest, ALongListScrollsToItsLastRowAndANewGameClearsTheHeaderAtOnce) {
    OpenGame();
    for (const char* word : {"range", "dear", "grand", "anger", "danger", "dare", "read"}) {
        Submit(word);
    }
    EndRound();
    ASSERT_TRUE(WaitForPanel());
    const char* kSign = "Canvas/EndContainer/MoreBelow";
    ASSERT_NE(app.Find(kSign), nullptr);
    EXPECT_TRUE(app.Find(kSign)->ActiveSelf());

    auto screenBox = [](wg::GameObject& o) {
        // A row outside the well is not laid out by the frame: place it in its list first.
        if (const wg::GameObject* list = o.Parent())
            wg::ui::LayoutRect(o.GetTransform(), list->GetTransform().rect);
        const wg::Rect& r = o.GetTransform().rect;
        const wg::Affine2 m = wg::ui::Canvas::Of(o)->ElementToScreen(o);
        const wg::Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.width, r.y + r.height});
        return std::pair{std::min(a.y, b.y), std::max(a.y, b.y)};  // top, bottom (y down)
    };
    const auto [wellTop, wellBottom] = screenBox(*app.Find("Canvas/EndContainer/ListBack"));
    // The list ends with the missed words' lines, under the found ones.
    wg::GameObject& last = *Hud()->MissedWordSpawns().back();
    EXPECT_GT(screenBox(last).second, wellBottom) << "the last row starts out of view";
    const wg::Vec2 over = *ui.Center("Canvas/EndContainer/ListBack");
    for (int i = 0; i < 30; ++i)
        ui.Wheel(over, -1);
    app.StepFrames(30);
    const auto [lastTop, lastBottom] = screenBox(last);
    EXPECT_GT(lastTop, wellTop);
    EXPECT_LE(lastBottom, wellBottom + 1);
    EXPECT_GT(lastBottom, wellBottom - 40) << "scrolled no further than the end";
    EXPECT_FALSE(app.Find(kSign)->ActiveSelf());

    EXPECT_NE(ui.LabelText("Canvas/HUD/TopBar/Score/Label"), "0");
    ASSERT_TRUE(ui.Click("Canvas/EndContainer/Buttons/NewGame"));
    EXPECT_EQ(ui.LabelText("Canvas/HUD/TopBar/Score/Label"), "0");
    EXPECT_TRUE(app.Find("Canvas/EndContainer")->ActiveSelf()) << "still fading out";
}

// The arrow keys read the list as the wheel does: Down to its end and no further, Up back to
// the start; not while a popup stands over the panel.
TEST_F(EndPanelTest, TheArrowKeysScrollTheListUnlessAPopupIsUp) {
    OpenGame();
    for (const char* word : {"range", "dear", "grand", "anger", "danger", "dare", "read"}) {
        Submit(word);
    }
    EndRound();
    ASSERT_TRUE(WaitForPanel());
    app.StepFrames(30);
    const char* kSign = "Canvas/EndContainer/MoreBelow";
    ASSERT_TRUE(app.Find(kSign)->ActiveSelf());
    const wg::Transform& list = app.Find("Canvas/EndContainer/ListBack/EndPanel")->GetTransform();
    const float start = list.anchoredPosition.y;

    wg::Current<MenuController>::Get()->OnPopupDefault("A word", "Its meaning");
    app.StepFrames(20);
    ui.Key({wg::Key::Down});
    app.StepFrames(5);
    EXPECT_FLOAT_EQ(list.anchoredPosition.y, start) << "the popup has the keys";
    ASSERT_NE(wg::Current<MenuController>::Get()->FrontPopup(), nullptr);
    wg::Current<MenuController>::Get()->FrontPopup()->ClosePopup();
    ASSERT_TRUE(app.StepUntil([] { return !IsModalUp(); }, 3));

    for (int i = 0; i < 30; ++i)
        ui.Key({wg::Key::Down});
    app.StepFrames(30);
    EXPECT_GT(list.anchoredPosition.y, start);
    EXPECT_FALSE(app.Find(kSign)->ActiveSelf()) << "the last row is in view";
    for (int i = 0; i < 30; ++i)
        ui.Key({wg::Key::Up});
    app.StepFrames(30);
    EXPECT_NEAR(list.anchoredPosition.y, start, 1);
}

// The visible text of a row's word label, without markup and in the case the player sees. Found
// and missed rows both have a child of this name.
std::string LineText(const wg::GameObject& line) {
    return line.Find("Word")->GetComponent<wg::ui::Label>()->VisibleText();
}

TEST_F(EndPanelTest, MissedWordsFollowTheFoundOnesAndOpenTheirDefinitions) {
    OpenGame();
    Submit("range");
    Submit("dear");
    EndRound();
    ASSERT_TRUE(WaitForPanel());
    // "garden" holds seven words besides itself; two were found.
    std::vector<std::string> lines;
    auto readLines = [&] {
        lines.clear();
        for (const auto& spawn : Hud()->MissedWordSpawns())
            lines.push_back(LineText(*spawn));
    };
    readLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "You missed 5");
    // Unfold the rarer words, if the common tier left any.
    for (const auto& spawn : Hud()->MissedWordSpawns()) {
        if (LineText(*spawn).rfind("and ", 0) == 0) spawn->GetComponent<WinWord>()->onTap();
    }
    readLines();
    for (const char* word : {"DANGER", "ANGER", "GRAND", "DARE", "READ"}) {
        EXPECT_EQ(std::count(lines.begin(), lines.end(), word), 1) << word;
    }
    for (const char* word : {"RANGE", "DEAR", "GARDEN"}) {
        EXPECT_EQ(std::count(lines.begin(), lines.end(), word), 0) << word;
    }

    // A tap on a word (found or missed) opens its definition; the panel stays.
    WinWord* danger = nullptr;
    for (const auto& spawn : Hud()->MissedWordSpawns()) {
        if (LineText(*spawn) == "DANGER") danger = spawn->GetComponent<WinWord>();
    }
    ASSERT_NE(danger, nullptr);
    danger->OnPointerClick({});
    app.StepFrames(30);
    ASSERT_EQ(wg::Current<MenuController>::Get()->PopupQueue().size(), 1u);
    const Popup* popup =
        wg::Current<MenuController>::Get()->PopupQueue().front()->GetComponent<Popup>();
    EXPECT_EQ(popup->title->VisibleText(), "DANGER");
    EXPECT_FALSE(popup->text->VisibleText().empty());
    EXPECT_TRUE(Hud()->EndPanelOpen());

    // Closing puts every line back in its pool.
    Hud()->CloseEndPanel();
    app.StepFrames(40);
    EXPECT_TRUE(Hud()->MissedWordSpawns().empty());
}

// The fold's tap turns the fold itself into a heading, which replaces the very handler that is
// running: the tap must go through the real pointer path and leave the panel whole.
TEST_F(EndPanelTest, TappingTheFoldOfRarerWordsUnfoldsThemAndKeepsThePanel) {
    StaticData::WORD_HASH->insert({"nard", "gnar"});  // from garden's letters, not common
    OpenGame();
    EndRound();
    ASSERT_TRUE(WaitForPanel());
    const wg::GameObject* fold = nullptr;
    for (const auto& spawn : Hud()->MissedWordSpawns()) {
        if (LineText(*spawn) == "and 2 rarer words") fold = spawn.Get();
    }
    ASSERT_NE(fold, nullptr);
    // The fold is the last line: scroll it into the well, then tap it (the lines share one
    // path, so by the object).
    for (int i = 0; i < 30; ++i)
        ui.Key({wg::Key::Down});
    app.StepFrames(30);
    ASSERT_TRUE(ui.Click(*fold)) << app.Logs().Lines().back().text;
    app.StepFrames(5);

    std::vector<std::string> lines;
    for (const auto& spawn : Hud()->MissedWordSpawns())
        lines.push_back(LineText(*spawn));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "NARD"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "GNAR"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "2 rarer words"), 1);
    EXPECT_TRUE(Hud()->EndPanelOpen());
    // Once unfolded, the heading answers a tap with nothing.
    ASSERT_TRUE(ui.Click(*fold));
    app.StepFrames(5);
    EXPECT_EQ(Hud()->MissedWordSpawns().size(), lines.size());
}

TEST_F(EndPanelTest, AStartWordWithNothingMissedSaysSo) {
    OpenGame();
    for (const char* word : {"range", "dear", "grand", "anger", "danger", "dare", "read"}) {
        Submit(word);
    }
    EndRound();
    ASSERT_TRUE(WaitForPanel());
    // The message takes the place of the heading and the words, so exactly one row exists.
    ASSERT_EQ(Hud()->MissedWordSpawns().size(), 1u);
    EXPECT_EQ(LineText(*Hud()->MissedWordSpawns().front()), "You found every word!");
}

TEST_F(EndPanelTest, EveryTimedRoundGoesIntoItsModesRecords) {
    OpenGame(G::RapidFire);
    Submit("danger");
    Submit("dare");
    EndRound();
    // Read straight after the round ends, without waiting for the panel: the record must be
    // written by then.
    const ModeRecord record = Records::ForMode("RapidFire");
    EXPECT_EQ(record.games, 1);
    EXPECT_EQ(record.totalWords, 2);
    EXPECT_EQ(record.bestScore, Score()->GameScore());
    EXPECT_EQ(record.longestWord, "danger");
    // A round counts for its own mode alone, while the streak below is not tied to a mode.
    EXPECT_EQ(Records::ForMode("Normal").games, 0);
    EXPECT_EQ(Records::Streak().current, 1);
}

TEST_F(EndPanelTest, ThePanelWaitsForARewardPopup) {
    OpenGame();
    Submit("danger");
    ModalLayer::Hold reward = HoldModal(Modal::Reward);
    EndRound();
    app.StepFrames(120);
    EXPECT_FALSE(app.Find("Canvas/EndContainer")->ActiveSelf());
    reward.Release();
    ASSERT_TRUE(WaitForPanel());
    EXPECT_EQ(ui.LabelText(kTitle), "GOOD JOB!");
}

TEST_F(EndPanelTest, DailyWordCheersAtHalfVolumeAndTurnsBackToNormal) {
    OpenGame(G::DailyWord);
    EndRound();
    ASSERT_TRUE(WaitForPanel());
    const auto& plays = wg::AudioSystem::Of(app.GetEngine()).Recorder()->Plays();
    // Searches the recorded plays themselves because Played compares names only and cannot tell
    // the volume.
    const auto win = std::find_if(plays.begin(), plays.end(),
                                  [](const wg::PlayRecord& p) { return p.clip == "GAME WIN 2"; });
    ASSERT_NE(win, plays.end());
    EXPECT_FLOAT_EQ(win->volumeScale, 0.5f);
    EXPECT_FALSE(Played("CHALLENGE LOSE"));
    Hud()->CloseEndPanel();
    app.StepFrames(40);
    // The mode falls back once the panel has closed, so the next round is not another daily word.
    EXPECT_EQ(StaticData::GAMETYPE_SELECTED, G::Normal);
}

}  // namespace
