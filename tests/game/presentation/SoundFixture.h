// A headless app with the game's sound object built from its template, the
// recording audio backend, scripted randomness and the controller's links
// to the rest of the game replaced by plain values.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/testing/HeadlessApp.h"
#include "game/core/PlayerData.h"
#include "game/core/StaticData.h"
#include "game/presentation/SoundController.h"
#include "game/presentation/SoundLinks.h"
#include "game/presentation/SoundPrefab.h"

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        random = std::make_shared<wg::ScriptedRandom>();
        previousRandom = wg::Random::SetSource(random);
        PlayerData::SetVolume(true, musicVolume);
        PlayerData::SetVolume(false, sfxVolume);
        SoundLinks& links = SoundLinks::Get();
        links.currentSceneName = [this] { return sceneName; };
        links.loadCreatorScene = [this] { ++creatorLoads; };
        sound = &EnsureSoundController();
        recorder = wg::AudioSystem::Of(app.GetEngine()).Recorder();
        ASSERT_NE(recorder, nullptr);
        app.Step();  // scene start: the music begins and the volumes are applied
    }
    void TearDown() override {
        SoundLinks::Reset();
        StaticData::GAMETYPE_SELECTED = StaticData::GAMETYPE::Normal;
        wg::Random::SetSource(previousRandom);
    }

    const std::vector<wg::PlayRecord>& Plays() const { return recorder->Plays(); }
    std::vector<wg::PlayRecord> PlaysOf(const std::string& clip) const {
        std::vector<wg::PlayRecord> found;
        for (const auto& play : Plays()) {
            if (play.clip == clip) {
                found.push_back(play);
            }
        }
        return found;
    }
    // Steps whole frames at 60 per second until `seconds` have passed.
    void Wait(double seconds) { app.StepFrames(static_cast<int>(seconds * 60 + 0.5)); }
    double Now() { return app.GetEngine().Clock().UnscaledNanos() / 1e9; }

    // The stored settings at the start of each test.
    const float musicVolume = 0.8f;
    const float sfxVolume = 0.6f;
    std::string sceneName = "levelselect";
    int creatorLoads = 0;

    wg::harness::HeadlessApp app;
    std::shared_ptr<wg::ScriptedRandom> random;
    std::shared_ptr<wg::RandomSource> previousRandom;
    SoundController* sound = nullptr;
    wg::NullAudioBackend* recorder = nullptr;
};
