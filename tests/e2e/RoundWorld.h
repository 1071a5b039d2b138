#pragma once
// The whole program headless, as far as the game scene: the real loader reads the committed
// word lists and opens the profile, then the game scene is loaded and played through its
// widgets. Keys reach the game as the platform would deliver them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Current.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/PlainPrefs.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "game/core/PlayerData.h"
#include "game/core/StaticData.h"
#include "game/round/HUDController.h"
#include "game/round/ScoreController.h"
#include "game/round/TileController.h"
#include "game/scenes/GameScenes.h"
#include "tests/game/round/BoardProbe.h"

class RoundWorld : public ::testing::Test {
protected:
    void SetUp() override {
        StaticData::ResetSession();
        PlayerData::IS_INITIALIZED = false;
        RegisterGameScenes(app.GetEngine());
        app.Scenes().LoadScene(0);
        ASSERT_TRUE(app.StepUntil([] { return StaticData::IS_HASH_SETUP; }, 60));
        app.StepFrames(5);
    }
    void TearDown() override { wg::PlainPrefs::ResetDefault(); }

    void OpenGame(StaticData::GAMETYPE mode = StaticData::GAMETYPE::Normal) {
        StaticData::GAMETYPE_SELECTED = mode;
        app.LoadScene("game");
        app.StepFrames(3);
        ASSERT_NE(Board(), nullptr);
        ASSERT_TRUE(Board()->HasBoard());
    }

    TileController* Board() const { return wg::Current<TileController>::Get(); }
    ScoreController* Score() const { return wg::Current<ScoreController>::Get(); }
    HUDController* Hud() const { return wg::Current<HUDController>::Get(); }

    // A tap at the middle of `object` as it is on screen, down and up in two frames.
    void Tap(wg::GameObject& object) {
        wg::ui::Canvas* canvas = wg::ui::Canvas::Of(object);
        ASSERT_NE(canvas, nullptr);
        const wg::Rect& r = object.GetTransform().rect;
        ui.ClickAt(canvas->ElementToScreen(object).Apply({r.x + r.width / 2, r.y + r.height / 2}));
    }
    // Stops early when a tap left the game scene (a tap under a menu may press its buttons).
    void TapLetters(const std::string& word) {
        for (char c : word) {
            if (!Board()) return;
            if (Tile* tile = probe::FreeTileWith(*Board(), c)) Tap(tile->GetGameObject());
        }
    }
    void Press(wg::Key key, char letter = 0, bool shift = false) { ui.Key({key, letter, shift}); }
    // The error lines logged so far, one a line, for failure messages.
    std::string ErrorLines() {
        std::string lines;
        for (const auto& line : app.Logs().Lines()) {
            if (line.level == wg::LogLevel::Error) lines += line.text + "\n";
        }
        return lines;
    }
    std::string EndRow() const { return probe::EndRow(*Board()); }

    wg::harness::HeadlessApp app;
    wg::harness::UiDriver ui{app};
};
