/*
 * Checks how start words are drawn, with a scripted random source in place of the real one and the
 * log captured. Building a deal filters the word list and logs what is wrong with it; each draw
 * then takes random indices until one is acceptable. The caller keeps the chosen index between
 * draws: it goes in as the one to avoid and comes out as the one dealt.
 */
#include "game/round/StartWordDeal.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Random.h"
#include "engine/testing/LogCapture.h"

namespace {

class StartWordDealTest : public testing::Test {
protected:
    // The random source is global, so the earlier one is kept and put back in TearDown; otherwise
    // later tests would draw from this script.
    void SetUp() override { previous_ = wg::Random::SetSource(scripted_); }
    void TearDown() override { wg::Random::SetSource(previous_); }

    std::shared_ptr<wg::ScriptedRandom> scripted_ = std::make_shared<wg::ScriptedRandom>(7);
    std::shared_ptr<wg::RandomSource> previous_;
    wg::harness::LogCapture logs_;
};

TEST_F(StartWordDealTest, NeverThePreviousIndexNorABlockedWord) {
    const std::vector<std::string> words = {"garden", "planet", "banned", "window"};
    const StartWordDeal deal(words, {10, 20, 30, 40}, WordSet{"banned"}, 10);
    // A blocked word is ordinary data, not an error.
    EXPECT_EQ(logs_.Errors(), 0u);
    EXPECT_EQ(deal.DealableCount(), 3u);

    // 1 is the previous index, 2 is blocked (and becomes the index to avoid), so 2 again is
    // skipped too; 1 is still the word dealt last; 0 is dealt.
    scripted_->PushInt(1).PushInt(2).PushInt(2).PushInt(1).PushInt(0);
    int32_t chosen = 1;
    EXPECT_EQ(deal.Draw(chosen), 0);
    EXPECT_EQ(chosen, 0);
    // Nothing left over means all five scripted values were used, so four were rejected. The loop
    // below runs on what the source supplies after its script.
    EXPECT_EQ(scripted_->PendingInts(), 0u);

    // Draw overwrites `chosen`, so the previous deal needs its own copy to compare with.
    int32_t last = chosen;
    for (int i = 0; i < 2000; ++i) {
        const auto next = deal.Draw(chosen);
        ASSERT_TRUE(next.has_value());
        ASSERT_NE(*next, last);
        ASSERT_NE(*next, 2);
        last = *next;
    }
}

TEST_F(StartWordDealTest, BrokenDataIsSkippedAndNamed) {
    // One count short, one word too long for six slots, one empty entry.
    const std::vector<std::string> words = {"garden", "", "toolongword", "planet", "window"};
    // "window" has no count and drops out with the empty and the long entry. "garden" and "planet"
    // fill six slots exactly and stay.
    const StartWordDeal deal(words, {1, 2, 3, 4}, WordSet{}, 6);
    EXPECT_TRUE(logs_.Contains(wg::LogLevel::Error, "5 words but only 4 combination counts"));
    EXPECT_TRUE(logs_.Contains(wg::LogLevel::Error, "longer than the board's 6 slots"));
    EXPECT_TRUE(logs_.Contains(wg::LogLevel::Error, "\"toolongword\""));
    EXPECT_TRUE(logs_.Contains(wg::LogLevel::Error, "empty"));
    EXPECT_EQ(deal.DealableCount(), 2u);
    int32_t chosen = -1;
    for (int i = 0; i < 200; ++i) {
        const auto next = deal.Draw(chosen);
        // Indices are positions in the original list, so "planet" is still 3 after the entries
        // before it were skipped.
        ASSERT_TRUE(next == 0 || next == 3) << *next;
    }
}

TEST_F(StartWordDealTest, TooFewDealableWordsNeitherHangsNorCrashes) {
    {
        const StartWordDeal one({"garden", "banned"}, {1, 2}, WordSet{"banned"}, 10);
        EXPECT_TRUE(logs_.Contains(wg::LogLevel::Error, "1 dealable start words"));
        // The previous index is the only dealable one, so insisting on a different word would
        // never end.
        int32_t chosen = 0;
        EXPECT_EQ(one.Draw(chosen), 0);  // the only word comes again
        EXPECT_EQ(one.Draw(chosen), 0);
    }
    const StartWordDeal none({}, {}, WordSet{}, 10);
    EXPECT_TRUE(logs_.Contains(wg::LogLevel::Error, "0 dealable start words"));
    int32_t chosen = -1;
    EXPECT_FALSE(none.Draw(chosen).has_value());
    // A failed draw leaves the caller's index as it was.
    EXPECT_EQ(chosen, -1);
}

}  // namespace
