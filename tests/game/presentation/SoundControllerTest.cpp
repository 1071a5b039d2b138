// The sound controller through the recording backend: the clip table, the
// fixed plays, delays, the combo source, coin jingles and the mixer blend.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "tests/game/presentation/SoundFixture.h"

using wg::LogLevel;

TEST_F(SoundTest, LoadsEveryClipOfTheFolderAndStartsTheSceneMusic) {
    for (const char* name : {"BUTTON CLICK 1", "TILE CLICK 4", "COIN ADD", "GAME WIN 2",
                             "WORD FAIL", "TIMER LOW", "MUSIC MAIN"}) {
        EXPECT_TRUE(sound->clipDict.contains(name)) << name;
    }
    // The single play comes from the app.Step() at the end of SetUp.
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].clip, "MUSIC MAIN");
    EXPECT_TRUE(Plays()[0].loop);
    EXPECT_FLOAT_EQ(Plays()[0].sourceVolume, musicVolume);
    EXPECT_EQ(sound->curMusic, sound->musicSourceMain);
    // The game music source has not played yet, but it already carries the stored volume for when
    // it does.
    EXPECT_FLOAT_EQ(sound->musicSourceGame->Volume(), musicVolume);
    EXPECT_FLOAT_EQ(sound->SFXVolume(), sfxVolume);
}

// EnsureSoundController returns the registered controller, so the second one has to be
// instantiated from the prefab directly. The step gives it a frame in which it could load clips or
// start music; an empty clipDict and an unchanged play count show that it did neither, though it
// still reports the stored effects volume.
TEST_F(SoundTest, ADuplicateNeitherRegistersNorLoadsNorPlaysMusic) {
    EXPECT_EQ(&EnsureSoundController(), sound);
    wg::GameObject* copy = wg::Instantiate("Prefabs/SoundController");
    auto* duplicate = copy->GetComponent<SoundController>();
    app.Step();
    EXPECT_EQ(wg::Current<SoundController>::Get(), sound);
    EXPECT_TRUE(duplicate->clipDict.empty());
    EXPECT_EQ(Plays().size(), 1u);
    EXPECT_FLOAT_EQ(duplicate->SFXVolume(), sfxVolume);
}

TEST_F(SoundTest, AnUnknownNameWarnsOnceAndPlaysNothing) {
    sound->PlayClip(Clip("NO SUCH SOUND", 1.0f, 0.0f, 0.0f));
    sound->PlayClip("Coin Add");  // names are case-sensitive
    // The one play is the scene music from SetUp, which this test does not clear.
    EXPECT_EQ(Plays().size(), 1u);
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning, "NO SUCH SOUND"), 1u);
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning, "Coin Add"), 1u);
}

// One row of the table below: an operation on the controller and the single play it must produce.
// Equal pitch bounds demand that exact pitch, while 0.65 to 1.3 admits whatever the random source
// draws in that band.
struct FixedPlay {
    const char* operation;
    std::function<void(SoundController&)> call;
    const char* clip;  // nullptr: one of the tile clicks
    float volume;      // the one-shot's scale
    float lowPitch, highPitch;
};
// GoogleTest finds this overload by its name and uses it in failure messages, instead of dumping
// the bytes of the struct.
void PrintTo(const FixedPlay& c, std::ostream* os) {
    *os << c.operation;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one SoundTest already has.
class FixedPlays : public SoundTest, public ::testing::WithParamInterface<FixedPlay> {};

TEST_P(FixedPlays, PlayTheirClipAtTheirLevelAndPitchOnTheDefaultSource) {
    const FixedPlay& c = GetParam();
    // Removes the music start recorded in SetUp, so the count below covers only the operation.
    recorder->ClearPlays();
    c.call(*sound);
    ASSERT_EQ(Plays().size(), 1u);
    const wg::PlayRecord& play = Plays()[0];
    if (c.clip) {
        EXPECT_EQ(play.clip, c.clip);
    } else {
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix and accepts any tile click.
        EXPECT_EQ(play.clip.rfind("TILE CLICK ", 0), 0u) << play.clip;
    }
    EXPECT_EQ(play.source, "UiSfx");
    // Scale and source volume are recorded separately: a menu fade has scale 0.5 on a source at
    // 0.6, which sounds at 0.3.
    EXPECT_FLOAT_EQ(play.volumeScale, c.volume);
    EXPECT_FLOAT_EQ(play.sourceVolume, sfxVolume);
    EXPECT_GE(play.pitch, c.lowPitch);
    EXPECT_LE(play.pitch, c.highPitch);
}

// The trailing lambda turns each operation into part of the test name, so those strings must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    All, FixedPlays,
    ::testing::Values(
        FixedPlay{"DefaultButton", [](auto& s) { s.PlayDefaultButtonClick(); }, "BUTTON CLICK 3", 1,
                  0.65f, 1.3f},
        FixedPlay{"CreatorButton", [](auto& s) { s.PlayCreatorButtonClick(); }, "BUTTON CLICK 1", 1,
                  0.65f, 1.3f},
        FixedPlay{"SmallButton", [](auto& s) { s.PlaySmallButtonClick(); }, "BUTTON CLICK 2", 1,
                  0.65f, 1.3f},
        FixedPlay{"LargeButton", [](auto& s) { s.PlayLargeButtonClick(); }, "BUTTON CLICK 4", 1,
                  0.65f, 1.3f},
        FixedPlay{"TileClick", [](auto& s) { s.PlayTileClick(); }, nullptr, 1, 1, 1},
        FixedPlay{"MenuIn", [](auto& s) { s.PlayMenuFade(true); }, "MENU IN", 0.5f, 1, 1},
        FixedPlay{"MenuOut", [](auto& s) { s.PlayMenuFade(false); }, "MENU OUT", 0.5f, 1, 1},
        FixedPlay{"PopupIn", [](auto& s) { s.PlayPopupFade(true); }, "MENU IN", 0.3f, 1.35f, 1.35f},
        FixedPlay{"PopupOut", [](auto& s) { s.PlayPopupFade(false); }, "MENU OUT", 0.3f, 1.35f,
                  1.35f},
        FixedPlay{"ByName", [](auto& s) { s.PlayClip("THUD"); }, "THUD", 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.operation); });

TEST_F(SoundTest, AcceptedWordSoundsOnTheGivenSourceAfterTheirDelays) {
    auto& board = wg::GameObject::Create("Board").AddComponent<wg::AudioSource>();
    for (bool rapid : {false, true}) {
        // The game type is a global that decides whether the third sound is due; TearDown puts it
        // back to Normal.
        StaticData::GAMETYPE_SELECTED =
            rapid ? StaticData::GAMETYPE::RapidFire : StaticData::GAMETYPE::Combos;
        recorder->ClearPlays();
        const double start = Now();
        sound->OnAcceptedWord(&board);
        // 1.5 seconds is 90 frames, enough to pass the latest delay of 1.15 seconds.
        Wait(1.5);
        ASSERT_EQ(Plays().size(), rapid ? 3u : 2u);
        EXPECT_EQ(Plays()[0].clip, "BUTTON CLICK 3");
        EXPECT_EQ(Plays()[0].source, "UiSfx");
        EXPECT_EQ(Plays()[1].clip, "ADD TO SCORE");
        EXPECT_EQ(Plays()[1].source, "Board");
        EXPECT_FLOAT_EQ(Plays()[1].volumeScale, 0.3f);
        // Delayed plays can only sound on a frame, so the tolerance is the length of one frame.
        EXPECT_NEAR(Plays()[1].time - start, 0.25, 1.0 / 60);
        if (rapid) {
            EXPECT_EQ(Plays()[2].clip, "ADD TIME");
            EXPECT_FLOAT_EQ(Plays()[2].volumeScale, 0.35f);
            EXPECT_NEAR(Plays()[2].time - start, 1.15, 1.0 / 60);
        }
    }
}

TEST_F(SoundTest, SilencingEffectsReachesDelayedPlaysNotYetSounded) {
    StaticData::GAMETYPE_SELECTED = StaticData::GAMETYPE::RapidFire;
    recorder->ClearPlays();
    // With an empty source argument the delayed sounds still play, as the count of four below
    // requires.
    sound->OnAcceptedWord({});
    // The first argument picks the setting, false being effects. This stores the new level, and
    // the controller's own SetVolume call then applies it.
    PlayerData::SetVolume(false, 0.0f);
    sound->SetVolume(false);
    sound->PlayTileClick();
    Wait(1.5);
    // The four are the button click, the tile click made after silencing, and the two delayed
    // sounds of rapid fire. The last three must be at zero, so a delayed play takes its volume
    // when it sounds and not when it is scheduled.
    ASSERT_EQ(Plays().size(), 4u);
    EXPECT_FLOAT_EQ(Plays()[0].volume, 0.6f);  // the click went out before the change
    for (std::size_t i = 1; i < Plays().size(); ++i) {
        EXPECT_FLOAT_EQ(Plays()[i].volume, 0.0f) << Plays()[i].clip;
    }
}

TEST_F(SoundTest, ResetTilePlaysOnItsSourceWithItsOwnPitchBand) {
    auto& tile = wg::GameObject::Create("Tile").AddComponent<wg::AudioSource>();
    // The script is consumed in order, so a changed order of draws in PlayResetTile would break
    // this test. The index counts from zero: 2 selects TILE CLICK 3.
    random->PushFloat(0.1f).PushInt(2).PushFloat(1.1f);  // pitchiness, which click, pitch
    recorder->ClearPlays();
    sound->PlayResetTile(0.2f, &tile);
    // The delay of 0.2 seconds is 12 frames, so nothing may sound within the call itself; the 15
    // frames waited next cover it.
    EXPECT_TRUE(Plays().empty());
    Wait(0.25);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].clip, "TILE CLICK 3");
    EXPECT_EQ(Plays()[0].source, "Tile");
    EXPECT_FLOAT_EQ(Plays()[0].volumeScale, 0.8f);
    EXPECT_FLOAT_EQ(Plays()[0].pitch, 1.1f);
}

TEST_F(SoundTest, AComboGainDoesNotRestartTheChimeStillSounding) {
    auto& combo = wg::GameObject::Create("Combo").AddComponent<wg::AudioSource>();
    recorder->ClearPlays();
    sound->PlayAddRemoveCombos(true, &combo);
    Wait(0.1);
    // Only a tenth of a second has passed, so the chime is still sounding on this source and the
    // second gain is dropped.
    sound->PlayAddRemoveCombos(true, &combo);
    EXPECT_EQ(PlaysOf("ADD COMBO").size(), 1u);
    EXPECT_FLOAT_EQ(Plays()[0].volume, 0.4f * sfxVolume);
    // Waiting the clip's full length, on top of the time already passed, lets the chime finish, so
    // the next gain sounds again.
    Wait(sound->clipDict.at("ADD COMBO")->Length());
    sound->PlayAddRemoveCombos(true, &combo);
    EXPECT_EQ(PlaysOf("ADD COMBO").size(), 2u);

    sound->PlayAddRemoveCombos(false, &combo);  // cuts the chime short
    auto removes = PlaysOf("REMOVE COMBO");
    ASSERT_EQ(removes.size(), 1u);
    EXPECT_FLOAT_EQ(removes[0].volume, 0.3f * sfxVolume);
    // Had the loss not stopped the second chime, it would count as a third live voice.
    EXPECT_EQ(wg::AudioSystem::Of(app.GetEngine()).LiveVoiceCount(), 2u);  // music + remove
}

struct JingleCase {
    int coins;
    int jingles;
};
void PrintTo(const JingleCase& c, std::ostream* os) {
    *os << c.coins << " coins";
}

// JingleCount is static and works from the coin count alone, so these cases need neither the app
// nor the sound fixture.
class JingleCounts : public ::testing::TestWithParam<JingleCase> {};

TEST_P(JingleCounts, FollowTheCoinThresholds) {
    EXPECT_EQ(SoundController::JingleCount(GetParam().coins), GetParam().jingles);
}

// The cases sit on both sides of each threshold, such as 99 and 100 or 1999 and 2000. Zero and
// negative amounts still give one jingle, and the count stops rising at five.
INSTANTIATE_TEST_SUITE_P(All, JingleCounts,
                         ::testing::Values(JingleCase{-20, 1}, JingleCase{0, 1}, JingleCase{99, 1},
                                           JingleCase{100, 2}, JingleCase{499, 2},
                                           JingleCase{500, 3}, JingleCase{1999, 3},
                                           JingleCase{2000, 4}, JingleCase{4999, 4},
                                           JingleCase{5000, 5}, JingleCase{250000, 5}));

TEST_F(SoundTest, CoinJinglesAreSpacedByTheirOwnDrawsOnTheSafeSource) {
    // Each jingle makes its own draw, and its start is its index times that draw: 0 × 0.4 = 0, 1 ×
    // 0.3 = 0.3 and 2 × 0.42 = 0.84. The delays are not running sums, which would put the last one
    // elsewhere.
    random->PushFloat(0.4f).PushFloat(0.3f).PushFloat(0.42f);
    recorder->ClearPlays();
    const double start = Now();
    // 1500 lies between 500 and 1999, which gives three jingles and uses up exactly the three
    // scripted draws.
    sound->PlayCoinsJingle(1500);
    Wait(1.0);
    ASSERT_EQ(Plays().size(), 3u);
    const double expected[] = {0.0, 0.3, 0.84};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Plays()[i].clip, "COIN ADD");
        EXPECT_EQ(Plays()[i].source, "SafeSfx");
        EXPECT_NEAR(Plays()[i].time - start, expected[i], 1.0 / 60) << i;
    }
}

TEST_F(SoundTest, BlendSnapshotsMovesTheMixOverOneSecond) {
    wg::AudioMixer& mixer = *sound->audioMixer;
    // Read from the snapshot itself, so the test follows the asset's value when the mix is
    // retuned.
    const float menuMusic = sound->snapshots[1]->groups[0].gain;
    sound->BlendSnapshots(false);
    Wait(0.5);
    // Halfway through the second the gain must still be above its target, which rules out an
    // immediate jump.
    EXPECT_GT(mixer.Group(wg::MixerGroup::Music).gain, menuMusic);
    Wait(0.5);
    EXPECT_FLOAT_EQ(mixer.Group(wg::MixerGroup::Music).gain, menuMusic);
    // Blending back starts from the finished menu mix and must return the music group to full
    // gain.
    sound->BlendSnapshots(true);
    Wait(1.0);
    EXPECT_FLOAT_EQ(mixer.Group(wg::MixerGroup::Music).gain, 1.0f);
}
