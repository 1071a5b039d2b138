/*
 * Passes each notice to the MenuController current at that moment. The adapter keeps no pointer
 * and looks the controller up on every call, so one started later, after a scene change, gets the
 * next notice.
 */
#include "game/menus/MenuNotices.h"

#include <utility>

#include "engine/core/Current.h"
#include "game/menus/MenuController.h"

namespace {

class MenuNotices final : public PlayerNotices {
public:
    bool Notify(std::string_view title, std::string_view body) override {
        MenuController* menus = Menus();
        if (menus) menus->OnPopupDefault(title, body);
        // True says that a controller took the call, not that a popup appeared: OnPopupDefault
        // reports nothing back.
        return menus;
    }
    bool TroubleConnecting() override {
        MenuController* menus = Menus();
        if (menus) menus->OnTroubleConnecting();
        return menus;
    }
    bool AskToPlayOnUnsynced(std::function<void()> onPlayOn) override {
        MenuController* menus = Menus();
        if (menus) menus->StartWaitForServerSync(std::move(onPlayOn));
        return menus;
    }
    bool ShowDailyReward(int dayCount) override {
        MenuController* menus = Menus();
        if (menus) menus->StartDailyReward(dayCount);
        return menus;
    }
    bool ShowLevelUp(int newLevel, const GrantedPrize& prize) override {
        MenuController* menus = Menus();
        // Here the controller's own answer counts too, so a popup that cannot be made also gives
        // false.
        return menus && menus->ShowLevelUp(newLevel, prize);
    }

private:
    static MenuController* Menus() { return wg::Current<MenuController>::Get(); }
};

}  // namespace

std::shared_ptr<PlayerNotices> MakeMenuNotices() {
    return std::make_shared<MenuNotices>();
}
