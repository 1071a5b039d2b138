// Small WAV files written to a private resource folder, and a headless app
// whose audio is the recording null backend.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/testing/HeadlessApp.h"
#include "tests/support/ScratchFolder.h"

namespace audiotest {

// A mono 16-bit WAV of silence lasting `seconds` at 1000 Hz.
inline void WriteWav(const std::filesystem::path& path, double seconds) {
    const int rate = 1000;
    // A fraction of a frame is cut off; 0.5 s gives 500 frames, so 1000 bytes of samples.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    // Writes the low `bytes` bytes of `v`, lowest first, as WAV needs whatever the host's byte
    // order.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.put(static_cast<char>(v >> (8 * i)));
        }
    };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: for 500 frames it is 1036 in a file of 1044.
    put(36 + frames * 2, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    out.write("data", 4);
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        put(0, 2);
    }
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root / "Sounds");
        WriteWav(root / "Sounds" / "beep.wav", 0.5);
        WriteWav(root / "Sounds" / "long.wav", 2.0);
        std::ofstream(root / "Sounds" / "broken.wav") << "not a wav";
        // The roots must be set before the clips load, since their names are relative to a root
        // and carry no extension.
        wg::Resources::SetRoots({root});
        audio = &wg::AudioSystem::Of(app.GetEngine());
        recorder = audio->Recorder();
        ASSERT_NE(recorder, nullptr);
        beep = audio->LoadClip("Sounds/beep");
        longClip = audio->LoadClip("Sounds/long");
        ASSERT_TRUE(beep && longClip);
    }
    // The roots are static state that outlives the fixture, so they are cleared before the next
    // test.
    void TearDown() override { wg::Resources::SetRoots({}); }

    wg::AudioSource& NewSource(const char* name = "Speaker") {
        return wg::GameObject::Create(name).AddComponent<wg::AudioSource>();
    }

    // Declared before `app`, so it is destroyed after it and the folder outlasts the engine.
    wg::test::ScratchFolder root{"audio"};
    wg::harness::HeadlessApp app;
    // Borrowed pointers, filled by SetUp; the fixture frees none of them.
    wg::AudioSystem* audio = nullptr;
    wg::NullAudioBackend* recorder = nullptr;
    const wg::AudioClip* beep = nullptr;
    const wg::AudioClip* longClip = nullptr;
};

}  // namespace audiotest
