#pragma once
// Opens and closes the full-screen menus (settings, store) over a dimming layer, shows modal
// popups one at a time from a queue, and launches the level-up and daily-reward popups. It
// lives on the scene controller's surviving object, so its state carries across scene changes.
//
// Decisions: keep the Popup that OnPopupDecision returns and wait, frame by frame, until its
// DecisionMade; then read Decision. The answer is set at the press, while the popup still
// exists; a popup closed without an answer never sets it.
//
// The modal layer: whatever stands over the game is answered here, by IsModalUp, and waited out
// with WaitUntilNothingModal; each asker names the kinds it must stay out of the way of (the
// board's keys: all of them; the end panel: rewards; the daily reward: popups; the buttons that
// follow an advert: adverts). Full-screen menus register by name (RegisterMenu) from the scene-kit
// file that builds them and open by name (OnMenu).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/KeyboardFocus.h"
#include "game/core/Equipment.h"

namespace wg::ui {
class CanvasGroup;
class Slider;
}  // namespace wg::ui
class Popup;

// What can stand over the game; combine with |.
enum class Modal : uint8_t {
    Menu = 1,    // a full-screen menu open, opening or closing
    Popup = 2,   // a popup waiting in the queue or showing
    Reward = 4,  // a reward popup (daily reward, level-up, item unlocked) until it has paid out
    Advert = 8,  // an interstitial advert on screen
    Any = 15,
};
constexpr Modal operator|(Modal a, Modal b) {
    return static_cast<Modal>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool Includes(Modal set, Modal kind) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(kind)) != 0;
}

class MenuController : public wg::Component {
public:
    static inline wg::Ref<MenuController> Instance;

    // The menus every scene with menus carries.
    static constexpr const char* kSettingsMenu = "Settings";
    static constexpr const char* kStoreMenu = "Store";
    static constexpr const char* kRecordsMenu = "Records";

    static constexpr const char* kPopupPrefab = "Prefabs/PopupPrefab";
    static constexpr const char* kItemUnlockedPrefab = "Prefabs/ItemUnlockedPrefab";
    static constexpr const char* kLevelUpPrefab = "Prefabs/LevelUpPrefab";
    static constexpr const char* kDailyRewardPrefab = "Prefabs/DailyRewardPrefab";

    wg::Ref<wg::ui::CanvasGroup> blackFade;
    std::vector<wg::Ref<wg::GameObject>> menuSettingsHiddenBtns;  // shown only in "game"
    wg::Ref<wg::ui::Slider> volumeSoundSlider;
    wg::Ref<wg::ui::Slider> volumeMusicSlider;
    // Template paths, kept once checked on scene start.
    std::string popupPrefab, itemUnlockedPrefab, levelUpPrefab;
    float sliderMaxValue = 5;

    // Whether anything of `kinds` is over the game now. Menus and popups are this controller's
    // (none without one); rewards and adverts are the session's flags, so the answer holds in
    // scenes without menus too.
    static bool IsModalUp(Modal kinds = Modal::Any);
    // A wait that ends in the first frame nothing of `kinds` is up; at once when nothing is.
    static wg::ConditionAwaiter WaitUntilNothingModal(Modal kinds = Modal::Any);

    // Where keyboard focus may go: the front popup, else the open menu (nowhere while a menu
    // fades), else the whole screen, where reward popups and adverts cover what lies under
    // them by themselves.
    wg::ui::FocusLayer FrontLayer() const;
    // The popup showing (the queue's first live entry), or none.
    Popup* FrontPopup() const;

    wg::ui::CanvasGroup* CurOpenMenu() const;
    bool IsFading() const { return isFading; }
    // Oldest first; the first one shows. Entries of popups destroyed unclosed read empty.
    const std::vector<wg::Ref<wg::GameObject>>& PopupQueue() const { return popupQueue; }

    // A full-screen menu under `name`; a second registration of the name replaces the first.
    void RegisterMenu(std::string name, wg::ui::CanvasGroup& cg);
    // The menu registered under `name`, or none.
    wg::ui::CanvasGroup* Menu(std::string_view name) const;
    // Opens or closes the named menu (OnOpenMenu / OnCloseMenu); an unknown name is logged.
    void OnMenu(std::string_view name, bool open);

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
    void OnMenuRecords(bool open);
    void OnSliderValueChanged(bool isMusic, wg::ui::Slider& slider);

    Popup* OnPopupDecision(std::string_view title, std::string_view body);
    void OnPopupDefault(std::string_view title, std::string_view body);
    void OnTroubleConnecting();
    void StartWaitForServerSync(std::function<void()> onDecision);
    wg::Sequence WaitForServerSync(std::function<void()> onDecision);

    // Grants the level's prize to the profile at once (the caller saves it with the level),
    // then opens the level-up popup, which only presents it.
    void LevelUp(int newLevel);

    // The mystery draws of the store and the level-up prize (MysteryDraws.cpp). A draw unlocks
    // its prize in the profile and tells the store and an open creator; an Open also shows it
    // in the item-unlocked popup. `price` is what the caller charges, which it does only when a
    // prize came out.
    struct MysteryItem {
        std::optional<Equipment> type;
        std::optional<int> index;
    };
    static MysteryItem DrawMysteryBox();
    static std::optional<std::string> DrawMysterySkin();
    MysteryItem OpenMysteryBox(int price);
    std::optional<std::string> OpenMysterySkin(int price);
    void ShowItemUnlocked(Equipment type, int index);
    void ShowItemUnlocked(const std::string& skinName);
    void StartDailyReward(int dailyCounter);
    wg::Sequence DailyReward(int dailyCounter);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Popup* CreatePopup(std::string_view title, std::string_view body, bool withButtons);
    static std::string CurrentScene();
    void ShowGameOnlyButtons();
    bool HasLivePopup() const;

    std::map<std::string, wg::Ref<wg::ui::CanvasGroup>, std::less<>> menus_;
    std::vector<wg::Ref<wg::GameObject>> popupQueue;  // oldest first; the first one shows
    bool isFading = false;                            // a menu is opening or closing
    wg::Ref<wg::ui::CanvasGroup> curOpenMenu;
    bool volumesChanged_ = false;
};
