// The engine's audio: the backend, the mixer, the clip cache and every voice
// that is sounding. Plugs into the frame after the scene work (LateFrame),
// where the mixer's transitions advance and finished voices are reclaimed.
//
// An engine gets a silent system (the null backend, on the engine's real
// clock) the first time anything asks for audio; the program installs real
// output with InstallDevice before its first frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/EngineSystem.h"

namespace wg {

class Engine;

// How a source wants one of its voices to sound, before the mix.
struct VoiceSettings {
    float sourceVolume = 1.0f;
    float volumeScale = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    MixerGroup group = MixerGroup::Effects;
};

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // The audio of `engine`; a silent one is added on first use.
    static AudioSystem& Of(Engine& engine);
    // The audio of the current engine.
    static AudioSystem& Current();
    // Real output: OpenAL on the default device when `useDevice` and one
    // opens; otherwise silence, said in one log line. Replaces nothing if
    // the engine already has audio.
    static AudioSystem& InstallDevice(Engine& engine, bool useDevice = true);

    AudioMixer& Mixer() { return mixer_; }
    AudioBackend& Backend() { return *backend_; }
    // The recording backend when this system is silent; tests read its plays.
    NullAudioBackend* Recorder() { return recorder_; }

    // A clip by resource path ("Sounds/COIN ADD"), decoded on first use and
    // kept for the life of the system. Nothing when the file is missing or
    // damaged, with one warning per path.
    const AudioClip* LoadClip(std::string_view path);
    // Ogg clips at least this long (the music loops) stream instead of being decoded whole.
    static constexpr double kStreamedSeconds = 8.0;
    // Every clip directly inside a resource folder, sorted by name.
    std::vector<const AudioClip*> LoadFolder(std::string_view folder);

    VoiceId Start(const AudioClip& clip, const VoiceSettings& settings, std::string_view sourceName,
                  bool oneShot);
    void Change(VoiceId voice, const VoiceSettings& settings);
    void Pause(VoiceId voice);
    void Resume(VoiceId voice);
    void Stop(VoiceId voice);
    bool IsSounding(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;
    std::size_t LiveVoiceCount() const { return voices_.size(); }

    void LateFrame(Engine& engine) override;
    void Shutdown(Engine& engine) override;

private:
    VoiceState Mixed(const VoiceSettings& settings) const;

    std::unique_ptr<AudioBackend> backend_;
    NullAudioBackend* recorder_ = nullptr;
    AudioMixer mixer_;
    std::uint64_t appliedRevision_ = 0;
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
    std::unordered_map<VoiceId, VoiceSettings> voices_;
};

}  // namespace wg
