#pragma once
// The dimming of the reward popups: each frame the layer's alpha eases from where it is toward
// `targetAlpha` with t = 2 x elapsed game seconds, ending on the frame drawn with t >= 1 (about
// half a second, exactly at the target).
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <string_view>

namespace wg {
class Animator;
class ParticleEmitter;
}  // namespace wg
namespace wg::ui {
class Image;
}

wg::Sequence FadeRewardBackdrop(wg::Ref<wg::ui::Image> blackFade, float targetAlpha);

// The popup's animator: play a state; hide its object. Nothing when it is gone. (Kept apart so
// that files using the character's skeleton need not see the animator's state type.)
void PlayAnimatorState(const wg::Ref<wg::Animator>& animator, std::string_view state);
void HideAnimatorObject(const wg::Ref<wg::Animator>& animator);
// Once the popup has faded out, its canvas (holding the clear backdrop) goes too, so that
// nothing of it takes taps or draws during the tail before the popup is destroyed.
void HideCanvasOf(const wg::Ref<wg::ui::Image>& blackFade);
// What every reward popup does as its close is pressed, before it runs its own exit: the large
// click, the music back to its full mix, and no more sparks.
void BeginRewardPopupClose(const wg::Ref<wg::ParticleEmitter>& emitter);
