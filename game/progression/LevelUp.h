#pragma once
// The level-up popup: dims the screen, plays a short fanfare, shows the previous level and flips
// it to the new one at the peak of a scale pulse, and waits for the player. Closing it grants
// the level's reward: a free mystery skin, a free mystery clothing item, or coins. While it is
// open the end-of-round panel waits (IS_REWARDING_PLAYER).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace wg {
class Animator;
class AudioSource;
class ParticleEmitter;
}  // namespace wg
namespace wg::ui {
class Image;
class Label;
}  // namespace wg::ui

class LevelUp : public wg::Component {
public:
    static constexpr float kSkinChance = 0.15f;

    wg::Ref<wg::ui::Label> levelText;
    wg::Ref<wg::ParticleEmitter> emitter;
    wg::Ref<wg::Animator> animator;
    wg::Ref<wg::ui::Image> blackFade;
    wg::Ref<wg::AudioSource> pitchedSource;
    wg::Ref<wg::AudioSource> noPitchSource;

    void Init(int newLevel);
    // Once per popup; later calls do nothing.
    void OnClose();

    // The coins of a coin reward for a draw r in [0, 1].
    static int CoinReward(float r);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    wg::Sequence ScaleUpDown(wg::Ref<wg::GameObject> obj, int newLevel);
    wg::Sequence ExitAndDestroy();
    void PlayLoadSounds();
    void ChooseReward();

    bool holdsRewardFlag_ = false;
    bool closing_ = false;
};
