// The animation events of a character play their sounds on the character's own source.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "game/presentation/SoundController.h"
#include "game/presentation/SoundPrefab.h"
#include "tests/game/characters/ChibiFixture.h"

namespace chibi_testing {
namespace {

class ChibiSoundsTest : public ChibiTest {
protected:
    void SetUp() override {
        ChibiTest::SetUp();
        EnsureSoundController();
        recorder = wg::AudioSystem::Of(app->GetEngine()).Recorder();
        ASSERT_NE(recorder, nullptr);
        Make();
        recorder->ClearPlays();
    }
    // Plays `animation` on the body track up to `seconds`.
    void Play(const char* animation, float seconds) {
        State().SetAnimation(3, animation, false);
        anim->Advance(seconds);
    }
    std::vector<wg::PlayRecord> PlaysOnTheCharacter() {
        std::vector<wg::PlayRecord> out;
        for (const auto& play : recorder->Plays())
            if (play.source == "Chibi") out.push_back(play);
        return out;
    }
    wg::NullAudioBackend* recorder = nullptr;
};

TEST_F(ChibiSoundsTest, ThudGrowlSighAndGiggle) {
    random->ints = {2};     // "JUMP 3"
    Draw({0.3f, 0.5f});     // the giggle's draw fails (0.3); the thud's pitch
    Play("cheer1", 0.75f);  // giggle at 0.2, thud at 0.7
    auto plays = PlaysOnTheCharacter();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "JUMP 3");
    EXPECT_FLOAT_EQ(plays[0].volumeScale, 0.9f);

    recorder->ClearPlays();
    Draw({0.8f});  // the growl's pitch
    State().SetAnimation(1, "eAnger1", false);
    anim->Advance(0.6f);
    plays = PlaysOnTheCharacter();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "GROWL");
    EXPECT_FLOAT_EQ(plays[0].pitch, 0.8f);

    recorder->ClearPlays();
    random->ints = {1};
    Play("sad1", 0.4f);
    plays = PlaysOnTheCharacter();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "SIGH 2");

    recorder->ClearPlays();
    Draw({0.9f, 0.75f});  // the giggle's draw passes; its pitch
    Play("wave1", 0.6f);
    plays = PlaysOnTheCharacter();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "GIGGLE");
    EXPECT_FLOAT_EQ(plays[0].volumeScale, 0.8f);
    EXPECT_FLOAT_EQ(plays[0].pitch, 0.75f);
}

}  // namespace
}  // namespace chibi_testing
