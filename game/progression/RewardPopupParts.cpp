/*
 * Offers the reward popups' dimming, animator and closing steps as free functions that take the
 * parts they act on. The fade is a sequence spread over frames; the others act at once and skip a
 * reference that is empty.
 */
#include "game/progression/RewardPopupParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "game/presentation/SoundController.h"

wg::Sequence FadeRewardBackdrop(wg::Ref<wg::ui::Image> blackFade, float targetAlpha) {
    const double start = wg::Time::GameTime();
    float t = 0;
    do {
        // Measured from the clock, not summed per frame: 0.25 s after the start t is 0.5. Each
        // step eases from the alpha already reached, so at t = 0.5 half of the remaining distance
        // is covered.
        t = static_cast<float>((wg::Time::GameTime() - start) * 2);
        if (blackFade) {
            blackFade->color =
                blackFade->color.WithAlpha(wg::Smoothstep(blackFade->color.a, targetAlpha, t));
        }
        co_await wg::NextFrame();
    } while (t < 1);
}

void PlayAnimatorState(const wg::Ref<wg::Animator>& animator, std::string_view state) {
    if (animator) animator->Play(state);
}

void HideAnimatorObject(const wg::Ref<wg::Animator>& animator) {
    if (animator) animator->GetGameObject().SetActive(false);
}

void HideCanvasOf(const wg::Ref<wg::ui::Image>& blackFade) {
    if (!blackFade) return;
    wg::GameObject& layer = blackFade->GetGameObject();
    (layer.Parent() ? *layer.Parent() : layer).SetActive(false);
}

void BeginRewardPopupClose(const wg::Ref<wg::ParticleEmitter>& emitter) {
    if (SoundController* sound = wg::Current<SoundController>::Get()) {
        sound->PlayLargeButtonClick();
        sound->BlendSnapshots(true);
    }
    if (emitter) emitter->emitting = false;
}
