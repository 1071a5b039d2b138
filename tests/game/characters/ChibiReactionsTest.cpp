/*
 * Checks how a character's reactions pick body, face and pose animations from random draws. A
 * reaction first draws against its gate, then draws again to choose a branch, and finally queues
 * an idle, so scripted values must follow that order. Tests compare the current track entries and
 * queues before and after a call. Tracks 3, 1 and 2 hold body, face and pose. The idle loop tests
 * instead advance the animation to the end of a loop and watch idleCounter and the body queue.
 */
#include <functional>

#include "tests/game/characters/ChibiFixture.h"

namespace chibi_testing {
namespace {

// What a reaction may change: the body and face entries and their queues.
struct Snapshot {
    // Compared by address, so restarting an animation of the same name counts as a change. The
    // entries belong to the animation state, so a snapshot is only good for comparing.
    const wg::TrackEntry *body, *face, *pose;
    size_t queuedBody, queuedFace;
    bool operator==(const Snapshot&) const = default;
};

class ReactionsTest : public ChibiTest {
protected:
    // The tables below assume a resting start, so a character that is not idle with a normal face
    // stops the test here.
    void SetUp() override {
        ChibiTest::SetUp();
        Make();
        ASSERT_EQ(Body(), "idle");
        ASSERT_EQ(Face(), "eNormal");
    }
    Snapshot Take() {
        return {State().GetCurrent(3), State().GetCurrent(1), State().GetCurrent(2),
                State().Queued(3).size(), State().Queued(1).size()};
    }
};

struct GateCase {
    const char* name;
    float gate;
    std::function<void(Chibi&)> react;
};

class ReactionGates : public ReactionsTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ReactionGates, NothingHappensUnlessTheDrawExceedsTheGate) {
    const GateCase& c = GetParam();
    const Snapshot before = Take();
    // The draw equals the gate exactly, which must still fail: a reaction needs a strictly greater
    // value.
    Draw({c.gate});  // a failed gate draws nothing more
    c.react(*chibi);
    EXPECT_EQ(Take(), before);
    // Just over the gate, followed by 0.3 to choose the branch. Later draws, such as the delay of
    // the resting face, fall back to the midpoint.
    Draw({c.gate + 0.001f, 0.3f});
    c.react(*chibi);
    EXPECT_NE(Take(), before);
    EXPECT_EQ(QueuedBody().back(), "idle");  // every reaction that runs queues an idle
}

INSTANTIATE_TEST_SUITE_P(
    Reactions, ReactionGates,
    ::testing::Values(GateCase{"MakeHappy", 0.15f, [](Chibi& c) { c.MakeHappy(); }},
                      GateCase{"MakeAngry", 0.4f, [](Chibi& c) { c.MakeAngry(); }},
                      GateCase{"MakeDisappointed", 0.4f, [](Chibi& c) { c.MakeDisappointed(); }},
                      GateCase{"Taunt", 0.6f, [](Chibi& c) { c.Taunt(); }},
                      GateCase{"Wave", 0.6f, [](Chibi& c) { c.Wave(); }},
                      GateCase{"AnimateEquip", 0.65f, [](Chibi& c) { c.AnimateEquip(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// r is the second draw, the one that chooses the branch. A body of "idle" or a face of "eNormal"
// means that part must stay as it was.
struct BranchCase {
    const char* label;
    std::function<void(Chibi&)> react;
    float r;
    const char* body;
    const char* face;
};

class ReactionBranches : public ReactionsTest, public ::testing::WithParamInterface<BranchCase> {};

TEST_P(ReactionBranches, IdleBodyTakesTheBranchOfTheDraw) {
    const BranchCase& c = GetParam();
    // 0.99 passes all the gates in use here, the highest being 0.65, so only r decides the
    // outcome.
    Draw({0.99f, c.r});
    c.react(*chibi);
    EXPECT_EQ(Body(), c.body);
    EXPECT_EQ(Face(), c.face);
}

// Each r lies inside its branch and not on a boundary. MakeHappy, for example, gives cheer and
// face at 0.9, cheer alone at 0.7, face and look at 0.5, and face alone at 0.3.
INSTANTIATE_TEST_SUITE_P(
    Branches, ReactionBranches,
    ::testing::Values(
        BranchCase{"HappyCheerAndFace", [](Chibi& c) { c.MakeHappy(); }, 0.9f, "cheer", "eHappy"},
        BranchCase{"HappyCheerOnly", [](Chibi& c) { c.MakeHappy(); }, 0.7f, "cheer", "eNormal"},
        BranchCase{"HappyFaceAndLook", [](Chibi& c) { c.MakeHappy(); }, 0.5f, "look", "eHappy"},
        BranchCase{"HappyFaceOnly", [](Chibi& c) { c.MakeHappy(); }, 0.3f, "idle", "eHappy"},
        BranchCase{"AngryStomp", [](Chibi& c) { c.MakeAngry(); }, 0.3f, "frustrated", "eNormal"},
        BranchCase{"AngryFace", [](Chibi& c) { c.MakeAngry(); }, 0.6f, "idle", "eAnger"},
        BranchCase{"AngryFaceAndLook", [](Chibi& c) { c.MakeAngry(); }, 0.8f, "look", "eAnger"},
        BranchCase{"SadBody", [](Chibi& c) { c.MakeDisappointed(); }, 0.2f, "sad", "eNormal"},
        BranchCase{"UpsetFaceAndLook", [](Chibi& c) { c.MakeDisappointed(); }, 0.9f, "look",
                   "eUpset"},
        BranchCase{"Taunt", [](Chibi& c) { c.Taunt(); }, 0.1f, "taunt", "eNormal"},
        BranchCase{"Wave", [](Chibi& c) { c.Wave(); }, 0.1f, "wave", "eNormal"},
        BranchCase{"DressUp", [](Chibi& c) { c.AnimateEquip(true); }, 0.9f, "dressUp", "eNormal"},
        BranchCase{"DressDown", [](Chibi& c) { c.AnimateEquip(false); }, 0.9f, "dressDown",
                   "eNormal"},
        BranchCase{"EquipFaceAndLook", [](Chibi& c) { c.AnimateEquip(false); }, 0.3f, "look",
                   "eHappy"},
        BranchCase{"EquipFaceOnly", [](Chibi& c) { c.AnimateEquip(false); }, 0.5f, "idle",
                   "eHappy"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ReactionsTest, ReactNegativelyPicksAReactionThatRunsItsOwnGate) {
    // The first value chooses the reaction, and the rest are used by that reaction: 0.5 exceeds
    // the gate of 0.4, then 0.2 selects the sad body.
    Draw({0.6f, 0.5f, 0.2f});  // disappointed; its gate passes; the sad body
    chibi->ReactNegatively();
    EXPECT_EQ(Body(), "sad");
    Draw({0.8f, 0.5f});  // taunt, whose gate 0.6 is not passed
    const Snapshot before = Take();
    chibi->ReactNegatively();
    EXPECT_EQ(Take(), before);
    Draw({0.1f, 0.99f, 0.2f});  // angry: the stomp
    // Replaces the sad animation from the first part, so that the angry reaction finds an idle
    // body and plays at once.
    State().SetAnimation(3, "idle1", true);
    chibi->ReactNegatively();
    EXPECT_EQ(Body(), "frustrated");
}

TEST_F(ReactionsTest, ASittingCharacterStandsInsteadOfCheeringAndStillQueuesTheIdle) {
    chibi->isSitting = true;
    // From an idle body 0.9 means cheer and happy face. Seated, the cheer gives way to standing
    // up, while the face and the queued idle still happen.
    Draw({0.99f, 0.9f});
    chibi->MakeHappy();
    EXPECT_EQ(Pose(), "stand");
    EXPECT_TRUE(chibi->isChangingPose);
    EXPECT_EQ(Body(), "idle");
    EXPECT_EQ(QueuedBody().back(), "idle");
    EXPECT_EQ(Face(), "eHappy");
    // Looking is allowed while seated.
    State().SetAnimation(1, "eNormal1", false);
    Draw({0.99f, 0.5f});
    chibi->MakeHappy();
    EXPECT_EQ(Body(), "look");
}

TEST_F(ReactionsTest, ALongBusyBodyIgnoresReactionsAndAShortOneQueuesThem) {
    Draw({0.99f, 0.7f});
    chibi->MakeHappy();
    ASSERT_EQ(Body(), "cheer");  // 1.3 s, longer than skipTime
    // The snapshot is taken with the cheer running. The next reaction passes its gate, so only the
    // busy body can be what stops it.
    const Snapshot before = Take();
    Draw({0.99f, 0.9f});
    chibi->MakeHappy();
    EXPECT_EQ(Take(), before);

    chibi->skipTime = 5;  // now the cheer counts as short
    // From idle 0.5 gave a look and a face, but on a busy body it queues a cheer along with the
    // face: the two cases branch differently.
    Draw({0.99f, 0.5f});
    chibi->MakeHappy();
    EXPECT_EQ(Body(), "cheer");
    const auto queued = QueuedBody();
    // Searches the whole queue, since only the last place, the idle, is fixed.
    EXPECT_NE(std::find(queued.begin(), queued.end(), "cheer"), queued.end());
    EXPECT_EQ(queued.back(), "idle");
    EXPECT_EQ(Face(), "eHappy");

    // Queuing an action a seated body cannot do stands it up instead.
    chibi->isSitting = true;
    Draw({0.99f, 0.3f});
    chibi->MakeHappy();
    EXPECT_EQ(Pose(), "stand");
}

TEST_F(ReactionsTest, AFaceThatIsNotRestingKeepsItsExpression) {
    // 0.3 changes the face alone and leaves the body idle, so a busy body cannot be why the angry
    // face is refused below.
    Draw({0.99f, 0.3f});
    chibi->MakeHappy();
    const wg::TrackEntry* happy = State().GetCurrent(1);
    ASSERT_EQ(Face(), "eHappy");
    Draw({0.99f, 0.6f});
    chibi->MakeAngry();
    // Compares the entry itself, so even restarting the same happy face would fail.
    EXPECT_EQ(State().GetCurrent(1), happy);
}

TEST_F(ReactionsTest, QueueIdleQueuesALoopingIdleAndARestingFaceAfterThreeToFourSeconds) {
    // Gate, branch, then the delay before the resting face. The third value, 3.25, must come out
    // unchanged as that entry's delay.
    Draw({0.99f, 0.3f, 3.25f});
    chibi->MakeHappy();
    const auto face = State().Queued(1);
    ASSERT_FALSE(face.empty());
    EXPECT_EQ(FamilyOf(face.back()), "eNormal");
    EXPECT_FLOAT_EQ(face.back()->Delay(), 3.25f);
    EXPECT_TRUE(State().Queued(3).back()->Loop());
    EXPECT_EQ(random->intRanges.empty(), false);
}

class IdleLoopsTest : public ReactionsTest {
protected:
    // Finishes the loop the idle is in, so its completion is reported.
    void CompleteIdleLoop() {
        const wg::TrackEntry* idle = State().GetCurrent(3);
        ASSERT_EQ(FamilyOf(idle), "idle");
        const float duration = idle->animationEnd - idle->animationStart;
        // Track time keeps growing over the loops, so the remainder is the place within the
        // current one. With a 2 s loop at time 5, into is 1 and the advance is 1.001 s, just past
        // the end.
        const float into = std::fmod(idle->TrackTime(), duration);
        anim->Advance(duration - into + 0.001f);
    }
};

TEST_F(IdleLoopsTest, EveryFourthIdleLoopBringsAVariation) {
    State().ClearTrack(3);
    State().SetAnimation(3, "idle1", true);
    // Starts the count from a known value, as the character has already been idling since it was
    // made.
    chibi->idleCounter = 0;
    for (int i = 0; i < 3; ++i)
        CompleteIdleLoop();
    EXPECT_EQ(chibi->idleCounter, 3);
    EXPECT_TRUE(QueuedBody().empty());

    const struct {
        float r;
        const char* queued;
        int counter;
    } cases[] = {{0.5f, "look", 2}, {0.8f, "wave", 1}};
    for (const auto& c : cases) {
        // Presetting 3 makes the next finished loop the fourth, without playing the first three.
        chibi->idleCounter = 3;
        // Setting the idle afresh also drops what the previous case queued, so a queue of exactly
        // two holds for both cases.
        State().SetAnimation(3, "idle1", true);
        Draw({c.r});
        CompleteIdleLoop();
        EXPECT_EQ(chibi->idleCounter, c.counter) << c.r;
        const auto queued = QueuedBody();
        ASSERT_EQ(queued.size(), 2u);
        EXPECT_EQ(queued[0], c.queued);
        EXPECT_EQ(queued[1], "idle");
    }
}

TEST_F(IdleLoopsTest, TheRareVariationSitsDownAndAnyOtherBodyAnimationResetsTheCount) {
    State().SetAnimation(3, "idle1", true);
    chibi->idleCounter = 3;
    // 0.95 falls in the rare branch, above the 0.8 that gives a wave.
    Draw({0.95f});
    CompleteIdleLoop();
    EXPECT_EQ(Pose(), "sit");
    EXPECT_EQ(chibi->idleCounter, 0);
    // isSitting turns true and isChangingPose false only when the sit animation ends, not when it
    // starts.
    anim->Advance(1);  // the sit completes
    EXPECT_TRUE(chibi->isSitting);
    EXPECT_FALSE(chibi->isChangingPose);

    // Seated: looking and waving still play.
    State().SetAnimation(3, "idle1", true);
    chibi->idleCounter = 3;
    Draw({0.8f});
    CompleteIdleLoop();
    EXPECT_EQ(QueuedBody().front(), "wave");

    State().SetAnimation(3, "look1", false);
    chibi->idleCounter = 3;
    // Runs past the end of the look. Finishing a body animation other than an idle puts the count
    // back to 0.
    anim->Advance(2);
    EXPECT_EQ(chibi->idleCounter, 0);
}

TEST_F(IdleLoopsTest, TheLogoCharacterNeverSitsFromAnIdle) {
    chibi->isLogoChibi = true;
    State().SetAnimation(3, "idle1", true);
    chibi->idleCounter = 3;
    const wg::TrackEntry* pose = State().GetCurrent(2);
    Draw({0.95f});
    CompleteIdleLoop();
    EXPECT_EQ(State().GetCurrent(2), pose);
    // With the sit refused, the count is not reset and stays at 4, yet an idle is still queued.
    EXPECT_EQ(chibi->idleCounter, 4);
    EXPECT_EQ(QueuedBody().back(), "idle");
}

TEST_F(ReactionsTest, UnlockSequencesCheerOrDressAfterAMoment) {
    Draw({1.0f});
    chibi->StartSequence(chibi->AnimateUnlockEquipment(true));
    // These 30 frames fall within the sequence's opening wait, so the body must still be idle. The
    // 40 after them carry it past the wait.
    app->StepFrames(30);
    EXPECT_EQ(Body(), "idle");
    app->StepFrames(40);
    EXPECT_EQ(Body(), "dressUp");
    EXPECT_EQ(Face(), "eHappy");
}

}  // namespace
}  // namespace chibi_testing
