#pragma once
// The status bar of the title, level-select and game scenes: coin balance, level and experience
// bar. It animates coin rewards (a "+amount" label rises, flies into the counter, a jingle
// plays, the counter pulses and shows the new balance) and rebuilds the profile's lists of
// still-locked clothing, one item per frame. Reached as wg::Current<UserController>: the first
// one created while none is alive; each scene brings its own, and a second one alive at the same
// time stays uninstalled.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Current.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace wg::ui {
class Label;
}

class UserController : public wg::Component {
public:
    static constexpr const char* kCoinsPrefab = "Prefabs/CoinsPrefab";
    // The flying amount label's motion.
    static constexpr float kRiseSeconds = 0.85f;
    static constexpr float kRiseHeight = 125;
    static constexpr float kFlySeconds = 0.4f;
    static constexpr float kFlyEndScale = 0.25f;
    static constexpr float kPulseSeconds = 0.15f;
    static constexpr float kPulseScale = 1.3f;

    wg::Ref<wg::ui::Label> totalCoins;
    wg::Ref<wg::ui::Label> xpLevelText;
    wg::Ref<wg::GameObject> xpProgressBar;  // the fill; its horizontal scale is the progress
    wg::SequenceHandle createEqListsRoutine;
    std::string coinsPrefab;  // the template path, once checked on scene start

    void UpdateXPInfo();
    void StartCreateLockedEqLists();
    // A reward popup hands out coins: clears the rewarding flag, then animates the credit.
    void AddCoinsToPlayerAccount(int coinsToAdd);
    void DismissMessage(std::string_view textId, int coinsToAdd);
    // Coins already in the profile (a daily reward or a level's prize, both credited before
    // their popup showed), shown arriving: the same animation, crediting nothing.
    void ShowCoinsArriving(int coins);
    void ShowCoinTotal();

    wg::Sequence CreateLockedEqLists();
    wg::Sequence AddCoinsToTotal(int coinsToAdd, bool credit = true);
    // Rises from `start` (the copy's own layout position), then flies to the world position
    // `target`, shrinking, and destroys the copy.
    wg::Sequence FadeMoveToTarget(wg::Ref<wg::GameObject> copy, wg::Vec2 target, std::string text);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};
