// Ogg Vorbis clips: decoded whole, probed, and streamed through OpenAL with a seamless loop.
// The fixtures are made by the standard encoder (oggenc) from tones written here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/OggDecoder.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/testing/LogCapture.h"
#include "tests/support/ScratchFolder.h"

using namespace wg;

namespace {

// Shared by the tones, the expected frame counts and the loopback device, so the rendered sound
// needs no resampling.
constexpr int kRate = 44100;

class OggStreamTest : public ::testing::Test {
protected:
    // A mono tone of whole cycles (so that it loops smoothly), encoded by oggenc.
    std::filesystem::path Tone(const std::string& name, double seconds, double hz) {
        const auto wav = dir / (name + ".wav");
        const auto frames = static_cast<std::uint32_t>(seconds * kRate);
        std::ofstream out(wav, std::ios::binary);
        auto put = [&](std::uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i)
                out.put(static_cast<char>(v >> (8 * i)));
        };
        out.write("RIFF", 4);
        put(36 + frames * 2, 4);
        out.write("WAVEfmt ", 8);
        for (auto [v, n] : {std::pair{16u, 4},
                            {1u, 2},
                            {1u, 2},
                            {std::uint32_t(kRate), 4},
                            {std::uint32_t(kRate * 2), 4},
                            {2u, 2},
                            {16u, 2}})
            put(v, n);
        out.write("data", 4);
        put(frames * 2, 4);
        for (std::uint32_t i = 0; i < frames; ++i)
            put(static_cast<std::uint16_t>(
                    static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * hz * i / kRate))),
                2);
        out.close();
        const auto ogg = dir / (name + ".ogg");
        const std::string command =
            "oggenc --quiet --serial 1 -o '" + ogg.string() + "' '" + wav.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return ogg;
    }

    wg::test::ScratchFolder dir{"ogg"};
    harness::LogCapture log_;
};

TEST_F(OggStreamTest, DecodesWholeProbesAndLoopsBackToTheExactFirstSamples) {
    const auto file = Tone("tone", 0.5, 441);
    std::string error;
    auto probed = ProbeOgg(file, &error);
    ASSERT_TRUE(probed) << error;
    EXPECT_EQ(probed->channels, 1);
    EXPECT_EQ(probed->sampleRate, kRate);
    EXPECT_EQ(probed->frames, std::size_t(kRate / 2));
    EXPECT_TRUE(probed->samples.empty());
    auto whole = DecodeOgg(file, &error);
    ASSERT_TRUE(whole) << error;
    // One channel means one sample per frame, which the indexing by frame count below depends on.
    ASSERT_EQ(whole->samples.size(), whole->frames);

    // Two and a half lengths read in odd-sized pieces are the clip repeated, sample for sample.
    auto stream = OggStream::Open(file, &error);
    ASSERT_TRUE(stream);
    std::vector<std::int16_t> played;
    // 3001 does not divide the clip's 22050 frames, so the loop point falls inside a piece: seven
    // pieces cover 21007 frames and the eighth crosses the end after 1043 more.
    std::vector<std::int16_t> piece(3001);
    while (played.size() < whole->frames * 5 / 2) {
        const std::size_t got = stream->Read(piece, true);
        // A looping read fills the whole span, carrying on from the start when the clip ends. A
        // short count at the wrap would be a gap in the sound.
        ASSERT_EQ(got, piece.size());
        played.insert(played.end(), piece.begin(), piece.end());
    }
    // The modulo maps sample 22050 back to sample 0, so a sample lost or repeated at the join
    // fails from there on.
    for (std::size_t i = 0; i < played.size(); ++i)
        ASSERT_EQ(played[i], whole->samples[i % whole->frames]) << "sample " << i;

    // Without the loop the stream ends with the clip.
    stream->Rewind();
    // There is room for 500 frames more than the clip has, so the count returned shows where the
    // stream stopped. Another read gives 0 and does not wrap round.
    std::vector<std::int16_t> all(whole->frames + 500);
    EXPECT_EQ(stream->Read(all, false), whole->frames);
    EXPECT_EQ(stream->Read(all, false), 0u);
}

TEST_F(OggStreamTest, DamagedFilesAreRefusedWithAReason) {
    std::ofstream(dir / "text.ogg") << "not an ogg file at all";
    const auto torn = Tone("torn", 0.5, 441);
    std::filesystem::resize_file(torn, 60);
    for (const auto& file : {dir / "text.ogg", torn, dir / "absent.ogg"}) {
        std::string error;
        EXPECT_FALSE(DecodeOgg(file, &error)) << file;
        EXPECT_FALSE(error.empty()) << file;
        EXPECT_FALSE(OggStream::Open(file, &error)) << file;
    }
}

// What a streamed voice sounds like on a loopback device that renders on demand, with Pump
// called between pieces as the frame loop does.
TEST_F(OggStreamTest, AStreamedLoopPlaysOnWithoutAGapAndAPlainStreamEnds) {
    std::string error;
    auto backend = OpenAlBackend::OpenLoopback(kRate, &error);
    // A machine without loopback rendering skips the test and does not fail it.
    if (!backend) GTEST_SKIP() << error;
    // 0.4 s at 500 Hz is 200 whole cycles, so the wave continues smoothly over the join and any
    // dip in level comes from missing audio.
    const auto file = Tone("loop", 0.4, 500);
    auto format = ProbeOgg(file, &error);
    ASSERT_TRUE(format) << error;
    const BufferId clip = backend->CreateStream(file, *format);
    ASSERT_NE(clip, 0u);

    VoiceRequest request;
    request.buffer = clip;
    request.state.loop = true;
    const VoiceId voice = backend->Start(request);
    ASSERT_NE(voice, 0u);
    // Render 2 s (five loops) in 20 ms pieces; every piece must carry the tone.
    std::vector<float> piece(2 * kRate / 50);
    double quietest = 1;
    for (int i = 0; i < 100; ++i) {
        // Pump keeps the voice supplied with decoded audio and has to run between renders; a
        // stream left without it runs dry.
        backend->Pump();
        backend->Render(piece);
        // RMS of the left channel. The output is interleaved stereo, hence the step of 2: a piece
        // of 1764 floats is 882 frames, or 20 ms.
        double sum = 0;
        for (std::size_t s = 0; s < piece.size(); s += 2)
            sum += double(piece[s]) * piece[s];
        // The first three pieces are left out so that the start of the voice does not count as a
        // gap.
        if (i > 2) quietest = std::min(quietest, std::sqrt(sum / (piece.size() / 2)));
    }
    EXPECT_GT(quietest, 0.1) << "a piece went quiet: the loop has a gap";
    EXPECT_TRUE(backend->IsSounding(voice));
    backend->Stop(voice);
    EXPECT_FALSE(backend->IsSounding(voice));

    request.state.loop = false;
    const VoiceId once = backend->Start(request);
    // Forty pieces of 20 ms make 0.8 s, twice the clip's length. The limit keeps a voice that
    // never ends from hanging the test.
    for (int i = 0; i < 40 && backend->IsSounding(once); ++i) {
        backend->Pump();
        backend->Render(piece);
    }
    EXPECT_FALSE(backend->IsSounding(once)) << "0.4 s of sound is over within 0.8 s";
    backend->DestroyBuffer(clip);
    // The request still carries the old buffer id. Starting it must give 0, the id for no voice.
    EXPECT_EQ(backend->Start(request), 0u) << "a destroyed stream plays no more";
}

}  // namespace
