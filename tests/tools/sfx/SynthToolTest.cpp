// The synthesiser run as the build runs it: the same recipe always gives the
// same bytes, a bad recipe fails with its file and line and writes nothing,
// and loops come out exactly as long as their bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/WavDecoder.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// The tool sits beside the generated assets in the build tree.
fs::path ToolPath() {
    return fs::path(WG_GENERATED_DIR).parent_path() / "tools" / "sfx" / "wg_sfx";
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SynthToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(ToolPath())) {
            GTEST_SKIP() << "no synthesiser at " << ToolPath();
        }
    }

    // Runs the tool; returns its exit status and leaves its errors in `errors`.
    int Run(const fs::path& recipe, const fs::path& out) {
        const fs::path log = dir / "stderr.txt";
        const std::string command = "'" + ToolPath().string() + "' '" + recipe.string() + "' '" +
                                    out.string() + "' 2> '" + log.string() + "'";
        const int status = std::system(command.c_str());
        errors = ReadAll(log);
        return status;
    }
    fs::path Write(const std::string& name, const std::string& text) {
        fs::path path = dir / name;
        std::ofstream(path) << text;
        return path;
    }

    wg::test::ScratchFolder dir{"sfx-tool"};
    std::string errors;
};

TEST_F(SynthToolTest, RendersTheSameBytesEveryTime) {
    const fs::path recipe = fs::path(WG_ASSETS_DIR) / "sound" / "cheer.sfx";  // scattered grains
    ASSERT_EQ(Run(recipe, dir / "a.wav"), 0) << errors;
    ASSERT_EQ(Run(recipe, dir / "b.wav"), 0) << errors;
    const std::string a = ReadAll(dir / "a.wav");
    EXPECT_GT(a.size(), 1000u);
    EXPECT_EQ(a, ReadAll(dir / "b.wav"));
    EXPECT_EQ(a, ReadAll(fs::path(WG_GENERATED_DIR) / "Sounds" / "CHEER.wav"));
}

TEST_F(SynthToolTest, LoopsAreExactlyTheirBarsLong) {
    // A note longer than the loop folds round instead of lengthening it.
    fs::path recipe = Write("loop.sfx", "loop bpm=120 bars=2 channels=2\ntone freq=A3 dur=6\n");
    ASSERT_EQ(Run(recipe, dir / "loop.wav"), 0) << errors;
    const std::string bytes = ReadAll(dir / "loop.wav");
    auto pcm =
        wg::DecodeWav({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, nullptr);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->Frames(), 4u * 44100u);
}

struct BadRecipe {
    const char* text;
    const char* message;  // expected in the error, after "<file>:<line>: "
};
void PrintTo(const BadRecipe& c, std::ostream* os) {
    *os << c.message;
}

class BadRecipes : public SynthToolTest, public ::testing::WithParamInterface<BadRecipe> {};

TEST_P(BadRecipes, FailWithFileAndLineAndWriteNothing) {
    fs::path recipe = Write("bad.sfx", GetParam().text);
    EXPECT_NE(Run(recipe, dir / "bad.wav"), 0);
    EXPECT_NE(errors.find("bad.sfx:"), std::string::npos) << errors;
    EXPECT_NE(errors.find(GetParam().message), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(dir / "bad.wav"));
}

INSTANTIATE_TEST_SUITE_P(
    All, BadRecipes,
    ::testing::Values(
        BadRecipe{"tone freq=440\n", ":1: a recipe starts with"},
        BadRecipe{"sound\n\n# fine\ntone freq=Q5\n", ":4: `freq` wants a number"},
        BadRecipe{"sound\ntone wobble=3\n", ":2: `tone` has no key `wobble`"},
        BadRecipe{"sound\nseq inst=nope pattern=\"C4\"\n", "no instrument named `nope`"},
        BadRecipe{"sound\ninst name=a\nseq inst=a pattern=\"C4 H4\"\n", ":3: `H4` is not a note"},
        BadRecipe{"sound\ntone pattern=\"C4\n", "unterminated quote"},
        BadRecipe{"sound peak=0\ntone\n", "headroom"},
        BadRecipe{"loop\ntone\n", "a loop needs `bars` or `length`"},
        BadRecipe{"sound\n", "the recipe has no voices"},
        BadRecipe{"sound\necho feedback=1\ntone\n", ":2: `feedback` must be"}));

}  // namespace
