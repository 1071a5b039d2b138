#pragma once
// Frame times summarised as they come, in constant memory: a count, the worst frame and a
// histogram of logarithmic bins 1 % wide, from which any quantile reads to within 1 %. A bot
// that plays for hours must not keep a sample per frame.
#include <array>
#include <cstdint>

class FrameTimeSummary {
public:
    void Add(double milliseconds);

    uint64_t Count() const { return count_; }
    double Worst() const { return worst_; }
    // The frame time that a fraction q (0 to 1) of the frames did not exceed, rounded up to its
    // bin's upper edge (never above the worst frame); 0 without frames.
    double Quantile(double q) const;

private:
    static constexpr double kSmallest = 0.001;  // ms; shorter frames count in the first bin
    static constexpr double kBinRatio = 1.01;
    static constexpr int kBins = 2400;  // up to about 23 s per frame; longer ones share the last

    static int BinOf(double milliseconds);
    static double UpperEdge(int bin);

    std::array<uint64_t, kBins> bins_{};
    uint64_t count_ = 0;
    double worst_ = 0;
};
