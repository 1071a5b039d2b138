// The synthesised clips in the build tree: every name the game plays exists,
// levels leave headroom, one-shots start and end on silence, and the loops
// join end to start without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/OggDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Resources.h"

namespace {

// Each name is both the clip's file name under Sounds, without its extension, and the source of
// its test name. Two names that differ only in a space against an underscore would clash as test
// names.
const char* const kEffects[] = {"BUTTON CLICK 1",
                                "BUTTON CLICK 2",
                                "BUTTON CLICK 3",
                                "BUTTON CLICK 4",
                                "TILE CLICK 1",
                                "TILE CLICK 2",
                                "TILE CLICK 3",
                                "TILE CLICK 4",
                                "ADD TO SCORE",
                                "ADD TIME",
                                "ADD COMBO",
                                "REMOVE COMBO",
                                "MENU IN",
                                "MENU OUT",
                                "COIN ADD",
                                "ZOOM IN",
                                "ZOOM OUT",
                                "THUD",
                                "DOOR OPEN",
                                "DOOR CLOSE",
                                "JUMP 1",
                                "JUMP 2",
                                "JUMP 3",
                                "JUMP 4",
                                "SIGH 1",
                                "SIGH 2",
                                "GROWL",
                                "GIGGLE",
                                "CLOTHING RUSTLE",
                                "WHOOSH",
                                "ACHIEVEMENT EARNED",
                                "LEVEL UP",
                                "REWARD CHEST",
                                "CHEER",
                                "CHALLENGE LOSE",
                                "GAME WIN 2",
                                "WORD FAIL"};
// Names beginning with MUSIC get extra checks on channels and length; TIMER LOW is held only to
// the rules for every loop.
const char* const kLoops[] = {"TIMER LOW", "MUSIC MAIN", "MUSIC GAME", "MUSIC CREATOR"};

// Gives nullopt both for a file that is not there and for one that does not decode, which is why
// the callers' message names both.
std::optional<wg::PcmData> Load(const std::string& name) {
    auto bytes = wg::Resources::LoadBytes("Sounds/" + name, {".wav"});
    if (!bytes) {
        return std::nullopt;
    }
    return wg::DecodeWav(*bytes, nullptr);
}

// One channel as floats in -1..1.
std::vector<float> Channel(const wg::PcmData& pcm, int channel) {
    std::vector<float> out(pcm.Frames());
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Samples are interleaved by frame: in a stereo clip, channel 1 of frame 3 is at 3 * 2 + 1
        // = 7. Dividing by 32768 maps the lowest 16-bit value to exactly -1 and the highest to
        // just under 1.
        out[i] = pcm.samples[i * pcm.channels + channel] / 32768.0f;
    }
    return out;
}

float Peak(const std::vector<float>& x) {
    float peak = 0;
    for (float v : x) {
        // The absolute value lets a deep trough count as much as a high crest.
        peak = std::max(peak, std::abs(v));
    }
    return peak;
}

// Root mean square of the step from one sample to the next: how fast the
// wave moves on average, against which a seam's jump is judged.
float StepRms(const std::vector<float>& x) {
    // Summed as a double, because a long clip adds up a great many tiny squares. For samples 0,
    // 0.1, 0 the steps are 0.1 and -0.1, and the result is 0.1. There is one step fewer than
    // samples, so x needs at least two.
    double sum = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        sum += double(x[i] - x[i - 1]) * (x[i] - x[i - 1]);
    }
    return static_cast<float>(std::sqrt(sum / (x.size() - 1)));
}

void ExpectSeamless(const wg::PcmData& pcm) {
    // Channels are judged one by one, since a click in one could be hidden by averaging it with
    // the other.
    for (int c = 0; c < pcm.channels; ++c) {
        auto x = Channel(pcm, c);
        EXPECT_LT(Peak(x), 0.95f);
        // When a loop repeats, the last sample is followed directly by the first, so their
        // difference is the step heard at the join.
        const float seam = std::abs(x.front() - x.back());
        // The join may be up to three times the usual step: with a StepRms of 0.01 the limit is
        // 0.03. The floor of 0.002 takes over for very quiet channels, where 0.0005 would
        // otherwise allow only 0.0015.
        EXPECT_LE(seam, std::max(3.0f * StepRms(x), 0.002f)) << "channel " << c;
    }
}

class Effects : public ::testing::TestWithParam<const char*> {};

TEST_P(Effects, AreShortMonoWithHeadroomAndSilentEnds) {
    auto pcm = Load(GetParam());
    // Has to be an ASSERT: the lines below dereference pcm.
    ASSERT_TRUE(pcm) << GetParam() << " is missing or unreadable";
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->sampleRate, 44100);
    EXPECT_GT(pcm->Seconds(), 0.05);
    EXPECT_LT(pcm->Seconds(), 4.0);
    auto x = Channel(*pcm, 0);
    const float peak = Peak(x);
    EXPECT_LT(peak, 0.95f) << "no headroom";
    EXPECT_GT(peak, 0.2f) << "too quiet";
    // Both ends must lie within one hundredth of full scale, so that playback neither starts nor
    // stops with a jump.
    EXPECT_LT(std::abs(x.front()), 0.01f);
    EXPECT_LT(std::abs(x.back()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(All, Effects, ::testing::ValuesIn(kEffects), [](const auto& info) {
    std::string name = info.param;
    // GoogleTest allows only letters, digits and underscores in these names, so "ADD TIME" becomes
    // ADD_TIME.
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

class Loops : public ::testing::TestWithParam<const char*> {};

TEST_P(Loops, JoinEndToStartWithoutAJump) {
    auto pcm = Load(GetParam());
    ASSERT_TRUE(pcm) << GetParam() << " is missing or unreadable";
    EXPECT_EQ(pcm->sampleRate, 44100);
    const bool music = std::string(GetParam()).starts_with("MUSIC");
    if (music) {
        EXPECT_EQ(pcm->channels, 2);
        // Both limits are inclusive, so a piece of exactly 20 or 45 seconds passes.
        EXPECT_GE(pcm->Seconds(), 20.0);
        EXPECT_LE(pcm->Seconds(), 45.0);
    }
    ExpectSeamless(*pcm);
}

// What is shipped is the Ogg encoding: as long as the rendered loop, and still seamless.
TEST_P(Loops, ShipEncodedWithTheSameLengthAndNoJump) {
    auto wav = Load(GetParam());
    auto file = wg::Resources::FindFile(std::string("Sounds/") + GetParam(), {".ogg"});
    // The WAV is needed as well, as the reference for length and channels.
    ASSERT_TRUE(wav && file) << GetParam() << " is missing";
    std::string error;
    auto ogg = wg::DecodeOgg(*file, &error);
    ASSERT_TRUE(ogg) << error;
    // Compared in frames, not seconds, because even a few frames of padding added by the encoder
    // would put a gap in the loop.
    EXPECT_EQ(ogg->frames, wav->frames);
    EXPECT_EQ(ogg->channels, wav->channels);
    // Ogg Vorbis is lossy and changes the samples, so a clean join and headroom in the WAV prove
    // nothing about the decoded clip.
    ExpectSeamless(*ogg);
}

INSTANTIATE_TEST_SUITE_P(All, Loops, ::testing::ValuesIn(kLoops), [](const auto& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

}  // namespace
