// The game scene's whole frame on the CPU, headless: moments, sequences, UI layout and the draw
// list, with both rows of tiles on the board and floating texts in flight. A scripted player
// taps a word's letters and submits it every second, so points fly to the score while the
// next word is spelled; the clock is wound back before it runs out, so the round never ends.
// Then the end panel with a long list: the round of the start word holding most words, many of
// them found and the rest listed as missed, at rest and while the wheel scrolls the list.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Current.h"
#include "engine/core/Log.h"
#include "engine/core/PlainPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/autoplay/WordFinder.h"
#include "game/core/PlayerData.h"
#include "game/core/StaticData.h"
#include "game/round/HUDController.h"
#include "game/round/ScoreController.h"
#include "game/round/TileController.h"
#include "game/scenes/GameScenes.h"

namespace {

std::optional<wg::Vec2> ScreenCentre(const wg::GameObject& object) {
    const wg::ui::Canvas* canvas = wg::ui::Canvas::Of(object);
    if (!canvas) return std::nullopt;
    const wg::Rect& r = object.GetTransform().rect;
    return canvas->ElementToScreen(object).Apply({r.x + r.width / 2, r.y + r.height / 2});
}

void Queue(wg::GameObject& object, wg::PointerEvent::Type type) {
    if (auto centre = ScreenCentre(object)) {
        wg::ui::EventSystem::Current()->Queue({type, 0, *centre});
    }
}

// Spells words of the dealt start word, one tap every few frames, submitting each.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(wg::harness::HeadlessApp& app) : app_(app) {}

    void BeforeFrame(int frame) {
        TileController* board = wg::Current<TileController>::Get();
        ScoreController* score = wg::Current<ScoreController>::Get();
        if (!board || !score) return;
        if (score->GameTimeRemaining() < 15) score->Initialize();
        if (board->SelectedWord() != word_) {
            word_ = board->SelectedWord();
            words_ = FindWordsIn(word_, *StaticData::WORD_HASH);
            next_ = 0;
        }
        if (words_.empty()) return;
        if (up_) {
            Queue(*up_, wg::PointerEvent::Type::Up);
            up_ = nullptr;
            return;
        }
        if (frame % 5 != 0) return;
        const std::string& target = words_[next_ % words_.size()];
        if (letter_ < target.size()) {
            for (const auto& tile : board->StartTiles()) {
                if (tile->Interactable() &&
                    tile->Letter() == static_cast<char16_t>(target[letter_])) {
                    Press(tile->GetGameObject());
                    break;
                }
            }
            ++letter_;
        } else {
            if (wg::GameObject* submit = app_.Find("Canvas/Round/Controls/Submit")) Press(*submit);
            letter_ = 0;
            ++next_;
        }
    }

private:
    void Press(wg::GameObject& object) {
        Queue(object, wg::PointerEvent::Type::Down);
        up_ = &object;
    }

    wg::harness::HeadlessApp& app_;
    std::string word_;
    std::vector<std::string> words_;
    size_t next_ = 0;
    size_t letter_ = 0;
    wg::GameObject* up_ = nullptr;
};

// Keeps only `word` among the start words (with its own combination count).
void NarrowStartWords(const std::string& word) {
    std::vector<std::string>& words = StaticData::START_WORDS();
    std::vector<int32_t>& combos = StaticData::START_WORDS_COMBOS();
    for (size_t i = 0; i < words.size() && i < combos.size(); ++i) {
        if (words[i] != word) continue;
        words = {word};
        combos = {combos[i]};
        return;
    }
}

// The start word holding the most words.
std::string RichestStartWord() {
    const std::vector<std::string>& words = StaticData::START_WORDS();
    const std::vector<int32_t>& combos = StaticData::START_WORDS_COMBOS();
    size_t best = 0;
    for (size_t i = 0; i < words.size() && i < combos.size(); ++i) {
        if (combos[i] > combos[best]) best = i;
    }
    return words.empty() ? std::string() : words[best];
}

// Runs the loader, narrows the start words to `onlyStartWord` when one is given, and opens the
// game scene.
template <class Body>
void InGameScene(const std::string& onlyStartWord, Body body) {
    wg::Log::SetMinimumLevel(wg::LogLevel::Warning);
    StaticData::ResetSession();
    PlayerData::IS_INITIALIZED = false;
    {
        wg::harness::HeadlessApp app;
        wg::RenderSystem::Install(app.GetEngine(), nullptr);
        wg::ui::EventSystem::Install(app.GetEngine());
        RegisterGameScenes(app.GetEngine());
        app.Scenes().LoadScene(0);
        app.StepUntil([] { return StaticData::IS_HASH_SETUP; }, 60);
        if (!onlyStartWord.empty()) NarrowStartWords(onlyStartWord);
        app.LoadScene("game");
        app.StepFrames(10);
        body(app);
    }
    wg::PlainPrefs::ResetDefault();
}

void GameSceneFrame(benchmark::State& state) {
    InGameScene("", [&](wg::harness::HeadlessApp& app) {
        ScriptedPlayer player(app);
        int frame = 0;
        for (int i = 0; i < 600; ++i) {  // warm the pools up
            player.BeforeFrame(frame++);
            app.Step();
        }
        for (auto _ : state) {
            player.BeforeFrame(frame++);
            app.Step();
        }
        const TileController* board = wg::Current<TileController>::Get();
        state.counters["words"] = board ? static_cast<double>(board->SubmittedWords().size()) : 0;
        state.counters["components"] = static_cast<double>(app.GetEngine().ComponentCount());
    });
}
BENCHMARK(GameSceneFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The end panel of a long round: state.range(0) is 1 when the wheel scrolls the list every
// frame (down to its end, then back up), 0 when the panel rests.
void EndPanelFrame(benchmark::State& state) {
    const bool scrolling = state.range(0) != 0;
    wg::Log::SetMinimumLevel(wg::LogLevel::Warning);
    StaticData::ResetSession();
    PlayerData::IS_INITIALIZED = false;
    std::string start;
    {
        // The loader's lists, read once, name the richest start word for the round below.
        wg::harness::HeadlessApp app;
        RegisterGameScenes(app.GetEngine());
        app.Scenes().LoadScene(0);
        app.StepUntil([] { return StaticData::IS_HASH_SETUP; }, 60);
        start = RichestStartWord();
    }
    wg::PlainPrefs::ResetDefault();
    InGameScene(start, [&](wg::harness::HeadlessApp& app) {
        ScriptedPlayer player(app);
        for (int frame = 0; frame < 3000; ++frame) {  // about 120 words found
            player.BeforeFrame(frame);
            app.Step();
        }
        TileController& board = *wg::Current<TileController>::Get();
        board.RoundEnd(false);
        app.StepUntil([] { return wg::Current<HUDController>::Get()->EndPanelOpen(); }, 10);
        app.StepFrames(240);  // the coins' count-up and the panel's entrance are over
        const wg::GameObject* well = app.Find("Canvas/EndContainer/ListBack");
        const wg::Vec2 over = well ? ScreenCentre(*well).value_or(wg::Vec2{}) : wg::Vec2{};
        int step = 0;
        for (auto _ : state) {
            if (scrolling) {
                // Down through the list in 120 notches, then back up.
                const float notch = (step++ / 120) % 2 == 0 ? -1 : 1;
                wg::ui::EventSystem::Current()->Queue(wg::WheelEvent{over, {0, notch}});
            }
            app.Step();
        }
        const HUDController& hud = *wg::Current<HUDController>::Get();
        state.counters["found"] = static_cast<double>(hud.SubmittedWordSpawns().size());
        state.counters["missed_lines"] = static_cast<double>(hud.MissedWordSpawns().size());
        state.SetLabel(board.SelectedWord());
    });
}
BENCHMARK(EndPanelFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
