#pragma once
// Where a stand-in network shows its interstitial: the game installs a screen that draws a
// full-screen advert over everything (the way Clock and Random install their sources). With
// none installed nothing can be shown, and every show fails as a real network's would without
// an activity to show in.
#include <functional>
#include <memory>
#include <string>

namespace wg::services::ads {

struct AdPresentation {
    std::string network;  // "AdMob", "CirrusAds", "Chartboost"
    // False for a stuck ad: it never offers its close button, so only the screen's watchdog
    // ends it.
    bool completes = true;
    // The player tapped the advert.
    std::function<void()> onClicked;
    // The advert left the screen; `byWatchdog` when it had to be closed for never completing.
    // Called once, on the main thread, after the screen is back to the game.
    std::function<void(bool byWatchdog)> onClosed;
};

class AdScreen {
public:
    virtual ~AdScreen() = default;
    // Puts the advert on screen at once; false when it cannot (another advert is up).
    virtual bool Present(AdPresentation presentation) = 0;
    virtual bool IsShowing() const = 0;

    // The installed screen, or null.
    static AdScreen* Current();
    // Installs a screen (nullptr removes it) and returns the previous one.
    static std::shared_ptr<AdScreen> Install(std::shared_ptr<AdScreen> screen);
};

}  // namespace wg::services::ads
