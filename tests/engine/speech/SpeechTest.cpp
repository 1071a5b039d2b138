#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavEncoder.h"
#include "engine/speech/EspeakVoice.h"
#include "engine/speech/SpeechSynthesis.h"
#include "engine/speech/SpeechSystem.h"
#include "engine/testing/HeadlessApp.h"

namespace {

int Peak(const wg::PcmData& pcm) {
    int peak = 0;
    for (std::int16_t sample : pcm.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

// The real library says a phrase as audible samples of a speaking length, and the WAV written
// from them reads back the same.
TEST(SpeechSynthesis, ThePhraseBecomesAudibleSpeechInAWavFile) {
    std::string error;
    auto pcm = wg::SynthesizeSpeech("Planet. Seven points.", {}, &error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_GT(pcm->sampleRate, 8000);
    EXPECT_GT(pcm->Seconds(), 0.5);
    EXPECT_LT(pcm->Seconds(), 5.0);
    EXPECT_GT(Peak(*pcm), 3000);

    const auto file = std::filesystem::temp_directory_path() / "wg-speech-phrase.wav";
    {
        const auto bytes = wg::EncodeWav(*pcm);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(file);
    auto read = wg::DecodeWav(bytes, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->sampleRate, pcm->sampleRate);
    EXPECT_EQ(read->samples, pcm->samples);
}

// A newer utterance ends the synthesis early: the player never waits for stale speech.
TEST(SpeechSynthesis, AbandonedSynthesisStopsEarly) {
    const std::string longText =
        "This is a long sentence that would take many seconds to say in full, word after word, "
        "on and on until the very end of it.";
    std::string error;
    auto whole = wg::SynthesizeSpeech(longText, {}, &error);
    ASSERT_TRUE(whole) << error;
    auto cut = wg::SynthesizeSpeech(
        longText, [] { return true; }, &error);
    ASSERT_TRUE(cut) << error;
    EXPECT_LT(cut->samples.size() * 4, whole->samples.size());
}

// The recording voice keeps what it was asked, bounded over a long run.
TEST(SpeechSystem, RecordsWhatIsSaidAndIgnoresNothingToSay) {
    wg::harness::HeadlessApp app;
    auto& speech = wg::SpeechSystem::Of(app.GetEngine());
    ASSERT_NE(speech.Recorder(), nullptr);
    speech.Say("Rapid Fire");
    speech.Say("");
    speech.Say("Start");
    EXPECT_EQ(speech.Recorder()->said, (std::vector<std::string>{"Rapid Fire", "Start"}));
    EXPECT_EQ(speech.LastSaid(), "Start");
    for (std::size_t i = 0; i < 3 * wg::RecordingVoice::kKept; ++i) {
        speech.Say("word " + std::to_string(i));
    }
    EXPECT_LE(speech.Recorder()->said.size(), 2 * wg::RecordingVoice::kKept);
    EXPECT_EQ(speech.Recorder()->said.back(),
              "word " + std::to_string(3 * wg::RecordingVoice::kKept - 1));
}

// Aloud, the samples come from the worker and play through the engine's audio; the next
// utterance stops the one playing.
TEST(EspeakVoice, PlaysThroughTheAudioOutputAndTheNextUtteranceInterrupts) {
    wg::harness::HeadlessApp app;
    auto& audio = wg::AudioSystem::Of(app.GetEngine());
    ASSERT_NE(audio.Recorder(), nullptr);
    auto& speech = app.GetEngine().AddSystem(
        std::make_unique<wg::SpeechSystem>(std::make_unique<wg::EspeakVoice>()));
    auto playsOfSpeech = [&] {
        const auto& plays = audio.Recorder()->Plays();
        return std::count_if(plays.begin(), plays.end(),
                             [](const wg::PlayRecord& play) { return play.clip == "speech"; });
    };
    // The worker runs in real time: wait for it, frame by frame, within a generous bound.
    auto waitForPlays = [&](long count) {
        for (int i = 0; i < 3000 && playsOfSpeech() < count; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            app.Step();
        }
        return playsOfSpeech() >= count;
    };
    speech.Say("A long first sentence that is still being said when the second one comes.");
    ASSERT_TRUE(waitForPlays(1));
    const wg::VoiceId first = audio.Recorder()->Plays().back().voice;
    EXPECT_TRUE(audio.Backend().IsSounding(first));
    speech.Say("Second.");
    ASSERT_TRUE(waitForPlays(2));
    EXPECT_FALSE(audio.Backend().IsSounding(first));
    speech.Silence();
    app.Step();
    EXPECT_FALSE(audio.Backend().IsSounding(audio.Recorder()->Plays().back().voice));
}

}  // namespace
