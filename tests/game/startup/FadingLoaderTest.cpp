/*
 * Checks the fade, the notched loader icon and the loading spinner by stepping a headless engine
 * by hand, so that elapsed time and the expected values can be worked out exactly. Each test
 * builds its own app, starts the component, steps a known number of frames and then reads alpha,
 * rotation or rendered pixels.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBuild.h"
#include "game/startup/Fading.h"
#include "game/startup/Loader.h"
#include "game/startup/LoadingSpinner.h"

namespace {

struct FadeCase {
    bool fadeOut;
    double atSeconds;
    float alpha;
};

class FadingRamp : public ::testing::TestWithParam<FadeCase> {};

TEST_P(FadingRamp, FollowsTheSmoothstepRampAndHoldsItsEnd) {
    const FadeCase c = GetParam();
    wg::harness::HeadlessApp app;
    auto& fading = wg::GameObject::Create("Fader").AddComponent<Fading>();
    app.Step(0.5);  // the ramp reads the game clock, which need not start at 0

    // BeginFade returns the length of the fade in seconds, here the default.
    EXPECT_FLOAT_EQ(fading.BeginFade(c.fadeOut), 0.3f);
    // Turns seconds into frames of a hundredth: 0.06 becomes 6 frames. Adding 0.5 rounds, so a
    // product just below a whole number does not lose a frame.
    app.StepFrames(static_cast<int>(c.atSeconds * 100 + 0.5), 0.01);
    EXPECT_NEAR(fading.alpha, c.alpha, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(OutAndIn, FadingRamp,
                         ::testing::Values(FadeCase{true, 0.06, 0.104f}, FadeCase{true, 0.15, 0.5f},
                                           FadeCase{true, 0.3, 1.0f}, FadeCase{true, 2.0, 1.0f},
                                           FadeCase{false, 0.24, 0.104f},
                                           FadeCase{false, 0.3, 0.0f}, FadeCase{false, 5.0, 0.0f}));

TEST(Fading, UsesItsDuration) {
    wg::harness::HeadlessApp app;
    auto& fading = wg::GameObject::Create("Fader").AddComponent<Fading>();

    fading.duration = 1.0f;
    EXPECT_FLOAT_EQ(fading.BeginFade(true), 1.0f);
    // Fifty frames of 0.01 are half of the one-second fade, where the ramp stands at 0.5.
    app.StepFrames(50, 0.01);
    EXPECT_NEAR(fading.alpha, 0.5f, 1e-4);
}

TEST(Loader, TurnsItsFirstChildOneNotchEachTimeAnEighthOfASecondHasPassed) {
    wg::harness::HeadlessApp app;
    auto& root = wg::GameObject::Create("Spinner");
    auto& icon = wg::GameObject::Create("Icon", &root);
    wg::GameObject::Create("Other", &root);
    root.AddComponent<Loader>();

    // At 60 frames per second the timer passes 0.125 on every eighth frame.
    app.StepFrames(7);
    // Seven frames are about 0.117 seconds, just short of the first turn.
    EXPECT_FLOAT_EQ(icon.GetTransform().localRotation, 0);
    app.Step();
    EXPECT_FLOAT_EQ(icon.GetTransform().localRotation, -40);
    app.StepFrames(52);
    // Sixty frames in all contain seven turns, at frames 8, 16 and so on up to 56, and seven times
    // -40 is -280.
    EXPECT_FLOAT_EQ(icon.GetTransform().localRotation, -280);
}

TEST(Loader, WithoutAChildLogsAndKeepsRunning) {
    wg::harness::HeadlessApp app;
    wg::GameObject::Create("Spinner").AddComponent<Loader>();
    // Twenty frames pass the turning time twice, so the missing child is met more than once.
    app.StepFrames(20);
    EXPECT_TRUE(app.Logs().Contains(wg::LogLevel::Warning, "Loader has no child"));
}

}  // namespace

namespace {

TEST(Fading, CoversTheWholeScreenOnceFadedOutAndNothingOnceFadedIn) {
    wg::harness::HeadlessApp app({.screen = {108, 192}});
    auto& fading = wg::GameObject::Create("Fader").AddComponent<Fading>();
    // Pure red makes the red channel tell how much of the cover is drawn: 255 when opaque, 0 when
    // gone.
    fading.coverColor = {1, 0, 0, 1};
    const auto pixel = [&](int x, int y) {
        return wg::RenderSystem::RenderOffscreen(app.GetEngine(), {108, 192}).At(x, y);
    };

    fading.BeginFade(true);
    // Twenty frames at 60 per second are a third of a second, just longer than the 0.3 second
    // fade.
    app.StepFrames(20);
    EXPECT_EQ(pixel(1, 1).r, 255);
    EXPECT_EQ(pixel(100, 190).r, 255);

    fading.BeginFade(false);
    app.StepFrames(20);
    EXPECT_EQ(pixel(54, 96).r, 0);
}

}  // namespace

namespace {

TEST(LoadingSpinner, TurnsOneAndAQuarterTimesASecondAndPulsesItsTextEveryFourSeconds) {
    wg::harness::HeadlessApp app;
    wg::ui::EventSystem::Install(app.GetEngine());
    auto& canvas = wg::ui::CreateCanvas("Canvas");
    auto& icon = wg::ui::CreateRect(canvas, "Icon", wg::ui::RectDef::Centered({0, 0}, {100, 100}));
    auto& text = wg::ui::CreateLabel(canvas, "Text", wg::ui::LabelDef{});
    auto& spinner = canvas.AddComponent<LoadingSpinner>();
    spinner.spinRect = icon;
    spinner.loaderTxt = text;

    app.StepFrames(60);  // one second
    // One and a quarter turns are 450 degrees, and the rotation is not wrapped at 360.
    EXPECT_NEAR(icon.GetTransform().localRotation, -450, 0.01);
    EXPECT_NEAR(text.color.a, wg::PingPong(0.5f * static_cast<float>(wg::Time::GameTime()), 1),
                1e-5);
    // Steps on to an absolute game time, so the calls must go forward in time. Stopping up to one
    // frame late shifts the opacity by at most 0.5 / 60, about 0.008, which the tolerance of 0.01
    // allows.
    const auto opacityAt = [&](double seconds) {
        app.StepUntil([&] { return wg::Time::GameTime() >= seconds - 1e-9; });
        return text.color.a;
    };
    // Opacity rises by 0.5 a second to 1 at two seconds and falls back to 0 at four, then starts
    // again.
    EXPECT_NEAR(opacityAt(2.0), 1.0f, 0.01f);
    EXPECT_NEAR(opacityAt(3.0), 0.5f, 0.01f);
    EXPECT_NEAR(opacityAt(4.0), 0.0f, 0.01f);
    EXPECT_NEAR(opacityAt(5.0), 0.5f, 0.01f);
}

}  // namespace
