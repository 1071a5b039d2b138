// Mixer snapshots: the two states, weighted blends and timed transitions.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"

using namespace wg;

namespace {

// Every test starts with a fresh mixer resting on the "main" snapshot, where the music gain is 1.
class AudioMixerTest : public ::testing::Test {
protected:
    // Weights are matched to snapshots by position, 0 for "main" and 1 for "menu". With seconds at
    // 0 the blend is in force on return, without a call to Advance.
    void Blend(float mainWeight, float menuWeight, float seconds) {
        std::vector<AudioMixerSnapshot*> both = {mixer.Snapshots()[0].get(),
                                                 mixer.Snapshots()[1].get()};
        const float weights[] = {mainWeight, menuWeight};
        mixer.TransitionToSnapshots(both, weights, seconds);
    }
    const MixerGroupSettings& Music() const { return mixer.Group(MixerGroup::Music); }

    AudioMixer mixer;
};

TEST_F(AudioMixerTest, MainIsOpenAndMenuSoftensOnlyTheMusic) {
    ASSERT_EQ(mixer.Snapshots().size(), 2u);
    EXPECT_EQ(mixer.Snapshots()[0]->name, "main");
    EXPECT_EQ(mixer.Snapshots()[1]->name, "menu");
    EXPECT_EQ(mixer.FindSnapshot("menu"), mixer.Snapshots()[1].get());
    EXPECT_FLOAT_EQ(Music().gain, 1.0f);
    Blend(0, 1, 0);
    EXPECT_LT(Music().gain, 0.6f);
    EXPECT_LT(Music().highFrequencyGain, 0.5f);
    EXPECT_FLOAT_EQ(mixer.Group(MixerGroup::Effects).gain, 1.0f);
    EXPECT_FLOAT_EQ(mixer.Group(MixerGroup::Effects).highFrequencyGain, 1.0f);
}

TEST_F(AudioMixerTest, TransitionTakesTheTimeAskedForAndLandsExactly) {
    // Expected gains are worked out from the snapshot itself, so retuning "menu" does not break
    // the arithmetic here. Entry 0 of groups is the one that Music() is compared with.
    const float menuGain = mixer.Snapshots()[1]->groups[0].gain;
    Blend(0, 1, 1.0f);
    EXPECT_FLOAT_EQ(Music().gain, 1.0f);  // nothing moves before time passes
    mixer.Advance(0.5f);
    // The move is linear in time: 0.5 s of 1 s gives the plain average of the two gains.
    EXPECT_NEAR(Music().gain, (1.0f + menuGain) / 2, 1e-5);
    EXPECT_TRUE(mixer.IsTransitioning());
    mixer.Advance(0.7f);  // a long frame overshoots and still lands on the target
    EXPECT_FLOAT_EQ(Music().gain, menuGain);
    EXPECT_FALSE(mixer.IsTransitioning());
}

TEST_F(AudioMixerTest, ReversingMidwayStartsFromWhereTheMixIs) {
    Blend(0, 1, 1.0f);
    mixer.Advance(0.5f);
    const float midway = Music().gain;
    // The new transition must take the current mix as its start. Starting from either snapshot
    // instead would make the music jump at the moment of reversal.
    Blend(1, 0, 1.0f);
    EXPECT_FLOAT_EQ(Music().gain, midway);
    mixer.Advance(1.0f);
    EXPECT_FLOAT_EQ(Music().gain, 1.0f);
}

TEST_F(AudioMixerTest, WeightsAreRelativeAndAZeroBlendIsIgnored) {
    const float menuGain = mixer.Snapshots()[1]->groups[0].gain;
    // Weights are divided by their sum, so 3 and 1 become 0.75 and 0.25.
    Blend(3, 1, 0);
    EXPECT_NEAR(Music().gain, 0.75f + 0.25f * menuGain, 1e-5);
    const auto revision = mixer.Revision();
    // Weights that add up to 0 cannot be normalised. The unchanged revision shows that the call
    // left the mixer alone, rather than setting the same values again.
    Blend(0, 0, 0);
    EXPECT_EQ(mixer.Revision(), revision);
    EXPECT_NEAR(Music().gain, 0.75f + 0.25f * menuGain, 1e-5);
}

}  // namespace
