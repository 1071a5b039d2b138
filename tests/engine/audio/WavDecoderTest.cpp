// Decoding WAV files: every sample format we accept, and damaged files that
// must be refused without reading out of bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/audio/WavDecoder.h"

using namespace wg;

namespace {

// Appends the low `bytes` bytes, lowest first, as WAV fields are stored: the value 1 in two bytes
// becomes 01 00.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Copies exactly four characters and no terminating null, so the tag must have at least four.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// A WAV file with the given format and raw sample bytes.
std::vector<std::uint8_t> Wav(int format, int channels, int bits,
                              const std::vector<std::uint8_t>& data, int rate = 44100) {
    // The layout is fixed at 44 header bytes: the fmt chunk starts at 12 with its size at 16, and
    // the data tag is at 36. The tests below damage files at these offsets.
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    Put(out, static_cast<std::uint32_t>(36 + data.size()), 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, static_cast<std::uint32_t>(format), 2);
    Put(out, static_cast<std::uint32_t>(channels), 2);
    Put(out, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: 16-bit stereo at 44100 Hz gives 176400 and 4.
    Put(out, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    Put(out, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(out, static_cast<std::uint32_t>(bits), 2);
    PutTag(out, "data");
    Put(out, static_cast<std::uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<std::uint8_t> FloatBytes(std::initializer_list<float> values) {
    std::vector<std::uint8_t> out;
    for (float v : values) {
        // Copying the bytes gives the float's exact bit pattern without breaking the aliasing
        // rules, and NaN passes through as it is.
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        Put(out, bits, 4);
    }
    return out;
}

// One mono file and the samples it must decode to. The name becomes part of the test's name, so it
// must be unique and purely alphanumeric.
struct FormatCase {
    const char* name;
    int format;
    int bits;
    std::vector<std::uint8_t> data;
    std::vector<std::int16_t> expected;
};
// GoogleTest finds this by overload and prints the case's name in place of its raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class WavFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WavFormats, DecodeToSixteenBit) {
    const FormatCase& c = GetParam();
    std::string error;
    auto pcm = DecodeWav(Wav(c.format, 1, c.bits, c.data), &error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->samples, c.expected);
    EXPECT_EQ(pcm->Frames(), c.expected.size());
}

// 8-bit samples are unsigned around 0x80, so 0xFF gives 127 << 8 and 0x00 gives -32768. The 24 and
// 32-bit cases keep the top two bytes: 11 00 40 is 0x4000, or 16384, and the 0x11 is dropped. For
// floats, -2 is clamped to -1 and gives -32767, while NaN becomes 0.
INSTANTIATE_TEST_SUITE_P(
    All, WavFormats,
    ::testing::Values(
        FormatCase{"pcm8", 1, 8, {0x80, 0xFF, 0x00}, {0, 127 << 8, -32768}},
        FormatCase{"pcm16", 1, 16, {0x00, 0x40, 0x00, 0xC0}, {16384, -16384}},
        FormatCase{"pcm24", 1, 24, {0x11, 0x00, 0x40, 0x22, 0x00, 0xC0}, {16384, -16384}},
        FormatCase{"pcm32", 1, 32, {0, 0, 0x00, 0x40, 0, 0, 0x00, 0xC0}, {16384, -16384}},
        // Out-of-range and non-finite floats are clamped or silenced, never wrapped.
        FormatCase{"float", 3, 32, FloatBytes({0.5f, -2.0f, NAN}), {16384, -32767, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavDecoder, StereoLengthAndFormatOnly) {
    std::vector<std::uint8_t> data(4 * 441, 0);  // 441 stereo frames at 16 bits
    auto bytes = Wav(1, 2, 16, data, 44100);
    // Passing null for the error is allowed when the reason is not wanted.
    auto full = DecodeWav(bytes, nullptr);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->channels, 2);
    EXPECT_EQ(full->Frames(), 441u);
    EXPECT_DOUBLE_EQ(full->Seconds(), 0.01);
    // Probing needs only the head of the file and its size.
    auto header = ProbeWav(std::span(bytes).first(64), bytes.size(), nullptr);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->Frames(), 441u);
    EXPECT_TRUE(header->samples.empty());
    // Forty bytes fewer at 4 bytes a frame is ten frames fewer, 431. The file size passed in
    // limits the length, although the header still claims 441 frames.
    auto cut = ProbeWav(std::span(bytes).first(64), bytes.size() - 40, nullptr);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->Frames(), 431u);  // a truncated file is as long as what is there
}

TEST(WavDecoder, TruncatedDataKeepsWhatIsThere) {
    auto bytes = Wav(1, 1, 16, {1, 0, 2, 0, 3, 0});
    // The header still promises six bytes but three remain: one whole sample, which is kept, and
    // half of another, which is dropped.
    bytes.erase(bytes.end() - 3, bytes.end());  // one and a half samples lost
    auto pcm = DecodeWav(bytes, nullptr);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->samples, (std::vector<std::int16_t>{1}));
}

TEST(WavDecoder, SkipsUnknownChunksIncludingOddSizedOnes) {
    auto bytes = Wav(1, 1, 16, {7, 0});
    std::vector<std::uint8_t> extra;
    PutTag(extra, "LIST");
    // The size field says 3 because the pad byte is not counted. A reader that moved on by 3 alone
    // would land a byte early and miss the fmt chunk.
    Put(extra, 3, 4);
    extra.insert(extra.end(), {1, 2, 3, 0});  // three bytes and the pad byte
    // Offset 12 is just after the WAVE tag, so the extra chunk comes before fmt. The RIFF size is
    // left unchanged, so decoding cannot depend on it being exact.
    bytes.insert(bytes.begin() + 12, extra.begin(), extra.end());
    auto pcm = DecodeWav(bytes, nullptr);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->samples, (std::vector<std::int16_t>{7}));
}

TEST(WavDecoder, RefusesDamagedOrUnsupportedFiles) {
    // Most cases change one thing in this small good file, so a refusal points to that one thing.
    auto valid = Wav(1, 1, 16, {0, 0});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    // As long as the good file, so it is refused for its content and not for being short.
    cases.push_back({"not riff", std::vector<std::uint8_t>(valid.size(), 'x')});
    cases.push_back({"header only", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 12)});
    cases.push_back({"compressed", Wav(2, 1, 16, {0, 0})});
    cases.push_back({"six channels", Wav(1, 6, 16, {0, 0})});
    cases.push_back({"12-bit", Wav(1, 1, 12, {0, 0})});
    cases.push_back({"64-bit float", Wav(3, 1, 64, {0, 0})});
    // A rate of 0 would leave the clip's length in seconds undefined.
    cases.push_back({"rate 0", Wav(1, 1, 16, {0, 0}, 0)});
    auto huge = valid;
    // These are the low two bytes of the fmt chunk's size, which goes from 16 to 65535 in a file
    // of 46 bytes.
    huge[16] = 0xFF;  // fmt chunk claims far more bytes than the file has
    huge[17] = 0xFF;
    cases.push_back({"fmt past end", huge});
    auto noData = valid;
    noData[36] = 'j';  // "data" renamed: no sample chunk at all
    cases.push_back({"no data", noData});
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by the one before cannot pass for this
        // one's reason.
        std::string error;
        EXPECT_FALSE(DecodeWav(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
