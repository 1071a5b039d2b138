// The play request: the random name and the pitch band, drawn once.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/presentation/Clip.h"

namespace {

// Answers the top of every range and remembers what was asked.
class RangeRecorder final : public wg::RandomSource {
public:
    float Range(float a, float b) override {
        floats.emplace_back(a, b);
        return b;
    }
    // The upper bound of an int range is exclusive, so the top answer is b - 1: Range(0, 3) gives
    // 2.
    int Range(int a, int b) override {
        ints.emplace_back(a, b);
        return b - 1;
    }
    std::vector<std::pair<float, float>> floats;
    std::vector<std::pair<int, int>> ints;
};

class ClipTest : public ::testing::Test {
protected:
    // SetSource hands back the source it replaces; TearDown reinstalls it so that the recorder
    // does not stay in use after the test.
    void SetUp() override { previous = wg::Random::SetSource(random); }
    void TearDown() override { wg::Random::SetSource(previous); }
    std::shared_ptr<RangeRecorder> random = std::make_shared<RangeRecorder>();
    std::shared_ptr<wg::RandomSource> previous;
};

TEST_F(ClipTest, PitchinessWidensTheBandAndZeroDrawsNothing) {
    Clip plain("THUD", 0.5f, 0.0f, 0.2f);
    EXPECT_FLOAT_EQ(plain.pitch, 1.0f);
    EXPECT_TRUE(random->floats.empty());
    EXPECT_FLOAT_EQ(plain.volume, 0.5f);
    EXPECT_FLOAT_EQ(plain.delay, 0.2f);

    Clip pitched("THUD", 1.0f, 0.25f, 0.0f);
    ASSERT_EQ(random->floats.size(), 1u);
    EXPECT_FLOAT_EQ(random->floats[0].first, 0.65f);
    EXPECT_FLOAT_EQ(random->floats[0].second, 1.30f);
    EXPECT_FLOAT_EQ(pitched.pitch, 1.30f);
    EXPECT_FLOAT_EQ(pitched.lowPitchRange, 0.9f);
    EXPECT_FLOAT_EQ(pitched.highPitchRange, 1.05f);
}

TEST_F(ClipTest, ANameListPicksOneUniformly) {
    // The recorder answers 2 for three names, which selects the last.
    Clip clip(std::vector<std::string>{"A", "B", "C"}, 1.0f, 0.0f, 0.0f);
    ASSERT_EQ(random->ints.size(), 1u);
    EXPECT_EQ(random->ints[0], std::make_pair(0, 3));
    EXPECT_EQ(clip.name, "C");
    Clip none(std::vector<std::string>{}, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(none.name, "");
}

}  // namespace
