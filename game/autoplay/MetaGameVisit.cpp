/*
 * Walks the bot through the store and the creator as a small state machine, with at most one tap
 * per step. StepLevelSelect and StepCreator first give up a stalled visit, then clear whatever
 * lies over the scene, and only then act on the phase; both hand over to StepStore while the store
 * is open. Store first, the phases run OpenStore, Buy, AfterBuy, LeaveStore, Dress, Leave; creator
 * first, they run Dress, Buy, AfterBuy, LeaveStore, Leave. Back in the level select the phase
 * falls to Idle.
 */
#include "game/autoplay/MetaGameVisit.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/autoplay/OverlayButtons.h"
#include "game/characters/CustomizerButton.h"
#include "game/characters/CustomizerController.h"
#include "game/characters/EquipmentPage.h"
#include "game/core/ModalLayer.h"
#include "game/core/PlayerData.h"
#include "game/menus/MenuController.h"
#include "game/menus/StoreController.h"

namespace {

// False during a fade, so StepStore does not run until the menu has settled.
bool StoreShowing() {
    MenuController* menus = wg::Current<MenuController>::Get();
    return menus && !menus->IsFading() && menus->CurOpenMenu() &&
           menus->CurOpenMenu() == menus->Menu(MenuController::kStoreMenu);
}

bool PopupsShowing() {
    return IsModalUp(Modal::Popup | Modal::Reward);
}

// A missing or disabled button gives null, which the purchase choice treats as nothing to pick.
wg::GameObject* ObjectOf(wg::ui::Button* button) {
    return button && button->IsInteractable() ? &button->GetGameObject() : nullptr;
}

}  // namespace

// Resets only what belongs to one visit; storeCoins_, prizes_ and purchases_ are left to add up
// across visits.
void MetaGameVisit::Begin(Route route) {
    began_ = wg::Time::GameTime();
    route_ = route;
    phase_ = route == Route::StoreFirst ? Phase::OpenStore : Phase::Dress;
    dressActions_ = 0;
    storeWaits_ = 0;
    pendingPrice_ = 0;
}

bool MetaGameVisit::HandleOverlays() {
    // An advert first: it covers everything until its close button comes.
    if (wg::GameObject* close = FindActiveButton({"AdClose"})) return tap_(close);
    if (IsModalUp(Modal::Advert)) return true;
    // Prizes: wear one now and then, else put it away; a level-up's reward; yes to a purchase
    // or a save; a "Sorry!" notice.
    wg::GameObject* use = FindActiveButton({"Use"});
    // A purchase counts as paid only once its prize popup offers Use. Clearing the price keeps the
    // same popup, still up at the next step, from being counted twice, and a prize that was not
    // bought adds nothing here.
    if (use && pendingPrice_) {
        storeCoins_ += pendingPrice_;
        ++prizes_;
        pendingPrice_ = 0;
    }
    if (use && wg::Random::Value() < 0.5f) return tap_(use);
    if (wg::GameObject* yes = FindActiveButton({"Yes"})) return tap_(yes);
    // A notice ("Sorry!"): its own close button, not the store's beneath it.
    if (MenuController* menus = wg::Current<MenuController>::Get())
        for (const auto& entry : menus->PopupQueue())
            if (entry) {
                // Only the first live entry of the queue is looked at. A notice with this button
                // means the purchase did not go through, so its price is dropped uncounted.
                if (wg::GameObject* close = entry->Find("Panel/Close")) {
                    pendingPrice_ = 0;
                    return tap_(close);
                }
                break;
            }
    if (PopupsShowing()) {
        if (wg::GameObject* dismiss = FindOverlayDismissButton()) return tap_(dismiss);
        return true;  // fading in or out; wait
    }
    return false;
}

bool MetaGameVisit::StepStore() {
    StoreController* store = wg::Current<StoreController>::Get();
    switch (phase_) {
        case Phase::Buy: {
            // Moving on before choosing limits a visit to one purchase attempt, whether or not
            // anything gets tapped.
            phase_ = Phase::AfterBuy;
            if (!store) return false;
            const int coins = PlayerData::GetCoinTotal();
            wg::GameObject* pick = nullptr;
            // With coins for both, the skin is picked about half the time and the box otherwise.
            if (coins >= store->priceMysterySkinCoins && wg::Random::Value() < 0.5f)
                pick = ObjectOf(store->btnMysterySkin.Get());
            if (!pick && coins >= store->priceMysteryBoxCoins)
                pick = ObjectOf(store->btnMysteryBox.Get());
            // Short of coins, a player still taps now and then and hears "Sorry!".
            if (!pick && wg::Random::Value() < 0.2f) pick = ObjectOf(store->btnMysteryBox.Get());
            if (pick) {
                // Counts attempts, refused ones included; the coins wait in pendingPrice_ until
                // HandleOverlays sees how it ended.
                ++purchases_;
                pendingPrice_ = pick == ObjectOf(store->btnMysterySkin.Get())
                                    ? store->priceMysterySkinCoins
                                    : store->priceMysteryBoxCoins;
                wg::Log::Info("Autoplay: buying " + pick->Name() + " with " +
                              std::to_string(coins) + " coins");
                return tap_(pick);
            }
            return false;
        }
        case Phase::AfterBuy:
            // Spends one step without a tap, so a popup from the purchase can come up and be
            // handled before the store is closed.
            phase_ = Phase::LeaveStore;
            return false;
        case Phase::LeaveStore:
            if (route_ == Route::StoreFirst && store && store->btnGoToCreatorGO &&
                store->btnGoToCreatorGO->ActiveInHierarchy()) {
                phase_ = Phase::Dress;
                return tap_(FindActiveButton({"GoToCreator"}));
            }
            phase_ = Phase::Leave;
            return tap_(FindActiveButton({"Close"}));
        default:
            return false;
    }
}

bool MetaGameVisit::TimedOut() {
    // A visit takes well under a minute; one that stalls is given up, and the rounds go on.
    if (!Active() || wg::Time::GameTime() - began_ < 90) return false;
    wg::Log::Warning("Autoplay: giving up a visit to the store and the creator");
    phase_ = Phase::Idle;
    return true;
}

bool MetaGameVisit::StepLevelSelect() {
    if (TimedOut() || !Active()) return false;
    if (HandleOverlays()) return true;
    if (phase_ == Phase::OpenStore) {
        phase_ = Phase::Buy;
        return tap_(FindActiveButton({"Store"}));
    }
    if (StoreShowing()) return StepStore();
    // Back in the level select after the creator: the visit is over.
    if (phase_ == Phase::Leave || phase_ == Phase::Dress) phase_ = Phase::Idle;
    return false;
}

bool MetaGameVisit::StepCreator() {
    if (TimedOut() || !Active()) return false;
    if (HandleOverlays()) return true;
    CustomizerController* pages = wg::Current<CustomizerController>::Get();
    // The tab and page lookups below need the built pages, so the bot waits here until they exist.
    if (!pages || !pages->pagesBuilt) return true;
    if (StoreShowing()) return StepStore();
    // Waits at most 29 steps. If the store has not shown by the 30th, control falls through to the
    // end and the bot leaves the creator without buying.
    if (phase_ == Phase::Buy && ++storeWaits_ < 30) return true;  // the store is fading in
    if (phase_ == Phase::Dress && dressActions_ < 6) {
        // Counted before the roll, so a step that finds nothing to tap still uses up one of the
        // six and dressing always ends.
        ++dressActions_;
        // One roll shares out the actions: 25 % switch tab, 35 % tap an unlocked item of the open
        // page, 25 % a palette swatch, 15 % swap the skin.
        const float roll = wg::Random::Value();
        if (roll < 0.25f) {
            const int tab = wg::Random::Range(0, kEquipmentTypeCount);
            return tap_(pages->pageBtnRects[tab].Get());
        }
        if (roll < 0.6f) {
            std::vector<wg::GameObject*> items;
            if (EquipmentPage* page = pages->equipmentPages[pages->curPage].Get())
                for (const auto& child : page->GetGameObject().Children())
                    if (auto* item = child->GetComponent<CustomizerButton>();
                        item && !item->IsLocked())
                        items.push_back(child.get());
            if (!items.empty())
                return tap_(items[static_cast<size_t>(
                    wg::Random::Range(0, static_cast<int>(items.size())))]);
            return false;
        }
        if (roll < 0.85f) {
            const std::string swatch = "Palette" + std::to_string(wg::Random::Range(0, 4));
            return tap_(FindActiveButton({swatch}));
        }
        return tap_(FindActiveButton({"SwapSkin"}));
    }
    // Only the creator-first route still has the store ahead of it; the other has been there and
    // goes on to Done.
    if (phase_ == Phase::Dress && route_ == Route::CreatorFirst) {
        phase_ = Phase::Buy;
        return tap_(FindActiveButton({"Store"}));
    }
    // Logs once, because the phase becomes Leave just below; Done is then tapped again at each
    // step until the scene changes.
    if (phase_ != Phase::Leave)
        wg::Log::Info("Autoplay: leaving the creator after " + std::to_string(dressActions_) +
                      " changes");
    phase_ = Phase::Leave;
    return tap_(FindActiveButton({"Done"}));
}
