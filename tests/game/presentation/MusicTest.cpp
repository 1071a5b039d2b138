// Music by scene and the crossfade between tracks.
#include "tests/game/presentation/SoundFixture.h"

struct SceneMusic {
    const char* scene;
    const char* music;  // the source's object name
};
// GoogleTest calls this to print the parameter, so failures show the scene name.
void PrintTo(const SceneMusic& c, std::ostream* os) {
    *os << '"' << c.scene << '"';
}

class MusicByScene : public SoundTest, public ::testing::WithParamInterface<SceneMusic> {};

// "Game" gets the main music while "game" gets its own, so that match is case-sensitive; the
// creator is accepted in both spellings. Other names, the empty one included, fall back to the
// main track.
TEST_P(MusicByScene, PicksTheTrack) {
    auto source = sound->GetMusicBySceneName(GetParam().scene);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->GetGameObject().Name(), GetParam().music);
}

INSTANTIATE_TEST_SUITE_P(
    All, MusicByScene,
    ::testing::Values(SceneMusic{"game", "MusicGame"}, SceneMusic{"Game", "MusicMain"},
                      SceneMusic{"chibicreator", "MusicCreator"},
                      SceneMusic{"ChibiCreator", "MusicCreator"}, SceneMusic{"title", "MusicMain"},
                      SceneMusic{"levelselect", "MusicMain"}, SceneMusic{"", "MusicMain"}));

// The old track fades out over 1.5 s, then the new one fades in over 0.75 s, 2.25 s in total. The
// checks fall at about 0.75 s (half volume), 1.6 s (new track started) and 2.4 s (finished).
TEST_F(SoundTest, ACrossfadeFadesOutThenInAndLandsOnTheVolumeReadAtItsStart) {
    sound->StartChangeMusic("game");
    app.Step();
    EXPECT_TRUE(sound->isCrossfading);
    Wait(0.75);
    EXPECT_NEAR(sound->musicSourceMain->Volume(), musicVolume / 2, 0.03);
    PlayerData::SetVolume(true, 0.3f);  // the player moves the slider mid-fade
    sound->SetVolume(true);
    Wait(0.85);
    ASSERT_EQ(Plays().size(), 2u);
    EXPECT_EQ(Plays()[1].clip, "MUSIC GAME");
    EXPECT_TRUE(sound->musicSourceMain->IsPlaying());  // still at the tail of its fade
    Wait(0.8);
    EXPECT_FALSE(sound->isCrossfading);
    EXPECT_EQ(sound->curMusic, sound->musicSourceGame);
    // The target stays at the volume read when the fade began, not the 0.3 set during it.
    EXPECT_FLOAT_EQ(sound->musicSourceGame->Volume(), 0.8f);
    EXPECT_FALSE(sound->musicSourceMain->IsPlaying());
    EXPECT_FLOAT_EQ(sound->musicSourceMain->Volume(), 0.0f);
}

struct SecondChange {
    const char* scene;
    std::vector<std::string> starts;  // music clips started after the first track
    const char* ends;                 // the music source playing at the end
};
void PrintTo(const SecondChange& c, std::ostream* os) {
    *os << c.scene;
}

class TwoChanges : public SoundTest, public ::testing::WithParamInterface<SecondChange> {};

// The second request comes 0.5 s into the first crossfade and must not cut it short. The waits add
// up to 5.5 s, enough for two crossfades of 2.25 s in a row.
TEST_P(TwoChanges, TheSecondWaitsForTheFirstAndFollowsTheLatestScene) {
    sound->StartChangeMusic("game");
    Wait(0.5);
    sound->StartChangeMusic(GetParam().scene);
    Wait(2.0);
    // The first crossfade ran to its end before anything else started.
    ASSERT_GE(Plays().size(), 2u);
    EXPECT_EQ(Plays()[1].clip, "MUSIC GAME");
    Wait(3.0);
    std::vector<std::string> starts;
    // Play 0 is the track started with the scene, so it is left out.
    for (std::size_t i = 1; i < Plays().size(); ++i) {
        starts.push_back(Plays()[i].clip);
    }
    EXPECT_EQ(starts, GetParam().starts);
    EXPECT_EQ(sound->curMusic->GetGameObject().Name(), GetParam().ends);
    EXPECT_FALSE(sound->isCrossfading);
    // Asking for "game" twice starts nothing more, so there is no third play to time. Otherwise
    // the gap is the first fade-in plus the second fade-out, less a tolerance of 1/30 s.
    if (starts.size() == 2) {
        EXPECT_GE(Plays()[2].time - Plays()[1].time, 0.75 + 1.5 - 1.0 / 30);
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, TwoChanges,
    ::testing::Values(SecondChange{"chibicreator", {"MUSIC GAME", "MUSIC CREATOR"}, "MusicCreator"},
                      SecondChange{"game", {"MUSIC GAME"}, "MusicGame"},
                      SecondChange{"title", {"MUSIC GAME", "MUSIC MAIN"}, "MusicMain"}),
    [](const auto& info) { return std::string(info.param.scene); });

TEST_F(SoundTest, AChangeToTheMusicAlreadyPlayingDoesNothing) {
    sound->StartChangeMusic("title");
    // Longer than a whole crossfade, so a wrongly started one would have shown up.
    Wait(3.0);
    EXPECT_EQ(Plays().size(), 1u);
    EXPECT_FALSE(sound->isCrossfading);
    EXPECT_TRUE(sound->musicSourceMain->IsPlaying());
}
