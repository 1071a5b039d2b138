// Sources on the recording backend: overlapping one-shots, the main voice,
// live volume, pause and stop, and what the mixer does to sounding voices.
#include "tests/engine/audio/AudioFixtures.h"

using namespace wg;
using audiotest::AudioTest;

TEST_F(AudioTest, OneShotsOverlapAndEndWithTheirClip) {
    AudioSource& source = NewSource();
    source.SetVolume(0.5f);
    // The recorded volume is the source's times the call's: 0.5 * 0.4 = 0.2.
    source.PlayOneShot(*beep, 0.4f);
    app.Step(0.25);
    source.PlayOneShot(*beep);
    ASSERT_EQ(recorder->Plays().size(), 2u);
    EXPECT_EQ(recorder->Plays()[0].clip, "beep");
    EXPECT_EQ(recorder->Plays()[0].source, "Speaker");
    EXPECT_FLOAT_EQ(recorder->Plays()[0].volume, 0.2f);
    EXPECT_TRUE(recorder->Plays()[0].oneShot);
    EXPECT_DOUBLE_EQ(recorder->Plays()[1].time - recorder->Plays()[0].time, 0.25);
    EXPECT_EQ(audio->LiveVoiceCount(), 2u);
    // The clip lasts 0.5 s. After this step the first voice is 0.55 s old and the second 0.3 s;
    // the next step takes the second to 0.6 s.
    app.Step(0.3);  // the first has ended, the second has not
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(audio->LiveVoiceCount(), 1u);
    app.Step(0.3);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio->LiveVoiceCount(), 0u);
}

TEST_F(AudioTest, PlayRestartsTheMainVoiceAndLoopsWhenAsked) {
    AudioSource& source = NewSource();
    source.SetClip(beep);
    source.Play();
    // A second Play replaces the main voice instead of adding one, unlike PlayOneShot, hence a
    // single live voice.
    source.Play();
    EXPECT_EQ(audio->LiveVoiceCount(), 1u);
    // The loop flag is set after Play, so it has to reach the voice already sounding; otherwise
    // the clip would just run out.
    source.SetLoop(true);
    app.StepFrames(120);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio->LiveVoiceCount(), 0u);
}

TEST_F(AudioTest, PitchShortensTheMainVoiceButOneShotsKeepTheirOwn) {
    AudioSource& source = NewSource();
    source.SetClip(longClip);
    source.SetPitch(1.2f);
    // A one-shot takes the source's pitch when it starts, here 1.2, and the later change to 2.0
    // passes it by. The main voice follows the change.
    source.PlayOneShot(*longClip);
    source.Play();
    source.SetPitch(2.0f);
    app.Step(1.1);  // the main voice ran 2.2 s of clip; the one-shot 1.32 s
    ASSERT_EQ(recorder->Plays().size(), 2u);
    EXPECT_FLOAT_EQ(recorder->Plays()[0].pitch, 1.2f);
    // The survivor is the one-shot: 1.32 s is short of the 2 s clip, while 2.2 s is past its end.
    // IsPlaying counts one-shots too, so it stays true.
    EXPECT_EQ(audio->LiveVoiceCount(), 1u);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioTest, VolumeReachesEverySoundingVoice) {
    AudioSource& source = NewSource();
    source.SetClip(longClip);
    source.Play();
    source.PlayOneShot(*longClip, 0.5f);
    source.SetVolume(0.2f);
    // Voice ids count from 1 on a fresh backend.
    EXPECT_FLOAT_EQ(recorder->StateOf(1)->gain, 0.2f);
    // The one-shot's own scale is kept and multiplied by the new volume: 0.5 * 0.2 = 0.1. The main
    // voice has no scale and gets 0.2.
    EXPECT_FLOAT_EQ(recorder->StateOf(2)->gain, 0.1f);
    // Volume is clamped to 1 at the top.
    source.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
}

TEST_F(AudioTest, ThePoolCutsTheOldestOneShot) {
    AudioSource& source = NewSource();
    // The <= starts one voice more than the pool holds. No time passes and the clip is long, so a
    // missing voice can only have been cut: id 1, the oldest, goes and id 2 stays.
    for (std::size_t i = 0; i <= AudioSource::kMaxOneShots; ++i) {
        source.PlayOneShot(*longClip);
    }
    EXPECT_EQ(audio->LiveVoiceCount(), AudioSource::kMaxOneShots);
    EXPECT_EQ(recorder->StateOf(1), nullptr);
    EXPECT_NE(recorder->StateOf(2), nullptr);
}

TEST_F(AudioTest, PausedTimeDoesNotCount) {
    AudioSource& source = NewSource();
    source.SetClip(beep);
    source.Play();
    app.Step(0.2);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    app.StepFrames(60);
    EXPECT_EQ(audio->LiveVoiceCount(), 1u);  // a paused voice is kept
    source.UnPause();
    // Played time is now 0.2 + 0.25 = 0.45 s, just under the clip's 0.5 s; the next 0.1 s ends it.
    // If the pause counted, the voice would already be over here.
    app.Step(0.25);
    EXPECT_TRUE(source.IsPlaying());
    app.Step(0.1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, SwitchingASourceOffOrDestroyingItSilencesIt) {
    AudioSource& first = NewSource("First");
    AudioSource& second = NewSource("Second");
    first.PlayOneShot(*longClip);
    second.PlayOneShot(*longClip);
    first.GetGameObject().SetActive(false);
    first.PlayOneShot(*longClip);  // an inactive source plays nothing
    Destroy(second.GetGameObject());
    app.Step();
    EXPECT_EQ(audio->LiveVoiceCount(), 0u);
    // Only the first two one-shots were recorded. The call on the inactive source never reached
    // the backend, so it was not started and then silenced.
    EXPECT_EQ(recorder->Plays().size(), 2u);
}

TEST_F(AudioTest, MixerTransitionsReachOnlyTheirGroup) {
    AudioSource& music = NewSource("Music");
    music.SetOutput(MixerGroup::Music);
    music.SetClip(longClip);
    music.SetLoop(true);
    // Play order fixes the voice ids read below: music is 1, effects is 2.
    music.Play();
    AudioSource& effects = NewSource("Effects");
    effects.SetClip(longClip);
    effects.SetLoop(true);
    effects.Play();
    AudioMixer& mixer = audio->Mixer();
    std::vector<AudioMixerSnapshot*> both = {mixer.Snapshots()[0].get(),
                                             mixer.Snapshots()[1].get()};
    const float toMenu[] = {0.0f, 1.0f};
    mixer.TransitionToSnapshots(both, toMenu, 1.0f);
    // Stepping the app both advances the mixer and passes the new gain to voices already sounding.
    // Half of the 1 s transition gives the average of the two gains.
    app.Step(0.5);
    const float menuGain = mixer.Snapshots()[1]->groups[0].gain;
    EXPECT_NEAR(recorder->StateOf(1)->gain, (1.0f + menuGain) / 2, 1e-4);
    app.Step(0.5);
    EXPECT_NEAR(recorder->StateOf(1)->gain, menuGain, 1e-4);
    EXPECT_LT(recorder->StateOf(1)->highFrequencyGain, 1.0f);
    // This source was left on its default output, so the music's change must not touch it.
    EXPECT_FLOAT_EQ(recorder->StateOf(2)->gain, 1.0f);
}

TEST_F(AudioTest, ClipsAreLoadedOnceAndBadOnesWarnOnce) {
    // Comparing pointers shows that the clip came from the cache and was not decoded again.
    EXPECT_EQ(audio->LoadClip("Sounds/beep"), beep);
    EXPECT_EQ(beep->Name(), "beep");
    EXPECT_DOUBLE_EQ(beep->Length(), 0.5);
    EXPECT_EQ(audio->LoadClip("Sounds/missing"), nullptr);
    // A failed load is remembered as well, so asking twice logs one warning.
    EXPECT_EQ(audio->LoadClip("Sounds/missing"), nullptr);
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning, "Sounds/missing"), 1u);
    auto folder = audio->LoadFolder("Sounds");
    // The folder holds three WAV files. The result leaves out the broken one and has beep ahead of
    // long.
    ASSERT_EQ(folder.size(), 2u);  // the broken file is reported and left out
    EXPECT_EQ(folder[0], beep);
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning, "Sounds/broken"), 1u);
}
