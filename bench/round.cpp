// The game scene's whole frame on the CPU, headless: moments, sequences, UI layout and the draw
// list, with both rows of tiles on the board and floating texts in flight. A scripted player
// taps a word's letters and submits it every second, so points fly to the score while the
// next word is spelled; the clock is wound back before it runs out, so the round never ends.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PlainPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/autoplay/WordFinder.h"
#include "game/core/PlayerData.h"
#include "game/core/StaticData.h"
#include "game/round/ScoreController.h"
#include "game/round/TileController.h"
#include "game/scenes/GameScenes.h"

namespace {

void Queue(wg::GameObject& object, wg::PointerEvent::Type type) {
    wg::ui::Canvas* canvas = wg::ui::Canvas::Of(object);
    if (!canvas) return;
    const wg::Rect& r = object.GetTransform().rect;
    const wg::Vec2 centre =
        canvas->ElementToScreen(object).Apply({r.x + r.width / 2, r.y + r.height / 2});
    wg::ui::EventSystem::Current()->Queue({type, 0, centre});
}

// Spells words of the dealt start word, one tap every few frames, submitting each.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(wg::harness::HeadlessApp& app) : app_(app) {}

    void BeforeFrame(int frame) {
        TileController* board = TileController::Instance.Get();
        ScoreController* score = ScoreController::Instance.Get();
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

void GameSceneFrame(benchmark::State& state) {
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
        app.LoadScene("game");
        app.StepFrames(10);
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
        const TileController* board = TileController::Instance.Get();
        state.counters["words"] = board ? static_cast<double>(board->SubmittedWords().size()) : 0;
        state.counters["components"] = static_cast<double>(app.GetEngine().ComponentCount());
    }
    wg::PlainPrefs::ResetDefault();
}
BENCHMARK(GameSceneFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
