#pragma once
// The bot's trip through the meta-game between rounds: the store (buying a mystery box or skin
// when the coins allow, confirming, then wearing or dismissing the prize) and the character
// creator (a tab, an item, a palette, now and then another skin, then leaving with a save).
// Two routes alternate: the level select's store and its creator button, or the end panel's
// Dress Up button and the creator's own store button.
#include <cstdint>
#include <functional>
#include <utility>

namespace wg {
class GameObject;
}

class MetaGameVisit {
public:
    enum class Route { StoreFirst, CreatorFirst };
    using TapFn = std::function<bool(wg::GameObject*)>;

    explicit MetaGameVisit(TapFn tap) : tap_(std::move(tap)) {}

    void Begin(Route route);
    bool Active() const { return phase_ != Phase::Idle; }
    // Gives up on the visit (a round started after all).
    void End() { phase_ = Phase::Idle; }
    Route CurrentRoute() const { return route_; }
    // One action in the level select or the creator; false when there was nothing to do yet.
    bool StepLevelSelect();
    bool StepCreator();
    int Purchases() const { return purchases_; }
    // The coins the store took for the prizes it gave, and those prizes.
    int64_t StoreCoins() const { return storeCoins_; }
    int Prizes() const { return prizes_; }

private:
    enum class Phase { Idle, OpenStore, Buy, AfterBuy, LeaveStore, Dress, Leave };

    // Answers decision popups, takes or dismisses prizes; true when it pressed something.
    bool HandleOverlays();
    bool StepStore();
    bool TimedOut();

    TapFn tap_;
    Route route_ = Route::StoreFirst;
    Phase phase_ = Phase::Idle;
    int dressActions_ = 0;
    int storeWaits_ = 0;
    double began_ = 0;
    int purchases_ = 0;
    // The price of the store button last tapped, until its prize shows (the purchase went
    // through) or a notice says it did not.
    int pendingPrice_ = 0;
    int64_t storeCoins_ = 0;
    int prizes_ = 0;
};
