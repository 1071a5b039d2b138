/*
 * Owns the audio backend, the clip cache, the mixer and the settings of every live voice. LoadClip
 * turns a resource into a backend buffer once, and Start plays that buffer and records the voice's
 * unmixed settings under its id. Later calls go to the backend only for ids still on record.
 * LateFrame runs the per-frame work: it feeds streams, advances the mixer, removes finished voices
 * and sends the new mix to the rest.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/audio/OggDecoder.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

namespace wg {
namespace {

std::unique_ptr<NullAudioBackend> SilentBackend() {
    // The clock is asked for the time on each call and gives 0 when there is no current engine, so
    // the backend can outlast one.
    return std::make_unique<NullAudioBackend>(
        [] { return Engine::HasCurrent() ? Time::UnscaledTime() : 0.0; });
}

// The whole file when the backend wants the samples; otherwise only its
// head, which holds the format and the length (a silent run then never reads
// the megabytes of the music loops).
std::optional<PcmData> ReadWav(const std::filesystem::path& file, bool withSamples,
                               std::string* error) {
    constexpr std::size_t kHeadBytes = 4096;
    std::error_code code;
    const std::size_t size = std::filesystem::file_size(file, code);
    std::ifstream in(file, std::ios::binary);
    // `size` means nothing when file_size failed, so the error code is checked before it is used.
    if (code || !in) {
        *error = "cannot be read";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(withSamples ? size : std::min(size, kHeadBytes));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The buffer is cut to the bytes actually read. ProbeWav also gets the full file size, since
    // the head alone does not show how long the file is.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return withSamples ? DecodeWav(bytes, error) : ProbeWav(bytes, size, error);
}

std::string AssetName(std::string_view path) {
    std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    // Null for any backend other than the recording one; otherwise it points at the object
    // backend_ owns.
    recorder_ = dynamic_cast<NullAudioBackend*>(backend_.get());
}

AudioSystem::~AudioSystem() {
    // Voices are stopped before the buffers they play are destroyed.
    for (auto& [id, settings] : voices_) {
        backend_->Stop(id);
    }
    for (auto& [path, clip] : clips_) {
        // A clip that failed to load is cached as null and has no buffer to free.
        if (clip) {
            backend_->DestroyBuffer(clip->Buffer());
        }
    }
}

// The first use without an installed device adds a silent system. InstallDevice returns whatever
// system is already there, so it must run before anything else asks for audio if sound is wanted.
AudioSystem& AudioSystem::Of(Engine& engine) {
    if (AudioSystem* system = engine.GetSystem<AudioSystem>()) {
        return *system;
    }
    return engine.AddSystem(std::make_unique<AudioSystem>(SilentBackend()));
}

AudioSystem& AudioSystem::Current() {
    return Of(Engine::Current());
}

AudioSystem& AudioSystem::InstallDevice(Engine& engine, bool useDevice) {
    if (AudioSystem* system = engine.GetSystem<AudioSystem>()) {
        return *system;
    }
    std::string reason = "headless run";
    if (useDevice) {
        if (auto device = OpenAlBackend::Open(&reason)) {
            Log::Info("Audio: playing on \"" + device->DeviceName() + "\"" +
                      (device->HasLowPass() ? "" : " (no low-pass filter)"));
            return engine.AddSystem(std::make_unique<AudioSystem>(std::move(device)));
        }
    }
    Log::Info("Audio: running silently (" + reason + ")");
    return engine.AddSystem(std::make_unique<AudioSystem>(SilentBackend()));
}

const AudioClip* AudioSystem::LoadClip(std::string_view path) {
    std::string key(path);
    // Failures are cached too, so a bad path is searched for and warned about once, and later
    // calls return null straight away.
    if (auto found = clips_.find(key); found != clips_.end()) {
        return found->second.get();
    }
    std::unique_ptr<AudioClip> clip;
    std::string error = "not found";
    if (auto file = Resources::FindFile(path, {".ogg", ".wav"})) {
        std::optional<PcmData> pcm;
        BufferId buffer = 0;
        if (file->extension() == ".ogg") {
            // Long clips stream; effects are decoded whole, so a play starts at once.
            pcm = ProbeOgg(*file, &error);
            // The probe supplies the length that picks the route. A clip of kStreamedSeconds or
            // more is streamed, a shorter one is decoded if the backend needs samples, and
            // otherwise the probed format is enough.
            if (pcm && pcm->Seconds() >= kStreamedSeconds) {
                buffer = backend_->CreateStream(*file, *pcm);
            } else if (pcm && backend_->NeedsSamples()) {
                pcm = DecodeOgg(*file, &error);
                buffer = pcm ? backend_->CreateBuffer(*pcm) : 0;
            } else if (pcm) {
                buffer = backend_->CreateBuffer(*pcm);
            }
        } else if ((pcm = ReadWav(*file, backend_->NeedsSamples(), &error))) {
            buffer = backend_->CreateBuffer(*pcm);
        }
        // Success needs both a format and a buffer. When `pcm` is empty, `error` keeps the text
        // from the failed search, probe or decode.
        if (pcm && buffer) {
            clip = std::make_unique<AudioClip>(AssetName(path), *pcm, buffer);
        } else if (pcm) {
            error = "the audio device refused its samples";
        }
    }
    if (!clip) {
        Log::Warning("Audio clip \"" + key + "\" cannot be loaded: " + error);
    }
    // The pointer is taken before the clip moves into the cache. It stays valid afterwards because
    // the move hands over ownership and leaves the object where it is.
    const AudioClip* result = clip.get();
    clips_.emplace(std::move(key), std::move(clip));
    return result;
}

std::vector<const AudioClip*> AudioSystem::LoadFolder(std::string_view folder) {
    std::vector<const AudioClip*> result;
    for (const std::string& path : Resources::ListFiles(folder, {".ogg", ".wav"})) {
        if (const AudioClip* clip = LoadClip(path)) {
            result.push_back(clip);
        }
    }
    return result;
}

VoiceState AudioSystem::Mixed(const VoiceSettings& settings) const {
    const MixerGroupSettings& group = mixer_.Group(settings.group);
    VoiceState state;
    // A negative product is raised to 0 before the group level applies. A source at 0.8 with a
    // one-shot scale of 0.5 in a group at 0.45 gives 0.18.
    state.gain = std::max(settings.sourceVolume * settings.volumeScale, 0.0f) * group.gain;
    state.pitch = settings.pitch;
    state.loop = settings.loop;
    state.highFrequencyGain = group.highFrequencyGain;
    return state;
}

VoiceId AudioSystem::Start(const AudioClip& clip, const VoiceSettings& settings,
                           std::string_view sourceName, bool oneShot) {
    VoiceRequest request;
    request.buffer = clip.Buffer();
    request.state = Mixed(settings);
    request.clipName = clip.Name();
    request.sourceName = sourceName;
    request.sourceVolume = settings.sourceVolume;
    request.volumeScale = settings.volumeScale;
    request.oneShot = oneShot;
    VoiceId id = backend_->Start(request);
    if (id != 0) {
        // The settings are stored without the group's level, so LateFrame can mix them afresh
        // whenever the mixer moves.
        voices_[id] = settings;
    }
    return id;
}

void AudioSystem::Change(VoiceId voice, const VoiceSettings& settings) {
    auto found = voices_.find(voice);
    if (found == voices_.end()) {
        return;
    }
    found->second = settings;
    backend_->Update(voice, Mixed(settings));
}

void AudioSystem::Pause(VoiceId voice) {
    if (voices_.contains(voice)) {
        backend_->Pause(voice);
    }
}

void AudioSystem::Resume(VoiceId voice) {
    if (voices_.contains(voice)) {
        backend_->Resume(voice);
    }
}

void AudioSystem::Stop(VoiceId voice) {
    // Erasing first means the backend is told once per voice, however often Stop is called with
    // the same id.
    if (voices_.erase(voice) > 0) {
        backend_->Stop(voice);
    }
}

bool AudioSystem::IsSounding(VoiceId voice) const {
    return voices_.contains(voice) && backend_->IsSounding(voice);
}

bool AudioSystem::IsPaused(VoiceId voice) const {
    return voices_.contains(voice) && backend_->IsPaused(voice);
}

void AudioSystem::LateFrame(Engine& engine) {
    backend_->Pump();
    mixer_.Advance(engine.Clock().UnscaledDeltaTime());
    // The comparison is with the revision last applied, so a transition that arrived at once
    // earlier in the frame is noticed as well.
    const bool mixMoved = mixer_.Revision() != appliedRevision_;
    appliedRevision_ = mixer_.Revision();
    for (auto it = voices_.begin(); it != voices_.end();) {
        // A paused voice is not sounding but must be kept, so both checks have to fail before the
        // voice is freed.
        if (!backend_->IsSounding(it->first) && !backend_->IsPaused(it->first)) {
            backend_->Stop(it->first);
            // erase returns the next entry, which is why this path skips the increment below.
            it = voices_.erase(it);
            continue;
        }
        if (mixMoved) {
            backend_->Update(it->first, Mixed(it->second));
        }
        ++it;
    }
}

void AudioSystem::Shutdown(Engine& engine) {
    for (auto& [id, settings] : voices_) {
        backend_->Stop(id);
    }
    // Clearing the record keeps the destructor from stopping these voices again. The clips and
    // their buffers stay until then.
    voices_.clear();
}

}  // namespace wg
