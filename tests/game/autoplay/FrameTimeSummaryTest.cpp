#include "game/autoplay/FrameTimeSummary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

// The summary stands in for a sorted list of every frame time: its quantiles must match that
// list's to within the bins' 1 %, on a spread that has a long tail like real frames do.
TEST(FrameTimeSummary, QuantilesMatchTheSortedListWithinOnePercent) {
    std::mt19937 random(7);
    std::lognormal_distribution<double> frameMs(1.0, 0.6);
    FrameTimeSummary summary;
    std::vector<double> all;
    for (int i = 0; i < 50000; ++i) {
        const double ms = i % 997 == 0 ? 250.0 + i / 1000.0 : frameMs(random);  // a few stalls
        summary.Add(ms);
        all.push_back(ms);
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(summary.Count(), all.size());
    EXPECT_EQ(summary.Worst(), all.back());
    for (double q : {0.0, 0.1, 0.5, 0.9, 0.99, 0.999, 1.0}) {
        const double exact = all[std::min(all.size() - 1, static_cast<size_t>(q * all.size()))];
        EXPECT_GE(summary.Quantile(q), exact * 0.9999) << q;
        EXPECT_LE(summary.Quantile(q), exact * 1.0101) << q;
    }
}

TEST(FrameTimeSummary, EmptyZeroAndHugeFramesStayInRange) {
    FrameTimeSummary summary;
    EXPECT_EQ(summary.Quantile(0.5), 0);
    summary.Add(0);
    summary.Add(1e9);  // a frame of eleven days: the last bin, the worst exactly
    EXPECT_EQ(summary.Worst(), 1e9);
    EXPECT_LE(summary.Quantile(0), 0.001);
    EXPECT_EQ(summary.Quantile(1), 1e9);
}
