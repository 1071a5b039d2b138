// Random taps, drags and menu requests over the title, the level select and their menus and
// popups for a few simulated minutes. After every step the menus must hold together (at most
// one menu open, and it is shown; queued popups are alive, only the first one takes taps), no
// scene change may hang, and after warm-up the number of live components must stop growing.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/menus/Popup.h"
#include "game/progression/DailyReward.h"
#include "tests/game/startup/FlowFixture.h"

namespace {

class FlowMonkey : public FlowTest, public ::testing::WithParamInterface<uint64_t> {
protected:
    void CheckInvariants() {
        MenuController& menus = Menus();
        const wg::ui::CanvasGroup* all[] = {menus.Menu(MenuController::kSettingsMenu),
                                            menus.Menu(MenuController::kStoreMenu),
                                            menus.Menu(MenuController::kRecordsMenu)};
        if (wg::ui::CanvasGroup* open = menus.CurOpenMenu()) {
            ASSERT_TRUE(open->GetGameObject().ActiveSelf());
            ASSERT_NE(std::find(std::begin(all), std::end(all), open), std::end(all));
        }
        int shown = 0;
        for (const wg::ui::CanvasGroup* menu : all)
            shown += menu->GetGameObject().ActiveSelf();
        ASSERT_FALSE(shown > 1 && !menus.IsFading()) << "two menus at rest";
        const auto& queue = menus.PopupQueue();
        for (size_t i = 0; i < queue.size(); ++i) {
            const auto& entry = queue[i];
            if (!entry) continue;  // destroyed this frame; the queue drops it on its next look
            if (i > 0) {
                const Popup* popup = entry->GetComponent<Popup>();
                ASSERT_FALSE(popup->cg->interactable) << "only the first popup takes taps";
            }
        }
        if (Controller().IsChangingScene()) {
            ++changingFrames;
            ASSERT_LT(changingFrames, 60 * 4) << "a scene change hangs";
        } else {
            changingFrames = 0;
        }
    }

    int changingFrames = 0;
};

TEST_P(FlowMonkey, RandomPlayNeverBreaksTheMenusOrHangsAChange) {
    wg::Random::SetSource(std::make_shared<wg::SeededRandom>(GetParam()));
    Open("title");
    Wait(0.3);
    const auto size = app.GetEngine().GetScreenSize();
    size_t warmedUp = 0;
    for (int step = 0; step < 3000; ++step) {
        const float roll = wg::Random::Value();
        const wg::Vec2 at{wg::Random::Range(0.0f, static_cast<float>(size.x)),
                          wg::Random::Range(0.0f, static_cast<float>(size.y))};
        if (roll < 0.70f) {
            ui.ClickAt(at);
        } else if (roll < 0.80f) {
            ui.Drag(at, {wg::Random::Range(0.0f, 1080.0f), at.y}, 4);
        } else if (roll < 0.85f) {
            Menus().OnMenuSettings(wg::Random::Value() < 0.5f);
        } else if (roll < 0.88f) {
            Menus().OnMenuStore(wg::Random::Value() < 0.5f);
        } else if (roll < 0.90f) {
            Menus().OnPopupDecision("Sure?", "A question from the monkey.");
        } else if (roll < 0.91f) {
            Menus().OnTroubleConnecting();
        } else if (roll < 0.92f) {
            Menus().StartDailyReward(wg::Random::Range(1, 7));
        } else if (Scene() != "title" && Scene() != "levelselect" && roll < 0.94f) {
            Controller().ReturnToLevelSelect();  // the stand-in scenes have no way back
        } else {
            app.StepFrames(wg::Random::Range(1, 20));
        }
        CheckInvariants();
        if (HasFatalFailure()) return;
        if (step == 1000) warmedUp = app.GetEngine().ComponentCount();
    }
    // Let everything settle: popups close by hand, rewards by their button.
    for (int i = 0; i < 40; ++i) {
        if (auto* popup = Menus().GetGameObject().GetComponentInChildren<Popup>())
            popup->ClosePopup();
        if (wg::GameObject* reward = app.Find("DailyRewardPrefab")) {
            if (auto* r = reward->GetComponent<DailyReward>()) r->OnClose();
        }
        Wait(0.5);
    }
    Controller().ReturnToLevelSelect();
    WaitForChange();
    EXPECT_LE(app.GetEngine().ComponentCount(), warmedUp + 200) << "live components keep growing";
    EXPECT_FALSE(IsModalUp(Modal::Reward));
    std::string errors;
    for (const auto& line : app.Logs().Lines())
        if (line.level == wg::LogLevel::Error) errors += line.text + "\n";
    EXPECT_EQ(app.Logs().Count(wg::LogLevel::Error), 0u) << errors;
}

INSTANTIATE_TEST_SUITE_P(Seeds, FlowMonkey, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
