// The tween helper: what each frame applies and when the owner goes on, for both end rules, a
// zero duration, and a target that goes mid-way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/testing/HeadlessApp.h"

using namespace wg;

namespace {

struct Host : Component {};

struct TweenCase {
    const char* name;
    float duration;
    TweenEnd end;
    int stopAfter;               // apply returns false on this call (0: never)
    std::vector<float> applied;  // t of each call, at 8 frames a second
    int ownerGoesOnAtFrame;      // frames after the start
};

class Tweens : public ::testing::TestWithParam<TweenCase> {};

TEST_P(Tweens, ApplyEveryFrameAndHandBackByTheEndRule) {
    const TweenCase& c = GetParam();
    harness::HeadlessApp app;
    auto& host = GameObject::Create("H").AddComponent<Host>();
    std::vector<float> applied;
    int wentOnAt = -1;
    const auto startFrame = Engine::Current().Clock().Frame();
    auto run = [&]() -> Sequence {
        auto tween = Tween(
            c.duration,
            [&](float t) {
                applied.push_back(t);
                return static_cast<int>(applied.size()) != c.stopAfter;
            },
            c.end);
        co_await tween;
        wentOnAt = static_cast<int>(Engine::Current().Clock().Frame() - startFrame);
    };
    host.StartSequence(run());
    app.StepFrames(8, 0.125);
    ASSERT_EQ(applied.size(), c.applied.size());
    for (size_t i = 0; i < applied.size(); ++i)
        EXPECT_NEAR(applied[i], c.applied[i], 1e-4) << i;
    EXPECT_EQ(wentOnAt, c.ownerGoesOnAtFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Tweens,
    ::testing::Values(
        TweenCase{"InLastFrame", 0.375f, TweenEnd::InLastFrame, 0, {0, 1 / 3.f, 2 / 3.f, 1}, 3},
        TweenCase{
            "FrameAfterLast", 0.375f, TweenEnd::FrameAfterLast, 0, {0, 1 / 3.f, 2 / 3.f, 1}, 4},
        TweenCase{"ZeroDurationInLastFrame", 0, TweenEnd::InLastFrame, 0, {1}, 0},
        TweenCase{"ZeroDurationFrameAfterLast", 0, TweenEnd::FrameAfterLast, 0, {1}, 1},
        TweenCase{"TargetGoneEndsAtOnce", 0.375f, TweenEnd::FrameAfterLast, 2, {0, 1 / 3.f}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A real-time tween runs with the game clock stopped, and its first step counts the frame it
// starts in; a game-time one beside it stands still.
TEST(TweenClocks, RealTimeCountsItsStartingFrameAndIgnoresTheTimeScale) {
    harness::HeadlessApp app;
    auto& host = GameObject::Create("H").AddComponent<Host>();
    app.Step(0.125);
    Time::SetTimeScale(0);
    std::vector<float> real, game;
    const auto recordInto = [](std::vector<float>& into) {
        return [&into](float t) {
            into.push_back(t);
            return true;
        };
    };
    host.StartSequence(Tween(0.375, recordInto(real), TweenEnd::InLastFrame, TweenClock::Real));
    host.StartSequence(Tween(0.375, recordInto(game), TweenEnd::InLastFrame));
    app.StepFrames(4, 0.125);
    ASSERT_EQ(real.size(), 3u);
    EXPECT_NEAR(real[0], 1 / 3.f, 1e-4);
    EXPECT_NEAR(real[1], 2 / 3.f, 1e-4);
    EXPECT_NEAR(real[2], 1, 1e-4);
    EXPECT_EQ(game, std::vector<float>(5, 0.0f));
}

}  // namespace
