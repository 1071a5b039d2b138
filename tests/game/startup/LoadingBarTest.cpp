#include "game/startup/LoadingBar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "tests/game/startup/LoaderFixture.h"

namespace {

// The loading bar of the loader scene, without a loader driving it: the lists are missing, so
// the loader is disabled before it starts.
class LoadingBarTest : public LoaderFixture {
protected:
    void SetUp() override {
        OpenLoaderRecordingProfile();
        Loader().SetEnabled(false);
        app.Step();
    }
    float Spin() { return Bar().spinRect->GetTransform().localRotation; }
    float TextOpacity() { return Bar().loaderTxt->color.a; }
};

TEST_F(LoadingBarTest, SlowFillApproachesItsTargetWithoutOvershooting) {
    Bar().Init(2.0f);
    float previous = Bar().CurX();
    for (int frame = 0; frame < 60 * 30; ++frame) {
        app.Step();
        ASSERT_GE(Bar().CurX(), previous);
        ASSERT_LE(Bar().CurX(), LoadingBar::slowFillTarget);
        previous = Bar().CurX();
    }
    EXPECT_NEAR(Bar().CurX(), LoadingBar::slowFillTarget, 0.5f);
    EXPECT_FALSE(TitleIsOpen());
}

TEST_F(LoadingBarTest, SlowFillHandlesAZeroEstimateAndLongFrames) {
    Bar().Init(0.0f);
    app.Step(0.5);
    EXPECT_LE(Bar().CurX(), LoadingBar::slowFillTarget);
    EXPECT_GT(Bar().CurX(), 400);
}

TEST_F(LoadingBarTest, FinishFillsTheBarInSevenTenthsOfARealSecondThenOpensTitle) {
    Bar().SetCurX(100);
    // Real time, not game time: a stopped game clock does not hold the bar.
    wg::Time::SetTimeScale(0);
    // The final fill takes its first step at once, with the time of the frame it is called in;
    // 20 frames later 21 sixtieths of a second have counted: half of 0.7 s.
    Bar().Finish();
    app.StepFrames(20);
    EXPECT_NEAR(Bar().CurX(), 100 + (LoadingBar::maxX - 100) * 0.5f, 0.01f);
    app.StepFrames(20);
    EXPECT_GT(Bar().CurX(), LoadingBar::maxX - 1);
    EXPECT_FALSE(TitleIsOpen()) << "activation waits until the fill is done";
    // Within a frame of the full 0.7 s (42 sixtieths), the fill is done and "title" opens.
    app.StepFrames(1);
    if (!TitleIsOpen()) {
        app.StepFrames(1);
    }
    EXPECT_TRUE(TitleIsOpen());
    wg::Time::SetTimeScale(1);
}

TEST_F(LoadingBarTest, FinishStopsTheSlowFillAndRunsOnce) {
    Bar().Init(5.0f);
    app.StepFrames(30);
    const float startX = Bar().CurX();
    Bar().Finish();
    Bar().Finish();
    app.StepFrames(41);
    EXPECT_GT(startX, 0);
    EXPECT_FLOAT_EQ(Bar().CurX(), LoadingBar::maxX);
    EXPECT_TRUE(app.StepUntil([&] { return TitleIsOpen(); }, 0.1));
    EXPECT_EQ(app.Logs().Errors(), 0u);
}

TEST_F(LoadingBarTest, SpinnerTurnsAndTextPulsesAfterInit) {
    app.StepFrames(30);
    EXPECT_EQ(Spin(), 0) << "nothing turns before Init";
    Bar().Init(3.0f);
    const double start = wg::Time::GameTime();
    const float before = Spin();
    EXPECT_LT(before, 0) << "the spinner takes its first step at once";
    // A quarter turn clockwise every 0.2 s of real time: 1.25 turns a second.
    app.StepFrames(12);
    EXPECT_NEAR(Spin() - before, -90, 0.01f);
    // The text's opacity follows the game clock: 0 -> 1 -> 0 every 4 s.
    auto expected = [&] {
        return wg::PingPong(0.5f * static_cast<float>(wg::Time::GameTime()), 1);
    };
    EXPECT_FLOAT_EQ(TextOpacity(), expected());
    ASSERT_TRUE(app.StepUntil([&] { return wg::Time::GameTime() >= 2.0; }, 3));
    app.Step();
    EXPECT_NEAR(TextOpacity(), 1.0f, 0.02f);
    ASSERT_TRUE(app.StepUntil([&] { return wg::Time::GameTime() >= 4.0; }, 3));
    app.Step();
    EXPECT_NEAR(TextOpacity(), 0.0f, 0.02f);
    EXPECT_GT(wg::Time::GameTime(), start);
}

}  // namespace
