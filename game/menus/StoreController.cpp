/*
 * Turns a tap on a store item into a confirmed purchase and keeps the item's state on screen in
 * step. A tap goes through OnBuyItem to the TryToBuy sequence, which checks the balance, waits for
 * the player's answer and hands over to the matching Buy method; that method checks again, then
 * draws the prize and takes the coins inside one save. Separately, the grant listener raises flags
 * that OnEnable turns into a refresh, so a prize won while the store is hidden shows at its next
 * opening. Without a menu controller nothing can be bought.
 */
#include "game/menus/StoreController.h"

#include <algorithm>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/characters/SkinSettings.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/core/SceneNames.h"
#include "game/menus/MenuController.h"
#include "game/menus/Popup.h"
#include "game/presentation/ScaleOnEvent.h"
#include "game/progression/UserController.h"
#include "game/round/Hint.h"
#include "game/startup/SceneController.h"

namespace {

// Shows the marker over an item and disables its button (and its press feedback) when nothing
// is left to win; the opposite otherwise.
void SetAvailable(wg::ui::Button* button, wg::GameObject* soldOutMarker, bool available) {
    // The marker is set before the button is tested, so an item without a button still shows as
    // sold out.
    if (soldOutMarker) soldOutMarker->SetActive(!available);
    if (!button) return;
    button->interactable = available;
    if (auto* feedback = button->GetGameObject().GetComponent<ScaleOnEvent>())
        feedback->SetEnabled(available);
}

}  // namespace

std::string StoreController::HintPriceText() {
    return "Hint: " + std::to_string(kHintPriceCoins) + " coins, used during a round";
}

void StoreController::OnCreate() {
    wg::Current<StoreController>::Install(*this);
    // The listener holds a Ref and tests it on each grant, so a grant that arrives once the store
    // is gone is dropped instead of writing to a dead object.
    wg::Ref<StoreController> store = this;
    prizeListener_ = PrizeGrantedListener([store](const GrantedPrize& prize) {
        if (!store) return;
        if (prize.type) store->outfitHasBeenUnlocked = true;
        if (prize.skin) store->skinHasBeenUnlocked = true;
    });
    // The price labels are filled here and not again, so the prices must have their final values
    // before the store is created.
    if (textPriceMysteryBox) textPriceMysteryBox->SetText(std::to_string(priceMysteryBoxCoins));
    if (textPriceMysterySkin) textPriceMysterySkin->SetText(std::to_string(priceMysterySkinCoins));
    if (textPriceHint) textPriceHint->SetText(HintPriceText());
    wg::GameObject& self = GetGameObject();
    if (self.ChildCount() > 1) btnGoToCreatorGO = &self.Child(1);
}

void StoreController::OnDestroy() {
    wg::Current<StoreController>::Uninstall(*this);
}

// Both flags start true, so the first showing checks both items; later showings check just what
// was won since. Clearing the flags last keeps a reopened store from repeating the ownership
// checks for nothing.
void StoreController::OnEnable() {
    const std::string scene =
        wg::Current<SceneController>::Get() ? wg::Current<SceneController>::Get()->GetCurrentScene() : "";
    if (btnGoToCreatorGO) btnGoToCreatorGO->SetActive(scene != kCreatorScene);
    if (skinHasBeenUnlocked) DisableEnableSkinItem();
    if (outfitHasBeenUnlocked) DisableEnableOutfitItem();
    skinHasBeenUnlocked = outfitHasBeenUnlocked = false;
}

bool StoreController::OwnsAllSkins() {
    return prizes::OwnsAllSkins();
}

void StoreController::DisableEnableSkinItem() {
    SetAvailable(btnMysterySkin.Get(), alreadyOwnAllSkins.Get(), !OwnsAllSkins());
}

void StoreController::DisableEnableOutfitItem() {
    SetAvailable(btnMysteryBox.Get(), alreadyOwnAllOutfits.Get(),
                 !PlayerData::IsAllEquipmentUnlocked());
}

void StoreController::OnBuyItem(StoreItem item) {
    if (buying_.IsRunning()) return;
    buying_ = StartSequence(TryToBuy(item));
}

wg::Sequence StoreController::TryToBuy(StoreItem item) {
    if (!wg::Current<MenuController>::Get()) {
        wg::Log::Error("Store: no menu controller to confirm a purchase");
        co_return;
    }
    const bool isBox = item == StoreItem::MysteryBox;
    // No question the player cannot act on: too few coins get "Sorry!" before any asking.
    if (!CanAfford(isBox ? priceMysteryBoxCoins : priceMysterySkinCoins)) co_return;
    // Held as a Ref because the popup can be destroyed while the sequence is suspended; the wait
    // below ends in that case too, rather than running for good.
    wg::Ref<Popup> popup = wg::Current<MenuController>::Get()->OnPopupDecision(
        "Confirm Purchase", "Are you sure you want to buy " + std::string(DisplayName(item)) + "?");
    // Named, not written inside the co_await: see the coroutine lambda hazard in the notes.
    auto answered = wg::WaitUntil([popup] { return !popup || popup->DecisionMade(); });
    co_await answered;
    // A popup that went away without an answer counts as a refusal.
    if (!popup || !popup->Decision()) co_return;
    isBox ? BuyMysteryBox() : BuyMysterySkin();
}

// A balance equal to the price is enough: 500 coins buy a 500-coin box, while 499 bring up the
// popup.
bool StoreController::CanAfford(int price) {
    if (PlayerData::GetCoinTotal() >= price) return true;
    if (wg::Current<MenuController>::Get())
        wg::Current<MenuController>::Get()->OnPopupDefault(
            "Sorry!", "You don't have enough coins to purchase this item.");
    return false;
}

void StoreController::ShowCoinTotal(int total) {
    if (wg::Current<UserController>::Get() && wg::Current<UserController>::Get()->totalCoins)
        wg::Current<UserController>::Get()->totalCoins->SetText(std::to_string(total));
}

void StoreController::BuyMysteryBox() {
    MenuController* menus = wg::Current<MenuController>::Get();
    // The balance is checked again because it may have changed while the question was open, and
    // because this method is public and can be called without TryToBuy.
    if (!menus || !CanAfford(priceMysteryBoxCoins)) return;
    std::optional<prizes::Outfit> won;
    int total = 0;
    // The draw comes first and the deduction depends on it. Both results are captured by
    // reference, so the code after the save can tell whether to report a failure or show the new
    // total.
    Prefs::SaveTogether([&] {
        won = menus->OpenMysteryBox();
        if (won) total = PlayerData::DeductLocalCoins(priceMysteryBoxCoins);
    });
    if (!won) {
        // Nothing was granted, so nothing is charged.
        wg::Log::Error("Null Equipment Type");
        return;
    }
    ShowCoinTotal(total);
    // Just the list of the won type can have shrunk, so the full check is left out while that list
    // still has entries. An emptied list does not by itself grey the box: DisableEnableOutfitItem
    // asks whether all equipment is unlocked, so the box stays on sale while another type has
    // something left.
    const auto& locked = PlayerData::LOCKED_EQ_LISTS[static_cast<int>(won->type)];
    if (!locked || locked->empty()) DisableEnableOutfitItem();
}

void StoreController::BuyMysterySkin() {
    MenuController* menus = wg::Current<MenuController>::Get();
    if (!menus || !CanAfford(priceMysterySkinCoins)) return;
    bool granted = false;
    int total = 0;
    Prefs::SaveTogether([&] {
        granted = menus->OpenMysterySkin().has_value();
        if (granted) total = PlayerData::DeductLocalCoins(priceMysterySkinCoins);
    });
    if (!granted) return;  // the draw has said why; nothing is charged
    ShowCoinTotal(total);
    if (OwnsAllSkins()) DisableEnableSkinItem();
}
