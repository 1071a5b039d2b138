/*
 * Plays a round in the loaded scene and reads back what it sounded and showed. SetUp prepares the
 * session and registers the scene but loads nothing, so a test calls OpenGame before it touches
 * Board, Score or Hud. Submit then goes through the tiles' own click handlers, and the helpers
 * below read the audio recorder and the HUD's children.
 */
#pragma once
// The real game scene (its widgets, templates and sounds) over a small word list and a fresh
// profile, without the loader: for the HUD and the end panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Current.h"
#include "engine/core/PlainPrefs.h"
#include "engine/core/Random.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiDriver.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/core/StaticData.h"
#include "game/round/HUDController.h"
#include "game/round/RoundMissedWords.h"
#include "game/round/ScoreController.h"
#include "game/round/TileController.h"
#include "game/scenes/GameScene.h"
#include "tests/game/round/BoardProbe.h"
#include "tests/game/round/SmallSession.h"

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartSmallSession({"quiz", "quizzed"});
        RoundMissedWords::Reset();
        RegisterGameScene(app.Scenes());
    }
    void TearDown() override { wg::PlainPrefs::ResetDefault(); }

    // The mode and the scripted random source go in before LoadScene, because the board deals as
    // the scene starts. A failed ASSERT here leaves only this function, and the calling test runs
    // on.
    void OpenGame(StaticData::GAMETYPE mode = StaticData::GAMETYPE::Normal) {
        StaticData::GAMETYPE_SELECTED = mode;
        auto scripted = std::make_shared<wg::ScriptedRandom>();
        scripted->PushInt(0);  // "garden"
        wg::Random::SetSource(scripted);
        app.LoadScene("game");
        app.StepFrames(2);
        ASSERT_NE(Board(), nullptr);
        ASSERT_EQ(Board()->SelectedWord(), "garden");
    }

    TileController* Board() const { return wg::Current<TileController>::Get(); }
    ScoreController* Score() const { return wg::Current<ScoreController>::Get(); }
    HUDController* Hud() const { return wg::Current<HUDController>::Get(); }

    // Spells and submits `word` through the board's handlers.
    void Submit(const std::string& word) {
        // A letter with no free tile is skipped silently, so the submitted word can be shorter
        // than `word`.
        for (char c : word) {
            if (Tile* tile = probe::FreeTileWith(*Board(), c)) tile->OnClickTile();
        }
        Board()->OnSubmitWord();
    }

    std::vector<std::string> ClipsPlayed() {
        std::vector<std::string> clips;
        for (const auto& play : wg::AudioSystem::Of(app.GetEngine()).Recorder()->Plays()) {
            clips.push_back(play.clip);
        }
        return clips;
    }
    bool Played(const std::string& clip) {
        const auto clips = ClipsPlayed();
        return std::find(clips.begin(), clips.end(), clip) != clips.end();
    }
    void ClearPlays() { wg::AudioSystem::Of(app.GetEngine()).Recorder()->ClearPlays(); }

    // Objects under the HUD spawned from `prefab` that are showing now.
    int FloatingTexts(const char* prefab) const {
        // Keeps what follows the last slash. Without a slash, rfind gives npos, adding 1 wraps it
        // to 0, and the whole string is kept.
        const std::string name = std::string(prefab).substr(std::string(prefab).rfind('/') + 1);
        int count = 0;
        for (const auto& child : app.Find("Canvas/HUD")->Children()) {
            count += child->Name() == name && child->ActiveSelf() ? 1 : 0;
        }
        return count;
    }

    wg::harness::HeadlessApp app;
    // Built from `app`, so it must stay declared after it.
    wg::harness::UiDriver ui{app};
};
