// State-variable filter (trapezoidal integration): stays stable while its
// cutoff sweeps every sample, which the whooshes rely on.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sfx/Voice.h"

namespace sfx {

class StateVariableFilter {
public:
    StateVariableFilter(FilterKind kind, double q) : kind_(kind), k_(1.0 / std::max(q, 0.05)) {}

    void SetCutoff(double hz) {
        double limited = std::clamp(hz, 10.0, kSampleRate * 0.45);
        double g = std::tan(std::numbers::pi * limited / kSampleRate);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    double Process(double v0) {
        double v3 = v0 - ic2_;
        double v1 = a1_ * ic1_ + a2_ * v3;
        double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (kind_) {
            case FilterKind::Lowpass:
                return v2;
            case FilterKind::Highpass:
                return v0 - k_ * v1 - v2;
            case FilterKind::Bandpass:
                return k_ * v1;  // unity gain at the centre frequency
            case FilterKind::None:
                break;
        }
        return v0;
    }

private:
    FilterKind kind_;
    double k_;
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace sfx
