#pragma once
// A curve through keys (time, value, in- and out-tangent), evaluated as a cubic Hermite spline
// between neighbouring keys. Before the first key and after the last it holds the end values.
#include <vector>

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    enum class WrapMode { Clamp };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys);

    // Kept for settings that name them; both hold the end values.
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    float Evaluate(float time) const;
    const std::vector<CurveKey>& Keys() const { return keys_; }
    void AddKey(CurveKey key);

private:
    std::vector<CurveKey> keys_;  // sorted by time
};
