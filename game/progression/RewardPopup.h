#pragma once
// What the three reward popups (daily reward, level-up, item unlocked) share: the backdrop
// that dims the screen, the modal layer's Reward hold, the sounds as they arrive and as they
// close, and a close that happens once.
//
// As it starts a popup blends the music to the menu mix and plays its arrival: three rising
// whooshes and its own fanfare. OpenReward takes the hold and fades the backdrop in;
// BeginClose, the first time only, plays the large click, blends the music back and stops
// the sparks; ReleaseReward lets go of the hold once the popup has paid out (a popup destroyed
// first lets go with itself).
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/core/ModalLayer.h"

namespace wg {
class Animator;
class AudioSource;
class ParticleEmitter;
}  // namespace wg
namespace wg::ui {
class Image;
}

class RewardPopup : public wg::Component {
public:
    static constexpr float kBackdropAlpha = 0.7f;

    wg::Ref<wg::ParticleEmitter> emitter;
    wg::Ref<wg::Animator> animator;
    wg::Ref<wg::ui::Image> blackFade;
    wg::Ref<wg::AudioSource> pitchedSource;
    wg::Ref<wg::AudioSource> noPitchSource;

protected:
    void OnStart() override;
    // The popup's own part of the arrival sounds, after the whooshes.
    virtual void PlayFanfare() = 0;

    void OpenReward();
    // False when the close has begun already.
    bool BeginClose();
    bool Closing() const { return closing_; }
    void ReleaseReward() { rewardHold_.Release(); }

    // Each frame the backdrop's alpha eases from where it is toward `targetAlpha` with
    // t = 2 x elapsed game seconds, ending on the frame after the one drawn with t >= 1 (about
    // half a second, exactly at the target).
    wg::Sequence FadeBackdrop(float targetAlpha);
    // Once the popup has faded out, its canvas (holding the clear backdrop) goes too, so that
    // nothing of it takes taps or draws during the tail before the popup is destroyed.
    void HideCanvas();
    // The popup's animator: play a state; hide its object. Nothing when it is gone. (Here, so
    // that files using the character's skeleton need not see the animator's state type.)
    void PlayAnimation(std::string_view state);
    void HideAnimation();

private:
    ModalLayer::Hold rewardHold_;
    bool closing_ = false;
};
