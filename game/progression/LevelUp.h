#pragma once
// The level-up popup: dims the screen, plays a short fanfare, shows the previous level and flips
// it to the new one at the peak of a scale pulse, and waits for the player. Closing it presents
// the level's prize: a free mystery skin, a free mystery clothing item, or coins. The prize is
// granted before the popup opens (GrantPrize, saved with the level), so a game closed while the
// popup is up keeps it. While it is open the end-of-round panel waits (IS_REWARDING_PLAYER).
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/core/Equipment.h"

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

    // What a level brings; exactly one of the three is set.
    struct Prize {
        std::optional<std::string> skin;
        std::optional<Equipment> type;
        int index = -1;
        int coins = 0;
    };
    // Draws the level's prize and writes it to the profile at once (skin, clothing or coins);
    // the caller's save keeps it.
    static Prize GrantPrize();

    void Init(int newLevel, Prize prize);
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
    void PresentPrize();

    bool holdsRewardFlag_ = false;
    bool closing_ = false;
    Prize prize_;
};
