#pragma once
// A board, a scorer and a HUD in a headless scene, over a small word list, with a fresh
// profile. Tiles come from a bare "Prefabs/Tile" (state only, no widgets), so these tests
// exercise the round's rules; the real scene is driven by the end-to-end tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Current.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlainPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/testing/HeadlessApp.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/core/StaticData.h"
#include "game/round/HUDController.h"
#include "game/round/Round.h"
#include "game/round/ScoreController.h"
#include "game/round/Tile.h"
#include "game/round/TileController.h"
#include "tests/game/round/BoardProbe.h"
#include "tests/game/round/SmallSession.h"

class RoundTest : public ::testing::Test {
protected:
    static constexpr int kSlots = 10;

    void SetUp() override { StartSmallSession(); }

    void TearDown() override { wg::PlainPrefs::ResetDefault(); }

    // Builds the scene and runs its first frame (the board deals on scene start).
    void StartRound(StaticData::GAMETYPE mode = StaticData::GAMETYPE::Normal) {
        StaticData::GAMETYPE_SELECTED = mode;
        wg::Templates::Register(TileController::kTilePrefab,
                                [](wg::GameObject& root) { root.AddComponent<Tile>(); });
        app.Scenes().Register("game", [](wg::Scene&) {
            wg::GameObject& root = wg::GameObject::Create("Round");
            wg::GameObject& start = wg::GameObject::Create("Start", &root);
            wg::GameObject& end = wg::GameObject::Create("End", &root);
            wg::GameObject& empties = wg::GameObject::Create("Empties", &root);
            wg::GameObject::Create("Texture", &empties);
            for (int i = 0; i < kSlots; ++i) {
                wg::GameObject::Create("Slot" + std::to_string(i), &empties);
            }
            auto& board = root.AddComponent<TileController>();
            board.startContainer = &start;
            board.endContainer = &end;
            board.emptiesContainer = &empties;
            auto& score = root.AddComponent<ScoreController>();
            WireRound(board, score, root.AddComponent<HUDController>());
        });
        app.LoadScene("game");
        app.Step();
        ASSERT_NE(Board(), nullptr);
    }

    TileController* Board() const { return wg::Current<TileController>::Get(); }
    ScoreController* Score() const { return wg::Current<ScoreController>::Get(); }

    // Taps the start tiles spelling `word` (each letter the leftmost free tile with it).
    void Spell(const std::string& word) {
        for (char c : word) {
            Tile* tile = probe::FreeTileWith(*Board(), c);
            ASSERT_TRUE(tile) << "no free tile " << c;
            tile->OnClickTile();
        }
    }

    std::string EndRow() const { return probe::EndRow(*Board()); }

    // Forces the next deal to pick start word `index`.
    void ScriptDeal(int index) {
        auto scripted = std::make_shared<wg::ScriptedRandom>();
        scripted->PushInt(index);
        wg::Random::SetSource(scripted);
    }

    wg::harness::HeadlessApp app;
};
