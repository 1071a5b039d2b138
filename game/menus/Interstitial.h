#pragma once
// The full-screen interstitial advert: drawn over everything (its canvas sorts above the menus,
// the popups and the fader), it takes every tap so nothing below it can be pressed, ducks the
// music under it through the mixer, counts down and only then offers its close button. Closing
// puts the mix back where it was heading and leaves the game exactly as it was underneath.
// It holds the modal layer as an advert while it is up (and, gone without a close as the game
// shuts down, lets go with itself), so button actions wait for it.
//
// A stuck advert (one that never offers its close button) is closed by a watchdog after
// kWatchdogSeconds with a warning. All timing is real time: an advert runs outside the game's
// clock.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/ModalLayer.h"
#include "services/ads/AdScreen.h"

namespace wg::ui {
class CanvasGroup;
class Label;
}  // namespace wg::ui
struct HouseAdvert;

class Interstitial : public wg::Component {
public:
    // Above the menus (100), the reward popups (150) and the scene fader (1000).
    static constexpr int kCanvasOrder = 2000;
    static constexpr float kCloseAfterSeconds = 5;
    static constexpr float kWatchdogSeconds = 30;
    static constexpr float kFadeSeconds = 0.25f;

    // Builds the advert on screen for `presentation` (in the scene that survives loads).
    static Interstitial& Show(wg::services::ads::AdPresentation presentation,
                              const HouseAdvert& advert);
    // The one on screen, if any.
    static inline wg::Ref<Interstitial> Current;

    bool CloseOffered() const;
    const std::string& Network() const { return presentation_.network; }
    // The player's close (only once it is offered).
    void OnCloseButton();
    void OnAdvertClicked();

    wg::Ref<wg::ui::CanvasGroup> group;
    wg::Ref<wg::ui::Label> countdown;
    wg::Ref<wg::GameObject> countdownBadge;
    wg::Ref<wg::GameObject> closeButton;

protected:
    void OnFrame() override;

private:
    void Close(bool byWatchdog);
    void Duck();
    void Unduck();

    wg::services::ads::AdPresentation presentation_;
    double shownAt_ = 0;
    bool closed_ = false;
    int shownCount_ = -1;
    std::array<wg::MixerGroupSettings, wg::kMixerGroupCount> mixBefore_{};
    bool ducked_ = false;
    ModalLayer::Hold advertHold_;
};

// The screen the desktop networks show their ads on: one interstitial at a time, a house advert
// each, in turn.
class HouseAdScreen final : public wg::services::ads::AdScreen {
public:
    bool Present(wg::services::ads::AdPresentation presentation) override;
    bool IsShowing() const override;
    // Interstitials put on screen so far for `network`.
    int Shown(const std::string& network) const;

private:
    std::map<std::string, int> shown_;
};
