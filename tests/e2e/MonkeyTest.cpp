// Random taps, drags, keys and button presses on the game scene for several simulated minutes
// per mode. After every step the board must hold together: a filled slot's start tile shows
// the disabled look, a blank slot takes no taps, every accepted word has its score and the
// scores add up to the total. After warm-up the number of live objects must stop growing.
#include <numeric>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/autoplay/OverlayButtons.h"
#include "game/autoplay/WordFinder.h"
#include "game/menus/Interstitial.h"
#include "tests/e2e/RoundWorld.h"

namespace {

using G = StaticData::GAMETYPE;

// Components on objects that are active: what is in use, leaving out copies parked in pools.
size_t ActiveComponents(const wg::GameObject& object) {
    if (!object.ActiveSelf()) return 0;
    size_t count = object.Components().size();
    for (const auto& child : object.Children())
        count += ActiveComponents(*child);
    return count;
}

class MonkeyTest : public RoundWorld, public testing::WithParamInterface<G> {
protected:
    size_t ActiveComponentsInScene() {
        size_t count = 0;
        for (const auto& root : app.Scenes().ActiveScene().Roots())
            count += ActiveComponents(*root);
        return count;
    }

    // What the dealt word's tiles hold: the part of a round's objects that grows with the
    // length of its word.
    size_t TileComponents() {
        size_t count = 0;
        for (const auto* row : {&Board()->StartTiles(), &Board()->EndTiles()}) {
            for (const auto& tile : *row)
                count += tile ? ActiveComponents(tile->GetGameObject()) : 0;
        }
        return count;
    }

    void CheckInvariants() {
        TileController* board = Board();
        ScoreController* score = Score();
        if (!board || !score) return;  // the game scene was left; the loop brings it back
        ASSERT_NO_FATAL_FAILURE(probe::CheckBoardInvariants(*board));
        const auto& scores = score->ScoresSubmitted();
        ASSERT_EQ(scores.size(), board->SubmittedWords().size());
        ASSERT_EQ(std::accumulate(scores.begin(), scores.end(), 0), score->GameScore());
    }

    wg::GameObject* RandomTile() {
        const auto& row =
            wg::Random::Range(0, 2) == 0 ? Board()->StartTiles() : Board()->EndTiles();
        if (row.empty()) return nullptr;
        return &row[static_cast<size_t>(wg::Random::Range(0, static_cast<int>(row.size())))]
                    ->GetGameObject();
    }

    // The monkey may have left the game (a menu's level-select button, say): come back the
    // way a player would, through the title or the mode selection, closing whatever stands in
    // the way first (an advert, a prize, a menu).
    void ReturnToGame() {
        for (int attempt = 0; attempt < 20; ++attempt) {
            app.StepFrames(90, 1.0 / 30);  // any scene change under way ends
            const std::string scene = app.Scenes().ActiveScene().Name();
            if (scene == "game") return;
            CloseAdverts();
            if (wg::GameObject* dismiss = FindActiveButton({"AdClose", "Collect", "Close"})) {
                Tap(*dismiss);
                continue;
            }
            const char* start = GetParam() == G::Practice ? "Practice" : "StartGame";
            const char* button = scene == "levelselect" ? start
                                 : scene == "title"     ? "PlayAsGuest"
                                                        : nullptr;
            wg::GameObject* found = button ? FindButton(button) : nullptr;
            if (found) {
                Tap(*found);
            } else {
                app.LoadScene("game");
            }
            ++sceneChanges;
        }
    }
    // Waits for each advert's close button and presses it, as a player would; then lets the
    // scene change it held back run.
    void CloseAdverts() {
        for (int i = 0; i < 60 && Interstitial::Current; ++i) {
            if (Interstitial::Current->CloseOffered()) Tap(*Interstitial::Current->closeButton);
            app.StepFrames(15, 1.0 / 30);
        }
        app.StepFrames(60, 1.0 / 30);
    }
    wg::GameObject* FindButton(const std::string& name) {
        for (const auto& root : app.Scenes().ActiveScene().Roots()) {
            for (wg::ui::Button* b : root->GetComponentsInChildren<wg::ui::Button>()) {
                if (b->GetGameObject().Name() == name) return &b->GetGameObject();
            }
        }
        return nullptr;
    }
    int sceneChanges = 0;
    double nextRealWordAt = 0;

    static constexpr const char* kEndButton = "Canvas/HUD/TopBar/End";
    bool Shown(const char* path) {
        wg::GameObject* object = app.Find(path);
        return object && object->ActiveInHierarchy();
    }

    // A tap where the element is, whatever covers it (the driver's Click refuses a covered one).
    void TapAt(const char* path) {
        if (const auto centre = ui.Center(path)) ui.ClickAt(*centre);
    }

    // One random act of a restless player.
    void Act() {
        const int pick = wg::Random::Range(0, 100);
        const wg::Vec2 anywhere{wg::Random::Range(0.0f, 1080.0f), wg::Random::Range(0.0f, 1920.0f)};
        // A question over the board (a hint's): answered now and then, either way.
        if (wg::GameObject* answer = FindActiveButton({pick % 2 ? "Yes" : "No"});
            answer && pick < 30) {
            Tap(*answer);
            return;
        }
        if (pick < 40) {
            if (wg::GameObject* tile = RandomTile()) Tap(*tile);
        } else if (pick < 48) {
            ui.ClickAt(anywhere);
        } else if (pick < 50) {
            TapAt("Canvas/Round/Board/Hint");
        } else if (pick < 55) {
            ui.Drag(anywhere, {wg::Random::Range(0.0f, 1080.0f), wg::Random::Range(0.0f, 1920.0f)},
                    4);
        } else if (pick < 70) {
            const char letter = static_cast<char>('a' + wg::Random::Range(0, 26));
            const std::string& word = Board()->SelectedWord();
            Press(wg::Key::Letter, word.empty() || pick % 2
                                       ? letter
                                       : word[static_cast<size_t>(
                                             wg::Random::Range(0, static_cast<int>(word.size())))]);
        } else if (pick < 74) {
            // Tab now and then: with a button focused, Enter and Space press it instead.
            constexpr wg::Key kKeys[] = {wg::Key::Backspace, wg::Key::Escape, wg::Key::Tab};
            Press(kKeys[wg::Random::Range(0, 3)], 0, pick % 2 == 0);
        } else if (pick < 80) {
            Press(wg::Key::Enter);
        } else if (pick < 86) {
            TapAt("Canvas/Round/Controls/Submit");
        } else if (pick < 88) {
            TapAt("Canvas/Round/Controls/Clear");
        } else if (pick < 90) {
            if (pick % 2) {
                TapAt("Canvas/Round/Board/Shuffle");
            } else {
                Press(wg::Key::Space);
            }
        } else if (pick < 95 && wg::Time::GameTime() >= nextRealWordAt) {
            // A real word now and then, so that scores and combos move (not so often that
            // Rapid Fire's extra seconds keep a round going for ever).
            nextRealWordAt = wg::Time::GameTime() + 4;
            const auto words = FindWordsIn(Board()->SelectedWord(), *StaticData::WORD_HASH);
            if (!words.empty()) {
                TapAt("Canvas/Round/Controls/Clear");
                TapLetters(words[static_cast<size_t>(
                    wg::Random::Range(0, static_cast<int>(words.size())))]);
                TapAt("Canvas/Round/Controls/Submit");
            }
        } else if (pick >= 98 && Shown(kEndButton)) {
            TapAt(kEndButton);  // only a practice round has one
        } else {
            app.StepFrames(wg::Random::Range(1, 30), 1.0 / 30);
        }
    }
};

TEST_P(MonkeyTest, BoardHoldsTogetherUnderRandomPlay) {
    OpenGame(GetParam());
    std::vector<size_t> liveAtRoundStart;  // in use
    std::vector<size_t> allAtRoundStart;   // pooled copies included
    int rounds = 0;
    int coveredTries = 0;
    const double minutes = 6;
    const double start = wg::Time::GameTime();
    while (wg::Time::GameTime() - start < minutes * 60) {
        if (!Board() || !Hud() || app.Scenes().ActiveScene().Name() != "game") {
            ReturnToGame();
            ASSERT_NE(Board(), nullptr) << "stuck in " << app.Scenes().ActiveScene().Name();
            continue;
        }
        if (Hud()->EndPanelOpen()) {
            ++rounds;
            if (wg::GameObject* dismiss = FindOverlayDismissButton()) {
                Tap(*dismiss);  // a level-up popup over the panel
                continue;
            }
            // Something may still be fading in over the panel; it must not stay for ever.
            TapAt("Canvas/EndContainer/Buttons/NewGame");
            // The new game may come after an advert: close it as a player would, so that the
            // round is counted from its start.
            if (Interstitial::Current) CloseAdverts();
            if (Hud() && Hud()->EndPanelOpen()) {
                ASSERT_LT(++coveredTries, 200) << "the end panel stays covered";
                app.StepFrames(5, 1.0 / 30);
                continue;
            }
            coveredTries = 0;
            app.StepFrames(30, 1.0 / 30);
            ASSERT_FALSE(StaticData::IS_PAUSED);
            liveAtRoundStart.push_back(ActiveComponentsInScene() - TileComponents());
            allAtRoundStart.push_back(app.GetEngine().ComponentCount());
        } else if (StaticData::IS_PAUSED) {
            // The end panel is on its way; a level-up or prize popup waits for its button.
            if (wg::GameObject* dismiss = FindOverlayDismissButton()) Tap(*dismiss);
            app.Step(1.0 / 30);
        } else {
            Act();
        }
        CheckInvariants();
        if (HasFatalFailure()) return;
    }
    EXPECT_GE(rounds, 2);
    RecordProperty("sceneChanges", sceneChanges);
    EXPECT_EQ(app.Logs().Errors(), 0u) << ErrorLines();
    // Every tile, text and list entry goes back to its pool: what is in use at the start of a
    // round, leaving out the dealt word's tiles, stays the same. The pools themselves only grow
    // to the most a round has needed.
    ASSERT_GE(liveAtRoundStart.size(), 2u);
    const size_t warm = liveAtRoundStart[0];
    for (size_t i = 1; i < liveAtRoundStart.size(); ++i) {
        EXPECT_LE(liveAtRoundStart[i], warm + 24) << "round " << i;
    }
    EXPECT_LE(allAtRoundStart.back(), allAtRoundStart.front() + 400);
}

INSTANTIATE_TEST_SUITE_P(Modes, MonkeyTest,
                         testing::Values(G::Normal, G::Combos, G::RapidFire, G::DailyWord,
                                         G::Practice),
                         [](const auto& info) {
                             switch (info.param) {
                                 case G::Normal:
                                     return std::string("Normal");
                                 case G::Combos:
                                     return std::string("Combos");
                                 case G::RapidFire:
                                     return std::string("RapidFire");
                                 case G::DailyWord:
                                     return std::string("DailyWord");
                                 case G::Practice:
                                     return std::string("Practice");
                             }
                             return std::string("Other");
                         });

}  // namespace
