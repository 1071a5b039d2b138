/*
 * Opens, closes and fades the game's menus, one at a time over a shared dark backdrop, and creates
 * the popups and reward screens. A request by name finds the registered CanvasGroup and starts a
 * sequence; an opening first waits for the menu already up to close. curOpenMenu and isFading are
 * the state behind it: they decide whether a request is accepted, where keyboard focus may go when
 * no popup is up, and whether the modal hold is kept. OnStart fills in the template paths, so it
 * has to run before popups are asked for.
 */
#include "game/menus/MenuController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/DeviceSettings.h"
#include "game/core/PlayerData.h"
#include "game/core/SceneNames.h"
#include "game/core/StaticData.h"
#include "game/menus/MenuNotices.h"
#include "game/menus/Popup.h"
#include "game/menus/PopupQueue.h"
#include "game/presentation/Palette.h"
#include "game/presentation/SoundController.h"
#include "game/progression/DailyReward.h"
#include "game/progression/LevelUp.h"

namespace {

SoundController* Sound() {
    return wg::Current<SoundController>::Get();
}

void Show(wg::ui::CanvasGroup& cg, bool shown) {
    cg.GetGameObject().SetActive(shown);
}

bool Shown(const wg::ui::CanvasGroup& cg) {
    return cg.GetGameObject().ActiveSelf();
}

// The template path when it is registered; empty, with a log line, when it is not.
std::string CheckedTemplate(const char* path) {
    if (wg::Templates::Has(path)) return path;
    wg::Log::Error(std::string("Menus: no template ") + path);
    return {};
}

}  // namespace

void MenuController::OnStart() {
    wg::Current<MenuController>::Replace(*this);
    if (wg::ui::EventSystem* events = wg::ui::EventSystem::Current()) {
        wg::ui::KeyboardFocus& focus = events->Focus();
        // Looks the controller up at each call instead of capturing this one, so the event system
        // can keep the function after this controller is gone. With none registered, focus may go
        // anywhere.
        focus.frontLayer = [] {
            MenuController* menus = wg::Current<MenuController>::Get();
            return menus ? menus->FrontLayer() : wg::ui::FocusLayer::Everything();
        };
        focus.ringColor = palette::kHighlightGold;
        focus.rimColor = palette::kTextRim;
        focus.glowColor = palette::kCream.WithAlpha(0.75f);
    }
    Installed<PlayerNotices>::Install(MakeMenuNotices());
    // An unregistered template leaves the path empty, which CreatePopup and ShowLevelUp test for
    // before instantiating.
    popupPrefab = CheckedTemplate(kPopupPrefab);
    levelUpPrefab = CheckedTemplate(kLevelUpPrefab);

    // Initial values first, listeners after: setting them stores and plays nothing.
    if (volumeSoundSlider)
        volumeSoundSlider->SetValue(PlayerData::GetVolume(false) * sliderMaxValue);
    if (volumeMusicSlider)
        volumeMusicSlider->SetValue(PlayerData::GetVolume(true) * sliderMaxValue);
    wg::Ref<MenuController> self = this;
    if (volumeSoundSlider) {
        volumeSoundSlider->onValueChanged.AddListener([self](float) {
            if (self && self->volumeSoundSlider)
                self->OnSliderValueChanged(false, *self->volumeSoundSlider);
        });
    }
    if (volumeMusicSlider) {
        volumeMusicSlider->onValueChanged.AddListener([self](float) {
            if (self && self->volumeMusicSlider)
                self->OnSliderValueChanged(true, *self->volumeMusicSlider);
        });
    }
}

void MenuController::OnDestroy() {
    wg::Current<MenuController>::Uninstall(*this);
}

wg::ui::CanvasGroup* MenuController::CurOpenMenu() const {
    return curOpenMenu.Get();
}

const std::vector<wg::Ref<wg::GameObject>>& MenuController::PopupQueue() const {
    // A shared empty list, so the returned reference stays valid when there is no queue.
    static const std::vector<wg::Ref<wg::GameObject>> kNone;
    return popups ? popups->Entries() : kNone;
}

Popup* MenuController::FrontPopup() const {
    // Entries whose object is gone, or that carry no Popup, are passed over; the first one left in
    // queue order is the front one.
    for (const wg::Ref<wg::GameObject>& entry : PopupQueue())
        if (entry)
            if (Popup* popup = entry->GetComponent<Popup>()) return popup;
    return nullptr;
}

wg::ui::FocusLayer MenuController::FrontLayer() const {
    // A popup wins even during a menu fade. With no popup, a fade leaves nothing to focus, so a
    // key cannot press a button on a menu that is half open or on its way out.
    if (Popup* popup = FrontPopup()) return wg::ui::FocusLayer::Within(popup->GetGameObject());
    if (isFading) return wg::ui::FocusLayer::Nothing();
    if (curOpenMenu) return wg::ui::FocusLayer::Within(curOpenMenu->GetGameObject());
    return wg::ui::FocusLayer::Everything();
}

void MenuController::SetFading(bool fading) {
    isFading = fading;
    HoldWhileMenuUp();
}

// Brings the modal hold in line with curOpenMenu and isFading, so it has to be called after either
// changes. Repeat calls with the same state change nothing.
void MenuController::HoldWhileMenuUp() {
    const bool up = curOpenMenu || isFading;
    if (up && !menuHold_) menuHold_ = HoldModal(Modal::Menu);
    if (!up) menuHold_.Release();
}

void MenuController::RegisterMenu(std::string name, wg::ui::CanvasGroup& cg) {
    menus_[std::move(name)] = &cg;
}

wg::ui::CanvasGroup* MenuController::Menu(std::string_view name) const {
    const auto found = menus_.find(name);
    return found == menus_.end() ? nullptr : found->second.Get();
}

void MenuController::OnMenu(std::string_view name, bool open) {
    wg::ui::CanvasGroup* menu = Menu(name);
    if (!menu) {
        wg::Log::Error("Menus: no menu named " + std::string(name));
        return;
    }
    open ? OnOpenMenu(*menu) : OnCloseMenu(*menu);
}

std::string MenuController::CurrentScene() const {
    // An installed currentScene function takes the scene manager's place. Either is asked afresh
    // at each call, which the wait in DailyReward depends on.
    if (currentScene) return currentScene();
    return wg::SceneManager::Current().ActiveScene().Name();
}

// ---- Menus -------------------------------------------------------------------------------

void MenuController::OnOpenMenu(wg::ui::CanvasGroup& cg) {
    // A request made during a fade is dropped, not queued: two sequences running together would
    // both write curOpenMenu and the backdrop.
    if (isFading) return;
    StartSequence(OpenMenu(&cg));
}

void MenuController::OnCloseMenu(wg::ui::CanvasGroup& cg) {
    // Closing a menu that is not the open one would forget the open one while it stays shown.
    if (isFading || curOpenMenu != &cg) return;
    StartSequence(CloseMenu(&cg));
}

wg::Sequence MenuController::OpenMenu(wg::Ref<wg::ui::CanvasGroup> cg) {
    if (curOpenMenu) co_await CloseMenu(curOpenMenu);
    if (!cg) co_return;
    if (Sound()) {
        Sound()->BlendSnapshots(false);
        Sound()->PlayMenuFade(true);
    }
    // Set before the fade, so that when isFading clears the modal hold still has a reason to stay
    // and FrontLayer moves straight to this menu.
    curOpenMenu = cg;
    SetFading(true);
    // The backdrop starts from where it stands and its time is cut to match: from an alpha of 0.5
    // it takes 0.09 s, from hidden the full 0.18 s.
    const float a = blackFade && Shown(*blackFade) ? blackFade->alpha : 0.0f;
    Show(*cg, true);
    if (blackFade) {
        Show(*blackFade, true);
        StartSequence(FadeCanvasGroup(blackFade, a, 1, (1 - a) * 0.18f));
    }
    // Only the menu's own fade is waited for; the backdrop's runs alongside and is the shorter of
    // the two.
    co_await FadeCanvasGroup(cg, 0, 1, 0.22f);
    SetFading(false);
}

wg::Sequence MenuController::CloseMenu(wg::Ref<wg::ui::CanvasGroup> cg) {
    if (Sound()) {
        Sound()->BlendSnapshots(true);
        Sound()->PlayMenuFade(false);
    }
    SetFading(true);
    const float a = blackFade && Shown(*blackFade) ? blackFade->alpha : 1.0f;
    if (blackFade) StartSequence(FadeCanvasGroup(blackFade, a, 0, a * 0.15f));
    co_await FadeCanvasGroup(cg, 1, 0, 0.15f);
    SetFading(false);
    if (blackFade) Show(*blackFade, false);
    if (cg) Show(*cg, false);
    if (cg == Menu(kSettingsMenu) && volumesChanged_) {
        // Volumes live in the device settings, which no profile save writes; write them when
        // the player is done with the sliders.
        volumesChanged_ = false;
        DeviceSettings::Save();
    }
    // Left until the menu is hidden: while this is set, the SetFading(false) above does not
    // release the modal hold, and the call below then does.
    curOpenMenu.Reset();
    HoldWhileMenuUp();
}

wg::Sequence MenuController::CloseCurrentMenu() {
    // A fade under way ends first. Closing at once could close a menu that an opening is
    // already closing; the second close to end would then forget the menu opened meanwhile,
    // which would stay on screen under the next one.
    co_await wg::WaitWhile([this] { return isFading; });
    // Read after the wait, because the fade that just ended may have closed the menu or opened
    // another; whichever is open now gets closed.
    if (curOpenMenu) co_await CloseMenu(curOpenMenu);
}

wg::Sequence MenuController::FadeCanvasGroup(wg::Ref<wg::ui::CanvasGroup> cg, float startAlpha,
                                             float endAlpha, float duration) {
    return wg::ui::FadeGroup(std::move(cg), startAlpha, endAlpha, duration,
                             wg::TweenEnd::FrameAfterLast);
}

void MenuController::ShowGameOnlyButtons() {
    const bool inGame = CurrentScene() == kGameScene;
    for (auto& button : menuSettingsHiddenBtns) {
        if (button) button->SetActive(inGame);
    }
}

void MenuController::OnMenuSettings(bool open) {
    ShowGameOnlyButtons();
    OnMenu(kSettingsMenu, open);
}

void MenuController::OnMenuStore(bool open) {
    OnMenu(kStoreMenu, open);
}

void MenuController::OnMenuRecords(bool open) {
    OnMenu(kRecordsMenu, open);
}

void MenuController::OnSliderValueChanged(bool isMusic, wg::ui::Slider& slider) {
    // The slider runs up to sliderMaxValue while the stored volume is a fraction of it: with a
    // maximum of 10, a handle at 7 stores 0.7. OnStart multiplies by the same maximum, so the two
    // must change together.
    PlayerData::SetVolume(isMusic, slider.Value() / sliderMaxValue);
    // Only marks the change, since one drag can land here many times; CloseMenu saves once.
    volumesChanged_ = true;
    if (Sound()) {
        Sound()->SetVolume(isMusic);
        Sound()->PlayDefaultButtonClick();
    }
}

// ---- Popups ------------------------------------------------------------------------------

Popup* MenuController::CreatePopup(std::string_view title, std::string_view body,
                                   bool withButtons) {
    if (popupPrefab.empty()) {
        wg::Log::Error("Popup not shown, no popup template: " + std::string(title));
        return nullptr;
    }
    wg::GameObject* copy = wg::Instantiate(popupPrefab, &GetGameObject());
    Popup* popup = copy ? copy->GetComponent<Popup>() : nullptr;
    if (!popup) {
        wg::Log::Error("Popup template has no Popup component");
        // A copy without a Popup has nothing here to close it later, so it is removed instead of
        // being left on screen.
        if (copy) wg::Destroy(*copy);
        return nullptr;
    }
    // The copy hangs under this controller's object; scale and position are set outright, so it
    // sits the same whatever values the template carried.
    copy->GetTransform().localScale = {1, 1, 1};
    copy->GetTransform().localPosition = {};
    if (popup->title) popup->title->SetText(std::string(title));
    if (popup->text) popup->text->SetText(std::string(body));
    popup->SetActiveButtons(withButtons);
    return popup;
}

// Null when no popup could be made, so callers must check before using the result.
Popup* MenuController::OnPopupDecision(std::string_view title, std::string_view body) {
    return CreatePopup(title, body, true);
}

void MenuController::OnPopupDefault(std::string_view title, std::string_view body) {
    CreatePopup(title, body, false);
}

void MenuController::OnTroubleConnecting() {
    Popup* popup = CreatePopup(
        "Uh Oh!", "We are having trouble connecting to the servers. Please try again later.",
        false);
    if (popup) StartSequence(popup->TimedClose(5));
}

void MenuController::StartWaitForServerSync(std::function<void()> onDecision) {
    StartSequence(WaitForServerSync(std::move(onDecision)));
}

wg::Sequence MenuController::WaitForServerSync(std::function<void()> onDecision) {
    // Held as a Ref so the wait below notices when the popup is gone. If none could be made it is
    // empty from the start: the wait is already satisfied and onDecision does not run.
    wg::Ref<Popup> popup = OnPopupDecision(
        "Uh oh!",
        "We are having trouble connecting or syncing your data. Would you like to continue playing "
        "and we will attempt to sync your data as soon as possible?");
    // A popup that goes away unanswered leaves the caller where it was. The wait is named:
    // g++ 12 destroys a capturing lambda written inside a co_await twice when the sequence is
    // stopped there, which releases the captured reference twice.
    auto answered = wg::WaitUntil([popup] { return !popup || popup->DecisionMade(); });
    co_await answered;
    // Only a yes runs the callback; after a no the sequence simply ends, and the caller is not
    // told.
    if (popup && popup->Decision() && onDecision) onDecision();
}

// ---- Reward popups -----------------------------------------------------------------------

bool MenuController::ShowLevelUp(int newLevel, const GrantedPrize& prize) {
    wg::GameObject* copy = levelUpPrefab.empty() ? nullptr : wg::Instantiate(levelUpPrefab);
    ::LevelUp* popup = copy ? copy->GetComponent<::LevelUp>() : nullptr;
    // The prize is already the player's at this point, so a failure loses only the display; false
    // tells the caller that no popup came up.
    if (!popup) {
        wg::Log::Error("Level-up popup not shown (its prize is owned): no usable template " +
                       std::string(kLevelUpPrefab));
        if (copy) wg::Destroy(*copy);
        return false;
    }
    popup->Init(newLevel, prize);
    return true;
}

void MenuController::StartDailyReward(int dailyCounter) {
    StartSequence(DailyReward(dailyCounter));
}

wg::Sequence MenuController::DailyReward(int dailyCounter) {
    if (dailyCounter <= 0) co_return;
    // The waits run in this order so the reward appears on the level select, a quarter of a second
    // after it is reached, and not on top of something modal that came up meanwhile.
    co_await wg::WaitUntil([this] { return CurrentScene() == kLevelSelectScene; });
    co_await wg::WaitSeconds(0.25f);
    co_await WaitUntilNothingModal(Modal::Popup);
    wg::GameObject* copy = wg::Instantiate(kDailyRewardPrefab);
    ::DailyReward* reward = copy ? copy->GetComponent<::DailyReward>() : nullptr;
    if (!reward) {
        wg::Log::Error("Daily reward not shown: no usable template " +
                       std::string(kDailyRewardPrefab));
        if (copy) wg::Destroy(*copy);
        co_return;
    }
    reward->Init(dailyCounter);
}
