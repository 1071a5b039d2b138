/*
 * Gives reward popups their shared arrival, dimming and closing. A derived popup supplies
 * PlayFanfare, calls OpenReward to take the modal hold and dim the screen, and runs its own exit
 * only if BeginClose returns true. The hold stays taken through that exit until it is released.
 */
#include "engine/core/Current.h"
#include "game/progression/RewardPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "game/presentation/Clip.h"
#include "game/presentation/SoundController.h"

void RewardPopup::OnStart() {
    SoundController* sound = wg::Current<SoundController>::Get();
    // Without a sound controller the fanfare is skipped along with the whooshes.
    if (!sound) return;
    sound->BlendSnapshots(false);
    for (float delay : {0.0f, 0.25f, 0.5f})
        sound->PlayClip(Clip("WHOOSH", 0.2f, 0.2f, delay, pitchedSource));
    PlayFanfare();
}

void RewardPopup::OpenReward() {
    rewardHold_ = HoldModal(Modal::Reward);
    StartSequence(FadeBackdrop(kBackdropAlpha));
}

bool RewardPopup::BeginClose() {
    // Guards against a second press, which would otherwise repeat the click and let the caller pay
    // out twice.
    if (closing_) return false;
    closing_ = true;
    if (SoundController* sound = wg::Current<SoundController>::Get()) {
        sound->PlayLargeButtonClick();
        sound->BlendSnapshots(true);
    }
    if (emitter) emitter->emitting = false;
    return true;
}

wg::Sequence RewardPopup::FadeBackdrop(float targetAlpha) {
    return wg::Tween(
        0.5f,
        [backdrop = blackFade, targetAlpha](float t) {
            if (backdrop) {
                backdrop->color =
                    backdrop->color.WithAlpha(wg::Smoothstep(backdrop->color.a, targetAlpha, t));
            }
            return true;
        },
        wg::TweenEnd::FrameAfterLast);
}

void RewardPopup::HideCanvas() {
    if (!blackFade) return;
    wg::GameObject& layer = blackFade->GetGameObject();
    (layer.Parent() ? *layer.Parent() : layer).SetActive(false);
}

void RewardPopup::PlayAnimation(std::string_view state) {
    if (animator) animator->Play(state);
}

void RewardPopup::HideAnimation() {
    if (animator) animator->GetGameObject().SetActive(false);
}
