#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <string>

// The silent backend serves whole play sessions when no device opens: its record of plays must
// stay bounded however long the game runs, and still hold the most recent starts in order.
TEST(NullAudioBackend, RecordKeepsTheLatestPlaysWithinABound) {
    wg::NullAudioBackend backend;
    wg::PcmData pcm;
    pcm.sampleRate = 1000;
    pcm.channels = 1;
    pcm.frames = 10;
    const wg::BufferId buffer = backend.CreateBuffer(pcm);
    const size_t total = 5 * wg::NullAudioBackend::kKeptPlays + 7;
    std::vector<std::string> names;
    for (size_t i = 0; i < total; ++i)
        names.push_back("clip" + std::to_string(i));
    for (size_t i = 0; i < total; ++i) {
        wg::VoiceRequest request;
        request.buffer = buffer;
        request.clipName = names[i];
        backend.Stop(backend.Start(request));
        ASSERT_LE(backend.Plays().size(), 2 * wg::NullAudioBackend::kKeptPlays);
    }
    const auto& plays = backend.Plays();
    ASSERT_GE(plays.size(), wg::NullAudioBackend::kKeptPlays);
    for (size_t i = 0; i < plays.size(); ++i)
        EXPECT_EQ(plays[i].clip, names[total - plays.size() + i]);
}
