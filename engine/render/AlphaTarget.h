#pragma once
// Something whose opacity an Animator can drive: a UI canvas group, a sprite renderer. The
// Animator finds it among the components of the object an alpha track names.
namespace wg {

class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float AnimatedAlpha() const = 0;
    virtual void SetAnimatedAlpha(float alpha) = 0;
};

}  // namespace wg
