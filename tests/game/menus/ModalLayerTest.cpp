// The one answer to "is something over the game?": each kind of modal thing, asked for by
// itself and through the others, the wait that ends when it goes, menus opened by name, and the
// advert service the buttons ask before they act.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/menus/ButtonController.h"
#include "game/menus/MenuServices.h"
#include "game/menus/Popup.h"
#include "tests/game/startup/FlowFixture.h"

namespace {

class ModalLayer : public FlowTest {
protected:
    ModalLayer() {
        Open("levelselect");
        Wait(0.2);
    }
    ~ModalLayer() override { held.Release(); }
    ::ModalLayer::Hold held;  // a case's own hold, let go as the test ends
    ButtonController& B() { return *app.Find("Buttons")->GetComponent<ButtonController>(); }
};

struct ModalCase {
    const char* name;
    Modal kind;
    std::function<void(MenuController&, wg::harness::HeadlessApp&, ::ModalLayer::Hold&)>
        raise;  // one thing of `kind`
};

class EachKind : public ModalLayer, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(EachKind, IsUpForItsOwnKindAndAnyButNotForTheOthers) {
    EXPECT_FALSE(IsModalUp());
    GetParam().raise(Menus(), app, held);
    EXPECT_TRUE(IsModalUp());
    for (Modal other : {Modal::Menu, Modal::Popup, Modal::Reward, Modal::Advert}) {
        EXPECT_EQ(IsModalUp(other), other == GetParam().kind) << static_cast<int>(other);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EachKind,
    ::testing::Values(
        // Up from the first frame of the opening fade.
        ModalCase{"OpeningMenu", Modal::Menu,
                  [](MenuController& menus, wg::harness::HeadlessApp& app, ::ModalLayer::Hold&) {
                      menus.OnMenuSettings(true);
                      app.Step();
                  }},
        ModalCase{"OpenMenu", Modal::Menu,
                  [](MenuController& menus, wg::harness::HeadlessApp& app, ::ModalLayer::Hold&) {
                      menus.OnMenuStore(true);
                      app.StepFrames(30);
                  }},
        // A popup waiting for its turn counts as much as one showing.
        ModalCase{"QueuedPopup", Modal::Popup,
                  [](MenuController& menus, wg::harness::HeadlessApp& app, ::ModalLayer::Hold&) {
                      menus.OnPopupDefault("A", "first");
                      menus.OnPopupDefault("B", "second");
                      app.Step();
                  }},
        ModalCase{"Reward", Modal::Reward,
                  [](MenuController&, wg::harness::HeadlessApp&, ::ModalLayer::Hold& held) {
                      held = HoldModal(Modal::Reward);
                  }},
        ModalCase{"Advert", Modal::Advert,
                  [](MenuController&, wg::harness::HeadlessApp&, ::ModalLayer::Hold& held) {
                      held = HoldModal(Modal::Advert);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModalLayer, TheWaitOutlastsEveryKindItNamesAndEndsWhenTheLastGoes) {
    Menus().OnMenuSettings(true);
    wg::Ref<Popup> popup = Menus().OnPopupDecision("Hello", "there");
    Wait(0.5);
    bool clear = false;
    wg::Ref<MenuController> menus = &Menus();
    menus->StartSequence([](bool& done) -> wg::Sequence {
        co_await WaitUntilNothingModal(Modal::Menu | Modal::Popup);
        done = true;
    }(clear));
    Menus().OnMenuSettings(false);
    Wait(0.5);
    EXPECT_FALSE(IsModalUp(Modal::Menu));
    EXPECT_FALSE(clear) << "the popup is still up";
    ASSERT_TRUE(popup);
    popup->ClosePopup();
    ASSERT_TRUE(app.StepUntil([] { return !IsModalUp(); }, 1));
    app.Step();  // the wait looks once a frame
    EXPECT_TRUE(clear);
}

TEST_F(ModalLayer, AMenuRegisteredByNameOpensByNameAndAnUnknownNameIsLogged) {
    MenuController& menus = Menus();
    wg::GameObject& extra = wg::GameObject::Create("Extra", &menus.GetGameObject());
    auto& group = extra.AddComponent<wg::ui::CanvasGroup>();
    // Switched off before it is registered, so that finding it active later shows that OnMenu
    // itself turned it on.
    extra.SetActive(false);
    menus.RegisterMenu("Extra", group);
    menus.OnMenu("Extra", true);
    Wait(0.5);
    EXPECT_EQ(menus.CurOpenMenu(), &group);
    EXPECT_TRUE(extra.ActiveSelf());

    // An unknown name is reported in the log and changes nothing else: the menu opened before
    // stays the current one.
    menus.OnMenu("Nowhere", false);
    EXPECT_TRUE(app.Logs().Contains(wg::LogLevel::Error, "Menus: no menu named Nowhere"));
    EXPECT_EQ(menus.CurOpenMenu(), &group);
}

// Stands in for the advert service and only counts requests. It never sets IS_SHOWING_AD, so a
// request made here does not put a modal layer over the game.
class CountingAdverts final : public AdvertService {
public:
    void ShowBestFullscreenAd() override { ++requests; }
    int requests = 0;
};

TEST_F(ModalLayer, OnlyLeavingOrRestartingARoundAsksForAnAdvert) {
    auto adverts = std::make_shared<CountingAdverts>();
    // Install hands back the service it replaces. The slot is shared by the whole process, so the
    // old one is put back at the end of the test.
    auto previous = Installed<AdvertService>::Install(adverts);
    B().OnReturnToLevelSelect();  // outside the game: no advert
    WaitForChange();
    B().OnStartGame("Normal");
    WaitForChange();
    ASSERT_EQ(Scene(), "game");
    EXPECT_EQ(adverts->requests, 0);
    // Restarting and quitting are pressed one after the other inside the game scene, and each asks
    // once, which gives 2. The count was still 0 after returning to level select from outside a
    // round and after starting one.
    B().OnNewGame();
    B().OnQuitGame();
    EXPECT_EQ(adverts->requests, 2);
    Installed<AdvertService>::Install(previous);
}

}  // namespace
