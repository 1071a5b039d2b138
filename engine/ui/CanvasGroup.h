#pragma once
// Settings for a whole subtree of the UI: its alpha multiplies every graphic below (groups nest
// by multiplying), `interactable` false makes every button and slider below ignore input,
// `blocksRaycasts` false lets pointers pass through the subtree to what lies beneath.
// `ignoreParentGroups` starts a fresh chain here (alpha and flags of groups above don't apply).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Tween.h"
#include "engine/render/AlphaTarget.h"

namespace wg::ui {

class CanvasGroup final : public Component, public AlphaTarget {
public:
    using KindClass = CanvasGroup;
    static inline const ComponentKindBit kKind = NewComponentKind();
    CanvasGroup() { AddKind(kKind); }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The product of the alphas from this object up to the canvas (or the first group that
    // ignores its parents), and whether every group on that chain is interactable.
    static float EffectiveAlpha(const GameObject& object);
    static bool IsInteractable(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);

    // An Animator's alpha keys drive `alpha`.
    float AnimatedAlpha() const override { return alpha; }
    void SetAnimatedAlpha(float value) override { alpha = value; }
};

// Fades `group` from startAlpha to endAlpha (smoothstep) over `duration` game seconds and leaves
// it at exactly endAlpha; ends at once, changing nothing more, when the group goes.
Sequence FadeGroup(Ref<CanvasGroup> group, float startAlpha, float endAlpha, float duration,
                   TweenEnd end);

}  // namespace wg::ui
