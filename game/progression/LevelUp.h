#pragma once
// The level-up popup: dims the screen, plays a short fanfare, shows the previous level and flips
// it to the new one at the peak of a scale pulse, and waits for the player. Closing it presents
// the level's prize: a free mystery skin, a free mystery clothing item, or coins. The prize is
// granted before the popup opens (GrantPrize, saved with the level), so a game closed while the
// popup is up keeps it. While it is open it holds the modal layer as a reward, which the
// end-of-round panel waits out.
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/core/Equipment.h"
#include "game/core/PrizeGranted.h"
#include "game/progression/RewardPopup.h"

namespace wg::ui {
class Label;
}

class LevelUp : public RewardPopup {
public:
    static constexpr float kSkinChance = 0.15f;

    wg::Ref<wg::ui::Label> levelText;

    // What a level brings; exactly one of skin, clothing or coins is set.
    using Prize = GrantedPrize;
    // Draws the level's prize and writes it to the profile at once (skin, clothing or coins);
    // the caller's save keeps it.
    static Prize GrantPrize();

    void Init(int newLevel, Prize prize);
    // Once per popup; later calls do nothing.
    void OnClose();

    // The coins of a coin reward for a draw r in [0, 1].
    static int CoinReward(float r);

protected:
    void PlayFanfare() override;

private:
    wg::Sequence ScaleUpDown(wg::Ref<wg::GameObject> obj, int newLevel);
    wg::Sequence ExitAndDestroy();
    void PresentPrize();

    Prize prize_;
};
