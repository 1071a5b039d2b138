/*
 * Answers questions about an object by walking from it up to the root and combining the enabled
 * groups found, and fades a group over time. Nothing is cached, so a changed field counts from the
 * next query. An object with no group above it gets alpha 1 and true for both flags.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace wg::ui {
namespace {

template <class Visit>
void WalkGroups(const GameObject& object, Visit visit) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        if (!o->HasKind(CanvasGroup::kKind)) continue;
        for (const auto& c : o->Components()) {
            if (!c->HasKind(CanvasGroup::kKind)) continue;
            auto* group = static_cast<const CanvasGroup*>(c.get());
            if (!group->Enabled()) continue;
            visit(*group);
            // The group that ignores its parents is itself visited first; the walk then ends, so
            // its own settings still count.
            if (group->ignoreParentGroups) return;
        }
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    WalkGroups(object, [&](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

bool CanvasGroup::IsInteractable(const GameObject& object) {
    bool interactable = true;
    WalkGroups(object,
               [&](const CanvasGroup& g) { interactable = interactable && g.interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    WalkGroups(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

Sequence FadeGroup(Ref<CanvasGroup> group, float startAlpha, float endAlpha, float duration,
                   TweenEnd end) {
    // The Ref is captured by value and tested on each step, since the group may be destroyed while
    // the fade is waiting.
    auto fade = Tween(
        duration,
        [group, startAlpha, endAlpha](float t) {
            if (!group) return false;
            group->alpha = Smoothstep(startAlpha, endAlpha, t);
            return true;
        },
        end);
    co_await fade;
    if (group) group->alpha = endAlpha;
}

}  // namespace wg::ui
