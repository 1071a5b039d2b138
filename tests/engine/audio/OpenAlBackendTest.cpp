// The OpenAL backend on whatever device the machine has; the tests run with
// OpenAL Soft's "No Output" driver, which keeps real time without a card.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/OpenAlBackend.h"

using namespace wg;

namespace {

class OpenAlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        backend = OpenAlBackend::Open(&error);
        if (!backend) {
            GTEST_SKIP() << "no OpenAL device here: " << error;
        }
        PcmData pcm;
        pcm.sampleRate = 8000;
        pcm.channels = 1;
        pcm.frames = 8000 * 2;  // two seconds: long enough not to end mid-test
        pcm.samples.assign(pcm.frames, 1000);
        buffer = backend->CreateBuffer(pcm);
        ASSERT_NE(buffer, 0u);
    }
    void TearDown() override {
        if (backend) {
            backend->DestroyBuffer(buffer);
        }
    }

    VoiceId Start(bool loop = false) {
        VoiceRequest request;
        request.buffer = buffer;
        request.state.loop = loop;
        request.state.highFrequencyGain = 0.3f;
        return backend->Start(request);
    }

    std::unique_ptr<OpenAlBackend> backend;
    BufferId buffer = 0;
};

TEST_F(OpenAlBackendTest, VoicesPlayPauseResumeAndStop) {
    VoiceId a = Start();
    VoiceId b = Start();
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, a);
    EXPECT_TRUE(backend->IsSounding(a));
    EXPECT_TRUE(backend->IsSounding(b));
    backend->Pause(a);
    EXPECT_FALSE(backend->IsSounding(a));
    EXPECT_TRUE(backend->IsPaused(a));
    backend->Resume(a);
    EXPECT_TRUE(backend->IsSounding(a));
    backend->Stop(a);
    EXPECT_FALSE(backend->IsSounding(a));
    EXPECT_FALSE(backend->IsPaused(a));
    // A stopped voice's id stays dead even when its AL source is reused.
    VoiceId c = Start();
    EXPECT_NE(c, a);
    EXPECT_FALSE(backend->IsSounding(a));
    EXPECT_TRUE(backend->IsSounding(c));
}

TEST_F(OpenAlBackendTest, ShortClipsEndByThemselves) {
    PcmData blip;
    blip.sampleRate = 8000;
    blip.channels = 1;
    blip.frames = 80;  // 10 ms
    blip.samples.assign(blip.frames, 0);
    BufferId shortBuffer = backend->CreateBuffer(blip);
    VoiceRequest request;
    request.buffer = shortBuffer;
    VoiceId voice = backend->Start(request);
    ASSERT_NE(voice, 0u);
    for (int i = 0; i < 200 && backend->IsSounding(voice); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(backend->IsSounding(voice));
    backend->DestroyBuffer(shortBuffer);
}

TEST_F(OpenAlBackendTest, RefusesEmptyBuffersAndUnknownVoices) {
    EXPECT_EQ(backend->CreateBuffer(PcmData{}), 0u);
    EXPECT_FALSE(backend->IsSounding(12345));
    backend->Stop(12345);
    backend->Update(12345, VoiceState{});
}

}  // namespace

namespace {

// The mix as heard: a loopback device renders on demand, so levels can be
// measured exactly.
class OpenAlMixTest : public ::testing::Test {
protected:
    static constexpr int kRate = 44100;

    void SetUp() override {
        std::string error;
        backend = OpenAlBackend::OpenLoopback(kRate, &error);
        if (!backend) {
            GTEST_SKIP() << error;
        }
    }

    VoiceId PlayTone(double hz) {
        PcmData pcm;
        pcm.sampleRate = kRate;
        pcm.channels = 1;
        pcm.frames = kRate;  // one second of whole cycles, looped
        for (std::size_t i = 0; i < pcm.frames; ++i) {
            pcm.samples.push_back(
                static_cast<std::int16_t>(16000 * std::sin(2 * M_PI * hz * i / kRate)));
        }
        VoiceRequest request;
        request.buffer = backend->CreateBuffer(pcm);
        request.state.loop = true;
        return backend->Start(request);
    }

    // RMS of the left channel over a tenth of a second, after letting the
    // mixer's parameter smoothing settle.
    double Level() {
        std::vector<float> settle(2 * kRate / 20), frames(2 * kRate / 10);
        backend->Render(settle);
        backend->Render(frames);
        double sum = 0;
        for (std::size_t i = 0; i < frames.size(); i += 2) {
            sum += double(frames[i]) * frames[i];
        }
        return std::sqrt(sum / (frames.size() / 2));
    }

    std::unique_ptr<OpenAlBackend> backend;
};

TEST_F(OpenAlMixTest, GainScalesAndTheLowPassDimsOnlyTheHighs) {
    ASSERT_TRUE(backend->HasLowPass());
    VoiceId high = PlayTone(8000);
    const double open = Level();
    ASSERT_GT(open, 0.01);
    backend->Update(high, VoiceState{0.45f, 1.0f, true, 1.0f});
    EXPECT_NEAR(Level() / open, 0.45, 0.05);
    backend->Update(high, VoiceState{1.0f, 1.0f, true, 0.15f});
    EXPECT_LT(Level() / open, 0.5);
    backend->Stop(high);

    VoiceId low = PlayTone(200);
    const double lowOpen = Level();
    backend->Update(low, VoiceState{1.0f, 1.0f, true, 0.15f});
    EXPECT_GT(Level() / lowOpen, 0.85);
}

}  // namespace
