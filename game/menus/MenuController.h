#pragma once
// Opens and closes the full-screen menus (settings, store) over a dimming layer, shows modal
// popups one at a time from a queue, and launches the level-up and daily-reward popups. It
// lives on the scene controller's surviving object, so its state carries across scene changes.
//
// Decisions: keep the Popup that OnPopupDecision returns and wait, frame by frame, until its
// DecisionMade; then read Decision. The answer is set at the press, while the popup still
// exists; a popup closed without an answer never sets it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace wg::ui {
class CanvasGroup;
class Slider;
}  // namespace wg::ui
class Popup;

class MenuController : public wg::Component {
public:
    static inline wg::Ref<MenuController> Instance;

    static constexpr const char* kPopupPrefab = "Prefabs/PopupPrefab";
    static constexpr const char* kItemUnlockedPrefab = "Prefabs/ItemUnlockedPrefab";
    static constexpr const char* kLevelUpPrefab = "Prefabs/LevelUpPrefab";
    static constexpr const char* kDailyRewardPrefab = "Prefabs/DailyRewardPrefab";

    wg::Ref<wg::ui::CanvasGroup> blackFade;
    wg::Ref<wg::ui::CanvasGroup> menuSettings;
    std::vector<wg::Ref<wg::GameObject>> menuSettingsHiddenBtns;  // shown only in "game"
    wg::Ref<wg::ui::CanvasGroup> menuStore;
    wg::Ref<wg::ui::Slider> volumeSoundSlider;
    wg::Ref<wg::ui::Slider> volumeMusicSlider;
    // Template paths, kept once checked on scene start.
    std::string popupPrefab, itemUnlockedPrefab, levelUpPrefab;
    std::vector<wg::Ref<wg::GameObject>> popupQueue;  // oldest first; the first one shows
    float sliderMaxValue = 5;
    bool isFading = false;
    wg::Ref<wg::ui::CanvasGroup> curOpenMenu;

    wg::ui::CanvasGroup* CurOpenMenu() const;

    void OnOpenMenu(wg::ui::CanvasGroup& cg);
    void OnCloseMenu(wg::ui::CanvasGroup& cg);
    wg::Sequence OpenMenu(wg::Ref<wg::ui::CanvasGroup> cg);
    wg::Sequence CloseMenu(wg::Ref<wg::ui::CanvasGroup> cg);
    wg::Sequence CloseCurrentMenu();
    static wg::Sequence FadeCanvasGroup(wg::Ref<wg::ui::CanvasGroup> cg, float startAlpha,
                                        float endAlpha, float duration);

    // The popup queue; run by each Popup on itself.
    wg::Sequence OpenPopup(wg::Ref<wg::ui::CanvasGroup> cg);
    wg::Sequence ClosePopup(wg::Ref<wg::ui::CanvasGroup> cg);

    void OnMenuSettings(bool open);
    void OnMenuStore(bool open);
    void OnSliderValueChanged(bool isMusic, wg::ui::Slider& slider);

    Popup* OnPopupDecision(std::string_view title, std::string_view body);
    void OnPopupDefault(std::string_view title, std::string_view body);
    void OnTroubleConnecting();
    void StartWaitForServerSync(std::function<void()> onDecision);
    wg::Sequence WaitForServerSync(std::function<void()> onDecision);

    void LevelUp(int newLevel);
    void StartDailyReward(int dailyCounter);
    wg::Sequence DailyReward(int dailyCounter);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Popup* CreatePopup(std::string_view title, std::string_view body, bool withButtons);
    std::string CurrentScene() const;
    void ShowGameOnlyButtons();

    bool volumesChanged_ = false;
};
