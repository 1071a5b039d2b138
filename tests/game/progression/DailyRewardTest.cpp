/*
 * Runs the daily reward popup inside the real menu flow. The fixture opens the level select, has
 * the menu controller start the popup and stores the time at which it appeared; the tests then let
 * time pass and compare recorded sounds, day symbols and texts against that time. They also hold
 * the popup to displaying coins without ever crediting them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/progression/DailyReward.h"
#include "game/progression/DaySymbol.h"
#include "tests/game/startup/FlowFixture.h"

namespace {

class DailyRewardPopup : public FlowTest {
protected:
    DailyRewardPopup() {
        Open("levelselect");
        Wait(0.2);
        // Forgets the sounds of entering the menu, so that the counts below belong to the popup.
        recorder->ClearPlays();
    }
    // Opens the popup as the menu controller does and returns it.
    DailyReward& Show(int days) {
        Menus().StartDailyReward(days);
        app.StepUntil([&] { return app.Find("DailyRewardPrefab") != nullptr; }, 2);
        // Read on the first step that finds the popup, so it can be a frame late; the note times
        // below allow 1 / 30 s for that.
        opened = Now();
        return *app.Find("DailyRewardPrefab")->GetComponent<DailyReward>();
    }
    double Now() { return app.GetEngine().Clock().UnscaledNanos() / 1e9; }
    std::vector<wg::PlayRecord> Notes() const {
        std::vector<wg::PlayRecord> notes;
        for (const auto& play : recorder->Plays())
            if (play.clip == "ADD TO SCORE") notes.push_back(play);
        return notes;
    }
    // An active image may still be fading in, so a day counts as filled only once it is more than
    // half opaque.
    bool Filled(DailyReward& reward, int day) {
        const wg::ui::Image& fill = *reward.dayGOs[day]->GetComponent<DaySymbol>()->fill;
        return fill.GetGameObject().ActiveSelf() && fill.color.a > 0.5f;
    }
    std::string Amount(DailyReward& reward, int day) {
        return reward.dayGOs[day]->GetComponent<DaySymbol>()->rewardAmount->text;
    }
    double opened = 0;
};

TEST_F(DailyRewardPopup, DayOneFillsOneDayWithItsLowNoteAndClosesAfterItsAnimation) {
    DailyReward& reward = Show(1);
    EXPECT_TRUE(IsModalUp(Modal::Reward));
    EXPECT_EQ(reward.coinReward, 50);
    EXPECT_EQ(reward.totCoinsText->text, "+50");
    Wait(1.8);
    ASSERT_EQ(Notes().size(), 1u);
    // 1.05946 is the frequency ratio of one semitone; eight semitones down give about 0.63 of the
    // normal pitch.
    EXPECT_NEAR(Notes()[0].pitch, std::pow(1.05946f, -8.0f), 1e-4);
    EXPECT_NEAR(Notes()[0].pitch, 0.63f, 0.005f);
    EXPECT_NEAR(Notes()[0].time - opened, 1.7, 1.0 / 30);
    EXPECT_EQ(CountOf("WHOOSH"), 3);
    EXPECT_EQ(CountOf("ACHIEVEMENT EARNED"), 1);

    // Called 1.8 s in, while the opening still runs: the call must neither close the popup nor cut
    // the animation short.
    reward.OnClose();
    EXPECT_FALSE(reward.animationsFinished) << "ignored during the opening";
    Wait(0.8);  // about 2.6 s after opening
    EXPECT_TRUE(reward.animationsFinished);
    Wait(2);
    EXPECT_TRUE(Filled(reward, 0));
    for (int day = 1; day < 5; ++day)
        EXPECT_FALSE(Filled(reward, day)) << day;
}

TEST_F(DailyRewardPopup, DayFivePlaysTheRisingArpeggio) {
    DailyReward& reward = Show(5);
    EXPECT_EQ(reward.coinReward, 250);
    Wait(5.5);
    const auto notes = Notes();
    ASSERT_EQ(notes.size(), 5u);
    // Semitones above the first day's note, which itself lies 8 below normal pitch. The fifth ends
    // 12 - 8 = 4 above it, a pitch of about 1.26.
    const int steps[] = {0, 4, 7, 11, 12};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(notes[i].pitch, std::pow(1.05946f, steps[i] - 8.0f), 1e-4) << i;
        // One day follows another every 0.8 s, so the fifth note sounds at 4 x 0.8 + 1.7 = 4.9 s,
        // inside the 5.5 s waited.
        EXPECT_NEAR(notes[i].time - opened, i * 0.8 + 1.7, 1.0 / 30) << i;
        EXPECT_EQ(Amount(reward, i), std::string("+").append(std::to_string(50 * (i + 1))));
        EXPECT_TRUE(Filled(reward, i)) << i;
    }
    EXPECT_NEAR(notes[4].pitch, 1.26f, 0.005f);
}

TEST_F(DailyRewardPopup, MoreThanFiveDaysPaysForEveryDayAndStillShowsFive) {
    DailyReward& reward = Show(8);
    // The sum covers all eight days, 8 x 50, while the symbols stop at the fifth, which keeps its
    // own 250.
    EXPECT_EQ(reward.coinReward, 400);
    EXPECT_EQ(reward.totCoinsText->text, "+400");
    Wait(6);
    EXPECT_EQ(Notes().size(), 5u);
    EXPECT_EQ(Amount(reward, 4), "+250");
    EXPECT_TRUE(reward.animationsFinished);
}

TEST_F(DailyRewardPopup, ClosingShowsTheCreditedCoinsArriveAtTheStatusBarThenGoes) {
    // The synchronisation credited and saved the day's coins before the popup opened.
    PlayerData::AddCoins(100);
    DailyReward& reward = Show(2);
    Wait(3.5);
    ASSERT_TRUE(reward.animationsFinished);
    ASSERT_TRUE(ui.Click("DailyRewardPrefab/Canvas/Panel/Collect"));
    ui.Click("DailyRewardPrefab/Canvas/Panel/Collect");  // a second tap changes nothing
    EXPECT_EQ(CountOf("BUTTON CLICK 4"), 1);
    EXPECT_TRUE(IsModalUp(Modal::Reward));
    Wait(0.6);
    EXPECT_FALSE(IsModalUp(Modal::Reward));
    EXPECT_EQ(PlayerData::GetCoinTotal(), 100) << "the popup credits nothing again";
    EXPECT_NE(app.Find("Canvas/CoinsPrefab"), nullptr) << "the status bar's flight";
    Wait(2);
    EXPECT_EQ(wg::Current<UserController>::Get()->totalCoins->text, "100");
    Wait(4.5);
    EXPECT_EQ(app.Find("DailyRewardPrefab"), nullptr);
}

TEST_F(DailyRewardPopup, LeavingTheSceneWithThePopupOpenReleasesTheEndPanel) {
    Show(3);
    Wait(1);
    // Leaves one second in, before the popup could close by itself. The modal mark must still be
    // released, or whatever waits for it would stay blocked in the next scene.
    Controller().LoadGame();
    WaitForChange();
    EXPECT_FALSE(IsModalUp(Modal::Reward));
    EXPECT_EQ(PlayerData::GetCoinTotal(), 0) << "the popup itself pays nothing";
}

}  // namespace
