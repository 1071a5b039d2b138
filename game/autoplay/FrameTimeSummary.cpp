#include "game/autoplay/FrameTimeSummary.h"

#include <algorithm>
#include <cmath>

int FrameTimeSummary::BinOf(double milliseconds) {
    if (!(milliseconds > kSmallest)) return 0;  // also NaN
    const double bin = std::ceil(std::log(milliseconds / kSmallest) / std::log(kBinRatio));
    return static_cast<int>(std::min<double>(bin, kBins - 1));
}

double FrameTimeSummary::UpperEdge(int bin) {
    return kSmallest * std::pow(kBinRatio, bin);
}

void FrameTimeSummary::Add(double milliseconds) {
    ++bins_[BinOf(milliseconds)];
    ++count_;
    worst_ = std::max(worst_, milliseconds);
}

double FrameTimeSummary::Quantile(double q) const {
    if (count_ == 0) return 0;
    // The same rank the sorted list gave: element floor(q * count), clamped to the last.
    const uint64_t rank =
        std::min(count_ - 1, static_cast<uint64_t>(std::clamp(q, 0.0, 1.0) * count_));
    uint64_t seen = 0;
    for (int bin = 0; bin < kBins; ++bin) {
        seen += bins_[bin];
        // The last bin has no upper edge of its own.
        if (seen > rank) return bin == kBins - 1 ? worst_ : std::min(UpperEdge(bin), worst_);
    }
    return worst_;
}
