#pragma once
// The store menu's content: a mystery box (a random locked piece of clothing) and a mystery skin
// (a random locked animal skin) for coins, and a line with the price of a hint. It shows the
// prices, asks for confirmation, checks
// and takes the coins, and greys an item out once nothing is left to win.
//
// Buying never loses coins: the deduction and the prize are written to the profile in one save
// (Prefs::SaveTogether), and coins are taken only when the draw granted something.
//
// Reached as wg::Current<StoreController>: the first store created while none is alive; a later
// one stays unregistered.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Current.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/core/PrizeGranted.h"
#include "game/menus/StoreItem.h"

namespace wg::ui {
class Button;
class Label;
}  // namespace wg::ui

class StoreController : public wg::Component {
public:
    int priceMysteryBoxCoins = 500;
    int priceMysterySkinCoins = 2500;
    wg::Ref<wg::ui::Label> textPriceMysteryBox;
    wg::Ref<wg::ui::Label> textPriceMysterySkin;
    // The line that tells what a hint costs (hints are taken in a round, not bought here).
    wg::Ref<wg::ui::Label> textPriceHint;
    wg::Ref<wg::ui::Button> btnMysteryBox;
    wg::Ref<wg::ui::Button> btnMysterySkin;
    wg::Ref<wg::GameObject> alreadyOwnAllOutfits;
    wg::Ref<wg::GameObject> alreadyOwnAllSkins;
    wg::Ref<wg::GameObject> btnGoToCreatorGO;  // the store object's second child
    // Set when clothing or a skin was won anywhere (told by PRIZE_GRANTED); the next showing
    // refreshes that item.
    bool outfitHasBeenUnlocked = true;
    bool skinHasBeenUnlocked = true;

    // A request while one purchase is being confirmed is ignored, so a double tap buys once.
    void OnBuyItem(StoreItem item);
    wg::Sequence TryToBuy(StoreItem item);
    void BuyMysteryBox();
    void BuyMysterySkin();
    void DisableEnableOutfitItem();
    void DisableEnableSkinItem();

    // The hint line's text, with the price.
    static std::string HintPriceText();

    // Every skin owned: the distinct names of the profile's skins cover all the skins.
    static bool OwnsAllSkins();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // False, after the "Sorry!" popup, when the balance is below `price`.
    bool CanAfford(int price);
    void ShowCoinTotal(int total);

    wg::SequenceHandle buying_;
    PrizeGrantedListener prizeListener_;  // a prize won anywhere marks its item for a refresh
};
