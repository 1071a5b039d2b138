/*
 * Drives an AnimationState by hand over the shared fixture skeleton and checks the callbacks and
 * poses that come out. SetAnimation and Update deliver callbacks, which the fixture class turns
 * into lines of a log; Apply writes the current entries into the skeleton, so a pose is read only
 * after it. Expected angles follow from two one-second clips that turn the head evenly to 90 or
 * -90 degrees. The last test checks Curve on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Curve.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/engine/skeleton/SkeletonFixture.h"

namespace wg {
namespace {

class AnimationStateTest : public ::testing::Test {
protected:
    AnimationStateTest() {
        // With no mix a new entry takes over at once, so angles can be checked without a fade in
        // them.
        state.defaultMix = 0;
        state.AddStartHandler([this](TrackEntry& e) { Record("start", e); });
        state.AddCompleteHandler([this](TrackEntry& e) { Record("complete", e); });
        // The tag is the event's own name. The fixture gives nod1 an event called "start", which
        // logs the same text as the start callback, so only its place in the log tells the two
        // apart.
        state.AddEventHandler([this](TrackEntry& e, const Event& ev) { Record(ev.name, e); });
    }
    void Record(const std::string& what, const TrackEntry& e) {
        log.push_back(what + " " + e.GetAnimation().Name() + "@" + std::to_string(e.TrackIndex()));
    }
    // Applies first, because Update alone moves time and leaves the bones as they were.
    float HeadRotation() {
        state.Apply(skeleton);
        return skeleton.FindBone("head")->rotation;
    }
    // Must stay above skeleton and state: members are built in declaration order and both take it.
    std::shared_ptr<SkeletonData> data = testing::FixtureData();
    Skeleton skeleton{data};
    AnimationState state{data};
    std::vector<std::string> log;
};

TEST_F(AnimationStateTest, LoopingEntryCompletesEveryLoopAndFiresEvents) {
    state.SetAnimation(0, "nod1", true);
    // The start callback comes from SetAnimation itself, before any Update. The log is then
    // cleared, so each later "start" line is the event keyed at time 0.
    EXPECT_EQ(log, (std::vector<std::string>{"start nod1@0"}));
    log.clear();
    state.Update(0);  // events on the first frame fire
    state.Update(0.6f);
    // Track time goes from 0.6 to 1.6, past the loop end at 1 and the thud at 1.5. The old loop's
    // complete must come before the new loop's start and thud.
    state.Update(1.0f);
    state.Update(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start nod1@0", "thud nod1@0", "complete nod1@0",
                                             "start nod1@0", "thud nod1@0", "complete nod1@0",
                                             "start nod1@0", "thud nod1@0"}));
    // Track time keeps growing over the loops, while animation time wraps: 2.6 less two whole
    // loops is 0.6.
    EXPECT_NEAR(state.GetCurrent(0)->TrackTime(), 2.6f, 1e-5);
    EXPECT_NEAR(state.GetCurrent(0)->AnimationTime(), 0.6f, 1e-5);
}

TEST_F(AnimationStateTest, NonLoopingEntryCompletesOnceAndHoldsItsLastPose) {
    auto entry = state.SetAnimation(0, "turn1", false);
    state.Update(0.5f);
    EXPECT_NEAR(HeadRotation(), 45, 1e-4);
    state.Update(2);
    // A second step beyond the end, to show that complete is not sent again.
    state.Update(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete turn1@0"), 1);
    EXPECT_NEAR(HeadRotation(), 90, 1e-4);
    EXPECT_FLOAT_EQ(entry->animationEnd, 1);
}

TEST_F(AnimationStateTest, QueuedEntriesFollowTheirDelays) {
    state.SetAnimation(3, "turn1", false);
    state.AddAnimation(3, "nod1", true, 0);     // when turn1 ends
    state.AddAnimation(3, "blink1", false, 0);  // after one loop of nod1
    state.Update(0.9f);
    EXPECT_EQ(state.GetCurrent(3)->GetAnimation().Name(), "turn1");
    state.Update(0.2f);
    ASSERT_EQ(state.GetCurrent(3)->GetAnimation().Name(), "nod1");
    EXPECT_NEAR(state.GetCurrent(3)->TrackTime(), 0.1f, 1e-5);  // the overshoot carries over
    // nod1 reaches 1.1, past its first loop, and gives way although it is set to loop.
    state.Update(1.0f);
    EXPECT_EQ(state.GetCurrent(3)->GetAnimation().Name(), "blink1");

    // A positive delay counts seconds of the entry before; on an empty track, from now.
    state.AddAnimation(1, "turn1", false, 0.5f);
    // The wait is held as negative track time that counts up to zero.
    EXPECT_EQ(state.GetCurrent(1)->TrackTime(), -0.5f);
    state.AddAnimation(1, "nod1", false, 0.25f);
    state.Update(0.4f);
    EXPECT_TRUE(std::find(log.begin(), log.end(), "start turn1@1") == log.end());
    // Track time passes from -0.1 to 0.1, and the start callback that was held back fires now.
    state.Update(0.2f);
    EXPECT_EQ(log.back(), "start turn1@1");
    // turn1 is at 0.3, beyond the 0.25 after which nod1 was queued.
    state.Update(0.2f);
    EXPECT_EQ(state.GetCurrent(1)->GetAnimation().Name(), "nod1");

    // Setting replaces the current entry at once and drops what was queued.
    state.AddAnimation(1, "turn1", false, 0);
    state.SetAnimation(1, "blink1", false);
    // blink1 lasts 0.2, so a turn1 still in the queue would have taken over long before five
    // seconds.
    state.Update(5);
    EXPECT_EQ(state.GetCurrent(1)->GetAnimation().Name(), "blink1");
}

TEST_F(AnimationStateTest, HigherTracksOverrideLowerOnesWhereTheyKeyTheSameBones) {
    state.SetAnimation(0, "turn1", false);
    state.SetAnimation(1, "blink1", false);  // keys no bones
    state.Update(0.5f);
    EXPECT_NEAR(HeadRotation(), 45, 1e-4);
    state.SetAnimation(2, "nod1", false);
    state.Update(0.5f);
    // turn1 stands at 90 by now, but nod1 at -45 on the higher track replaces it; the angles are
    // not added.
    EXPECT_NEAR(HeadRotation(), -45, 1e-4);
    // No Update follows: the next Apply alone must bring the lower track's angle back.
    state.ClearTrack(2);
    EXPECT_NEAR(HeadRotation(), 90, 1e-4);
}

TEST_F(AnimationStateTest, CrossFadeBlendsFromThePreviousEntry) {
    state.defaultMix = 0.2f;
    state.SetAnimation(0, "turn1", false);
    state.Update(1);  // head at 90
    state.SetAnimation(0, "nod1", false);
    state.Update(0.1f);  // nod at -9, halfway through the fade
    // turn1 holds 90 and nod1 has reached -9; 0.1 of the 0.2 second fade weighs them equally,
    // giving 40.5.
    EXPECT_NEAR(HeadRotation(), (90 - 9) / 2.0f, 1e-3);
    state.Update(0.1f);
    // The fade is over, so nothing of the 90 remains.
    EXPECT_NEAR(HeadRotation(), -18, 1e-3);
}

TEST_F(AnimationStateTest, AttachmentKeysAndSkippedTrackTime) {
    auto entry = state.SetAnimation(0, "blink1", false);
    state.Update(0.1f);
    state.Apply(skeleton);
    Slot& head = *skeleton.FindSlot("Head");
    // Skins are looked up by slot index, and Head is the fixture's second slot, hence 1.
    EXPECT_EQ(head.GetAttachment(), data->DefaultSkin()->GetAttachment(1, "closed"));
    state.Update(0.15f);
    state.Apply(skeleton);
    EXPECT_EQ(head.GetAttachment(), data->DefaultSkin()->GetAttachment(1, "head"));

    // Moving the track time forward skips the events in between.
    log.clear();
    auto nod = state.SetAnimation(2, "nod1", false);
    nod->SetTrackTime(0.95f);
    state.Update(0.01f);
    // The single line is SetAnimation's callback. The events at 0 and 0.5 lie behind the jump to
    // 0.95 and stay silent.
    EXPECT_EQ(log, (std::vector<std::string>{"start nod1@2"}));
    state.Update(0.1f);
    EXPECT_EQ(log.back(), "complete nod1@2");
}

TEST_F(AnimationStateTest, HandlersMayQueueDuringDelivery) {
    int idleLoops = 0;
    // The handler changes the track's queue while Update is still delivering callbacks. The name
    // check comes first, so turn1's own completion would not be counted.
    state.AddCompleteHandler([&](TrackEntry& e) {
        if (e.GetAnimation().Name() == "nod1" && ++idleLoops == 2)
            state.AddAnimation(3, "turn1", false, 0);
    });
    state.SetAnimation(3, "nod1", true);
    state.Update(1.05f);
    state.Update(1.0f);  // second loop ends; the queued turn takes over on the next frame
    state.Update(0.1f);
    EXPECT_EQ(state.GetCurrent(3)->GetAnimation().Name(), "turn1");
    EXPECT_EQ(idleLoops, 2);
}

TEST_F(AnimationStateTest, DeformKeysMoveLinkedMeshesThatInheritThem) {
    Slot& torso = *skeleton.FindSlot("Torso");
    state.SetAnimation(0, "squash1", false);
    state.Update(0.5f);
    state.Apply(skeleton);
    // Two offsets for each of the four vertices. Index 3 is the y of vertex 1, keyed from 0 to 1
    // and so 0.5 halfway.
    ASSERT_EQ(torso.deform.size(), 8u);
    EXPECT_NEAR(torso.deform[3], 0.5f, 1e-5);

    skeleton.SetSkin("Cat");  // the cat's torso is linked to the default mesh
    state.Apply(skeleton);
    EXPECT_NEAR(torso.deform[3], 0.5f, 1e-5);

    auto own = std::make_shared<MeshAttachment>("own");
    own->SetParentMesh(
        std::static_pointer_cast<MeshAttachment>(data->DefaultSkin()->GetAttachment(0, "torso")));
    // The mesh still has the default torso as parent but refuses its deform keys, so the offsets
    // left by the mesh before must be gone.
    own->inheritDeform = false;
    torso.SetAttachment(own);
    state.Apply(skeleton);
    EXPECT_TRUE(torso.deform.empty());
}

TEST(Curve, EasesAndSteps) {
    EXPECT_FLOAT_EQ(Curve::Linear().Apply(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Curve::Stepped().Apply(0.99f), 0);
    EXPECT_FLOAT_EQ(Curve::Stepped().Apply(1), 1);
    const Curve easeIn = Curve::Bezier(0.5f, 0, 1, 1);
    // The curve starts flat: at half the time it has covered only about 0.28 of the way.
    EXPECT_LT(easeIn.Apply(0.5f), 0.3f);
    // Control points on the diagonal make a straight line, so output equals input.
    EXPECT_NEAR(Curve::Bezier(0.25f, 0.25f, 0.75f, 0.75f).Apply(0.3f), 0.3f, 1e-3);
    float previous = 0;
    for (float t = 0; t <= 1; t += 0.05f) {
        const float v = easeIn.Apply(t);
        EXPECT_GE(v, previous - 1e-5f);
        previous = v;
    }
}

}  // namespace
}  // namespace wg
