// The door: open, slam towards the creator, then nothing.
#include "engine/core/GameObject.h"
#include "game/presentation/AnimationEvents.h"
#include "game/presentation/DoorSlam.h"
#include "tests/game/presentation/SoundFixture.h"

class DoorTest : public SoundTest {
protected:
    // The base SetUp must run first, since it provides the recorder used here. The plays are
    // cleared last, so the tests count only the door's own sounds and not the music already
    // started.
    void SetUp() override {
        SoundTest::SetUp();
        wg::GameObject& root = wg::GameObject::Create("Door");
        wg::GameObject& open = wg::GameObject::Create("Open", &root);
        // The active flag of this child is the door's state: inactive means closed.
        open.SetActive(false);
        door = &root.AddComponent<DoorSlam>();
        door->doorOpen = &open;
        door->src = &root.AddComponent<wg::AudioSource>();
        recorder->ClearPlays();
    }
    bool IsOpen() const { return door->doorOpen->ActiveSelf(); }
    DoorSlam* door = nullptr;
};

TEST_F(DoorTest, OpensThenSlamsTowardsTheCreatorOnce) {
    door->OpenDoor();
    EXPECT_TRUE(IsOpen());
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].clip, "DOOR OPEN");
    EXPECT_EQ(Plays()[0].source, "Door");
    EXPECT_FLOAT_EQ(Plays()[0].volumeScale, 0.3f);

    // On an open door a second call loads the creator, and the thud comes from the UI source
    // instead of the door's own.
    door->OpenDoor();
    EXPECT_EQ(creatorLoads, 1);
    EXPECT_TRUE(door->isLoading);
    EXPECT_EQ(Plays().back().clip, "THUD");
    EXPECT_EQ(Plays().back().source, "UiSfx");

    Wait(1.0);
    // Once loading has begun both calls are ignored: no second load, no sound, and the door stays
    // open.
    door->OpenDoor();
    door->CloseDoor();
    EXPECT_EQ(creatorLoads, 1);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Plays().size(), 2u);
}

TEST_F(DoorTest, ClosesOnlyOnceTheOpeningSoundHasEnded) {
    door->OpenDoor();
    door->CloseDoor();
    EXPECT_TRUE(IsOpen());
    // The small margin carries the clock safely past the clip's end.
    Wait(sound->clipDict.at("DOOR OPEN")->Length() + 0.05);
    door->CloseDoor();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Plays().back().clip, "DOOR CLOSE");
    EXPECT_FLOAT_EQ(Plays().back().volumeScale, 0.5f);
    door->CloseDoor();  // already closed
    EXPECT_EQ(Plays().size(), 2u);
}

// The first play recorded is the scene music, so it is cleared before counting.
TEST_F(SoundTest, AnimationEventsPlayTheZoomSounds) {
    auto& events = wg::GameObject::Create("Logo").AddComponent<AnimationEvents>();
    recorder->ClearPlays();
    events.PlayZoomIn();
    events.PlayZoomOut();
    ASSERT_EQ(Plays().size(), 2u);
    EXPECT_EQ(Plays()[0].clip, "ZOOM IN");
    EXPECT_EQ(Plays()[1].clip, "ZOOM OUT");
    EXPECT_FLOAT_EQ(Plays()[1].volumeScale, 0.3f);
}
