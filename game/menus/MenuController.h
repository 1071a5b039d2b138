#pragma once
// Opens and closes the full-screen menus (settings, store, records) over a dimming layer, makes
// the modal popups that the popup queue shows one at a time, and launches the level-up and
// daily-reward popups. It
// lives on the scene controller's surviving object, so its state carries across scene changes.
// Reached as wg::Current<MenuController>: the newest one started.
//
// Decisions: keep the Popup that OnPopupDecision returns and wait, frame by frame, until its
// DecisionMade; then read Decision. The answer is set at the press, while the popup still
// exists; a popup closed without an answer never sets it.
//
// A menu open or fading holds the modal layer (game/core/ModalLayer.h), and so does each popup
// while it is in the popup queue (PopupQueue). Full-screen menus register by name
// (RegisterMenu) from the scene-kit file that builds them and open by name (OnMenu).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Current.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/KeyboardFocus.h"
#include "game/core/Equipment.h"
#include "game/core/ModalLayer.h"
#include "game/progression/Prizes.h"

namespace wg::ui {
class CanvasGroup;
class Slider;
}  // namespace wg::ui
class Popup;
class PopupQueue;

class MenuController : public wg::Component {
public:
    // The menus every scene with menus carries.
    static constexpr const char* kSettingsMenu = "Settings";
    static constexpr const char* kStoreMenu = "Store";
    static constexpr const char* kRecordsMenu = "Records";

    static constexpr const char* kPopupPrefab = "Prefabs/PopupPrefab";
    static constexpr const char* kLevelUpPrefab = "Prefabs/LevelUpPrefab";
    static constexpr const char* kDailyRewardPrefab = "Prefabs/DailyRewardPrefab";

    wg::Ref<wg::ui::CanvasGroup> blackFade;
    wg::Ref<::PopupQueue> popups;  // where the popups made here wait their turn
    std::vector<wg::Ref<wg::GameObject>> menuSettingsHiddenBtns;  // shown only in "game"
    wg::Ref<wg::ui::Slider> volumeSoundSlider;
    wg::Ref<wg::ui::Slider> volumeMusicSlider;
    // Template paths, kept once checked on scene start.
    std::string popupPrefab, levelUpPrefab;
    float sliderMaxValue = 5;
    // The scene the flow is in or changing to, wired where the flow is built; the active
    // scene's name until then.
    std::function<std::string()> currentScene;

    // Where keyboard focus may go: the front popup, else the open menu (nowhere while a menu
    // fades), else the whole screen, where reward popups and adverts cover what lies under
    // them by themselves.
    wg::ui::FocusLayer FrontLayer() const;
    // The popup showing (the queue's first live entry), or none.
    Popup* FrontPopup() const;

    wg::ui::CanvasGroup* CurOpenMenu() const;
    bool IsFading() const { return isFading; }
    // Oldest first; the first one shows. Entries of popups destroyed unclosed read empty.
    const std::vector<wg::Ref<wg::GameObject>>& PopupQueue() const;

    // A full-screen menu under `name`; a second registration of the name replaces the first.
    void RegisterMenu(std::string name, wg::ui::CanvasGroup& cg);
    // The menu registered under `name`, or none.
    wg::ui::CanvasGroup* Menu(std::string_view name) const;
    // Opens or closes the named menu (OnOpenMenu / OnCloseMenu); an unknown name is logged.
    void OnMenu(std::string_view name, bool open);

    void OnOpenMenu(wg::ui::CanvasGroup& cg);
    void OnCloseMenu(wg::ui::CanvasGroup& cg);
    wg::Sequence CloseCurrentMenu();
    static wg::Sequence FadeCanvasGroup(wg::Ref<wg::ui::CanvasGroup> cg, float startAlpha,
                                        float endAlpha, float duration);

    void OnMenuSettings(bool open);
    void OnMenuStore(bool open);
    void OnMenuRecords(bool open);
    void OnSliderValueChanged(bool isMusic, wg::ui::Slider& slider);

    Popup* OnPopupDecision(std::string_view title, std::string_view body);
    void OnPopupDefault(std::string_view title, std::string_view body);
    void OnTroubleConnecting();
    void StartWaitForServerSync(std::function<void()> onDecision);
    wg::Sequence WaitForServerSync(std::function<void()> onDecision);

    // Opens the level-up popup, which only presents `prize` (granted and saved with the level
    // before). False, logged, when the popup cannot be made.
    bool ShowLevelUp(int newLevel, const GrantedPrize& prize);

    // The store's mystery box and skin: a draw granted to the profile (game/progression/Prizes,
    // which tells the store and an open creator), then shown in the item-unlocked popup. None
    // when nothing was left to win; the caller charges only for a prize and saves.
    std::optional<prizes::Outfit> OpenMysteryBox();
    std::optional<std::string> OpenMysterySkin();
    void StartDailyReward(int dailyCounter);
    wg::Sequence DailyReward(int dailyCounter);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    wg::Sequence OpenMenu(wg::Ref<wg::ui::CanvasGroup> cg);
    wg::Sequence CloseMenu(wg::Ref<wg::ui::CanvasGroup> cg);
    void SetFading(bool fading);
    // Holds the layer while a menu is open or fading, lets go once neither.
    void HoldWhileMenuUp();

    Popup* CreatePopup(std::string_view title, std::string_view body, bool withButtons);
    std::string CurrentScene() const;
    void ShowGameOnlyButtons();

    std::map<std::string, wg::Ref<wg::ui::CanvasGroup>, std::less<>> menus_;
    bool isFading = false;                            // a menu is opening or closing
    wg::Ref<wg::ui::CanvasGroup> curOpenMenu;
    bool volumesChanged_ = false;
    ModalLayer::Hold menuHold_;
};
