// Particle emitters and keyframe animators.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Motion.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/CanvasGroup.h"

using namespace wg;

namespace {

// The application is a member, so it exists before a test body creates its first object and
// outlives the references the body holds.
class EffectsTest : public ::testing::Test {
protected:
    harness::HeadlessApp app_;
};

}  // namespace

TEST_F(EffectsTest, EmitterPlaysOnceThenFallsSilentAndRespectsTheSwitch) {
    auto& emitter = GameObject::Create("Burst").AddComponent<ParticleEmitter>();
    // Stopped before it is set up, so that the counts below start from the call to Play.
    emitter.Stop(true);
    emitter.loop = false;
    emitter.duration = 0.5f;
    emitter.rate = 20;
    emitter.burst = 5;
    emitter.lifetime = {1, 1};
    emitter.Play();
    EXPECT_EQ(emitter.ParticleCount(), 5u);
    // 20 particles a second for 0.25 s add 5 to the burst of 5.
    emitter.Simulate(0.25f);
    EXPECT_EQ(emitter.ParticleCount(), 10u);
    // The step covers 0.25 s to 0.75 s, but only the part up to 0.5 s emits: 20 × 0.25 = 5 more.
    emitter.Simulate(0.5f);  // emission ends at 0.5 s although the step runs past it
    EXPECT_EQ(emitter.ParticleCount(), 15u);
    emitter.Simulate(0.2f);  // the burst is now 0.95 s old; nothing new comes
    EXPECT_EQ(emitter.ParticleCount(), 15u);
    // Emission is over, yet the emitter counts as playing while particles are still alive.
    EXPECT_TRUE(emitter.IsPlaying());
    // The time is now 1.95 s. The youngest particles were born by 0.5 s and live for 1 s, so all
    // have expired.
    emitter.Simulate(1.0f);
    EXPECT_EQ(emitter.ParticleCount(), 0u);
    EXPECT_FALSE(emitter.IsPlaying());

    // Looping, but with the emission switched off: only bursts appear.
    emitter.loop = true;
    emitter.emitting = false;
    emitter.Play();
    // At the rate of 20 this half second would have added 10 particles; the count stays at the
    // burst's 5.
    emitter.Simulate(0.5f);
    EXPECT_EQ(emitter.ParticleCount(), 5u);
    emitter.maxParticles = 6;
    // Play keeps the 5 particles still alive, which leaves room for only one of the new burst
    // under the limit of 6.
    emitter.Play();
    EXPECT_EQ(emitter.ParticleCount(), 6u);
}

TEST_F(EffectsTest, ParticlesMoveFallAndDrawOneQuadEach) {
    auto& emitter = GameObject::Create("Fountain").AddComponent<ParticleEmitter>();
    emitter.Stop(true);
    emitter.Seed(3);
    emitter.burst = 4;
    emitter.rate = 0;
    // Equal range ends and a spread of 0 leave no chance in the motion, so all four particles
    // follow one path.
    emitter.speed = {2, 2};
    emitter.direction = 0;
    emitter.spread = 0;
    emitter.gravity = {0, -10};
    emitter.lifetime = {5, 5};
    emitter.Play();
    // Two steps tell exact motion from a rough sum. Half a second of gravity gives -10 × 0.5² / 2
    // = -1.25, while moving by the speed at each step's end would give -0.625 - 1.25 = -1.875.
    emitter.Simulate(0.25f);
    emitter.Simulate(0.25f);
    DrawList list;
    DrawContext context{list, Affine2{}, nullptr, {0, 0, 100, 100}, {100, 100}};
    emitter.Submit(context);
    EXPECT_EQ(list.TriangleCount(), 8u);
    // Thrown right at 2 units/s and falling: (1, -1.25) after half a second, however stepped.
    Vec2 centre{};
    // The mean of a quad's four corners is the particle's position, whatever its size or rotation.
    for (int i = 0; i < 4; ++i)
        centre += list.Vertices()[i].position;
    centre = centre / 4;
    EXPECT_NEAR(centre.x, 1.0f, 1e-3f);
    EXPECT_NEAR(centre.y, -1.25f, 1e-3f);
}

TEST_F(EffectsTest, AnimatorPlaysAStateToItsEndAndReportsIt) {
    auto& popup = GameObject::Create("Popup");
    auto& icon = GameObject::Create("Icon", &popup);
    auto& fade = icon.AddComponent<SpriteRenderer>();
    auto& group = popup.AddComponent<ui::CanvasGroup>();
    auto& animator = popup.AddComponent<Animator>();
    // After the name come the length in seconds, whether the state loops, and the state that
    // follows it.
    AnimationState zoomOut{"ZoomOut", 0.5f, false, "Hidden", {}};
    // An empty path means the animator's own object; "Icon" below names a child. Alpha keys use
    // only the first of their three numbers.
    zoomOut.tracks.push_back({"",
                              AnimatedProperty::Scale,
                              KeyInterpolation::Linear,
                              {{0, {1, 1, 1}}, {0.5f, {0, 0, 1}}}});
    zoomOut.tracks.push_back({"",
                              AnimatedProperty::Alpha,
                              KeyInterpolation::Linear,
                              {{0, {1, 0, 0}}, {0.5f, {0.2f, 0, 0}}}});
    zoomOut.tracks.push_back({"Icon",
                              AnimatedProperty::Alpha,
                              KeyInterpolation::Smooth,
                              {{0, {1, 0, 0}}, {0.5f, {0, 0, 0}}}});
    zoomOut.tracks.push_back({"Icon",
                              AnimatedProperty::Rotation,
                              KeyInterpolation::Step,
                              {{0, {0, 0, 0}}, {0.25f, {90, 0, 0}}}});
    animator.AddState(zoomOut);
    // Has no tracks, so entering it leaves the last pose of ZoomOut in place.
    animator.AddState({"Hidden", 0, true, "", {}});
    std::vector<std::string> ended;
    animator.AddEndListener([&](const std::string& s) { ended.push_back(s); });

    animator.Play("ZoomOut");
    // Half of ZoomOut: scale is midway from 1 to 0, the group's alpha midway from 1 to 0.2, and
    // the stepped rotation has just reached its key at 0.25 s.
    app_.StepFrames(15);  // 0.25 s
    EXPECT_NEAR(popup.GetTransform().localScale.x, 0.5f, 1e-4f);
    EXPECT_NEAR(fade.color.a, 0.5f, 1e-4f);  // smoothstep's middle
    EXPECT_NEAR(group.alpha, 0.6f, 1e-4f);   // a canvas group takes alpha keys too
    EXPECT_EQ(icon.GetTransform().localRotation, 90);
    EXPECT_TRUE(ended.empty());

    app_.Step(1.0);  // one long frame: lands on the final values, reports once
    EXPECT_EQ(popup.GetTransform().localScale, (Vec3{0, 0, 1}));
    EXPECT_EQ(fade.color.a, 0);
    // Hidden is a looping state and adds no report of its own.
    EXPECT_EQ(ended, (std::vector<std::string>{"ZoomOut"}));
    EXPECT_EQ(animator.CurrentState(), "Hidden");

    harness::LogCapture log;
    // An unknown name gives a warning and leaves the current state running.
    animator.Play("NoSuchState");
    EXPECT_EQ(animator.CurrentState(), "Hidden");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchState"));
}

// Reduced motion: a state that plays once lands on its end in its first frame and is reported
// as usual, a loop stands at its first pose, and a burst emits nothing; all of it plays again
// once motion is back.
TEST_F(EffectsTest, ReducedMotionEndsOneShotStatesAtOnceHoldsLoopsAndEmitsNoBurst) {
    // The switch is shared by the whole process, so a destructor turns it back however the test is
    // left; otherwise later tests would run with reduced motion.
    struct Restore {
        ~Restore() { Motion::SetReduced(false); }
    } restore;
    Motion::SetReduced(true);
    auto& popup = GameObject::Create("Popup");
    auto& animator = popup.AddComponent<Animator>();
    AnimationState zoomIn{"ZoomIn", 0.5f, false, "Pulse", {}};
    zoomIn.tracks.push_back(
        {"", AnimatedProperty::Scale, KeyInterpolation::Linear, {{0, {0, 0, 1}}, {0.5f, {1, 1, 1}}}});
    AnimationState pulse{"Pulse", 1, true, "", {}};
    pulse.tracks.push_back({"",
                            AnimatedProperty::Scale,
                            KeyInterpolation::Linear,
                            {{0, {1, 1, 1}}, {0.5f, {1.2f, 1.2f, 1}}, {1, {1, 1, 1}}}});
    animator.AddState(zoomIn);
    animator.AddState(pulse);
    std::vector<std::string> ended;
    animator.AddEndListener([&](const std::string& s) { ended.push_back(s); });
    animator.Play("ZoomIn");
    // One frame is far shorter than the state's 0.5 s, so the full scale can only come from the
    // jump to its end. The end listener and the move to the next state still happen.
    app_.Step();
    EXPECT_EQ(popup.GetTransform().localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(ended, (std::vector<std::string>{"ZoomIn"}));
    EXPECT_EQ(animator.CurrentState(), "Pulse");
    // With motion on, 20 frames would be a third of a second into the pulse, at a scale of about
    // 1.13.
    app_.StepFrames(20);
    EXPECT_EQ(popup.GetTransform().localScale, (Vec3{1, 1, 1}));

    auto& emitter = GameObject::Create("Burst").AddComponent<ParticleEmitter>();
    emitter.Stop(true);
    emitter.loop = false;
    emitter.burst = 5;
    emitter.Play();
    EXPECT_EQ(emitter.ParticleCount(), 0u);

    Motion::SetReduced(false);
    app_.StepFrames(15);  // 0.25 s into the pulse
    // Halfway to the key at 0.5 s the scale is about 1.1, so 1.05 leaves some margin while still
    // ruling out the held pose.
    EXPECT_GT(popup.GetTransform().localScale.x, 1.05f);
    // The burst left out earlier is not made up for; a new Play is what emits it.
    emitter.Play();
    EXPECT_EQ(emitter.ParticleCount(), 5u);
}
