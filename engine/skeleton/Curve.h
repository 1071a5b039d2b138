#pragma once
// How a timeline moves from one key to the next: straight, held until the next key, or along
// a cubic Bezier through (0,0), (cx1,cy1), (cx2,cy2), (1,1) in (time, value) space.
namespace wg {

struct Curve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    static Curve Linear() { return {}; }
    static Curve Stepped() { return {Kind::Stepped}; }
    static Curve Bezier(float cx1, float cy1, float cx2, float cy2) {
        return {Kind::Bezier, cx1, cy1, cx2, cy2};
    }

    // Eased progress for a linear progress t in [0, 1].
    float Apply(float t) const;
};

}  // namespace wg
