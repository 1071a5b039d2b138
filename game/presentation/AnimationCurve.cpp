/*
 * Keeps keys sorted by time, finds the pair around a given time by binary search and blends their
 * values and tangents.
 */
#include "game/presentation/AnimationCurve.h"

#include <algorithm>

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) {
    for (const CurveKey& k : keys)
        AddKey(k);
}

void AnimationCurve::AddKey(CurveKey key) {
    // Keys of equal time keep their insertion order, since upper_bound lands after them.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const CurveKey& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The end checks above ensure that next is neither begin() nor end().
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& k1 = *next;
    const CurveKey& k0 = *(next - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time, hence the dt factor. Keys (0, 0) and (2, 10) with flat
    // tangents at time 0.5 give s = 0.25, h01 = 0.15625 and a result of 1.5625.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}
