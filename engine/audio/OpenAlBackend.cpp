#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <vector>

namespace wg {
namespace {

// More than enough for a casual game's overlapping effects and three music
// tracks, and well inside what OpenAL Soft offers by default (256).
constexpr std::size_t kMaxVoices = 64;

struct EfxFunctions {
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;

    bool Load() {
        genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
        deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
        filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
        filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
        return genFilters && deleteFilters && filteri && filterf;
    }
};

}  // namespace

struct OpenAlBackend::Device {
    struct Slot {
        ALuint source = 0;
        ALuint filter = 0;
        VoiceId voice = 0;  // 0 while free
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // set on a loopback device
    bool efx = false;
    EfxFunctions fx;
    std::vector<Slot> slots;
    VoiceId nextVoice = 1;

    ~Device() {
        for (Slot& slot : slots) {
            alSourceStop(slot.source);
            alSourcei(slot.source, AL_BUFFER, 0);
            alDeleteSources(1, &slot.source);
            if (slot.filter) {
                fx.deleteFilters(1, &slot.filter);
            }
        }
        alcMakeContextCurrent(nullptr);
        if (context) {
            alcDestroyContext(context);
        }
        if (device) {
            alcCloseDevice(device);
        }
    }

    Slot* Find(VoiceId voice) {
        auto found = std::find_if(slots.begin(), slots.end(), [voice](const Slot& slot) {
            return voice != 0 && slot.voice == voice;
        });
        return found == slots.end() ? nullptr : &*found;
    }
    const Slot* Find(VoiceId voice) const { return const_cast<Device*>(this)->Find(voice); }

    ALint State(const Slot& slot) const {
        ALint state = AL_STOPPED;
        alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
        return state;
    }

    // A slot is free when unassigned or when its voice has run to its end.
    Slot* FreeSlot() {
        for (Slot& slot : slots) {
            if (slot.voice == 0 || State(slot) == AL_STOPPED) {
                return &slot;
            }
        }
        if (slots.size() >= kMaxVoices) {
            return nullptr;
        }
        Slot slot;
        alGetError();
        alGenSources(1, &slot.source);
        if (alGetError() != AL_NO_ERROR) {
            return nullptr;
        }
        // Sounds are not placed in space: no distance fall-off, no panning.
        alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(slot.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(slot.source, AL_ROLLOFF_FACTOR, 0.0f);
        if (efx) {
            fx.genFilters(1, &slot.filter);
            fx.filteri(slot.filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        }
        slots.push_back(slot);
        return &slots.back();
    }

    void Apply(Slot& slot, const VoiceState& state) {
        alSourcef(slot.source, AL_GAIN, state.gain);
        alSourcef(slot.source, AL_PITCH, std::max(state.pitch, 0.01f));
        alSourcei(slot.source, AL_LOOPING, state.loop ? AL_TRUE : AL_FALSE);
        if (efx) {
            // The filter's settings are copied when it is attached, so it is
            // attached again after every change.
            fx.filterf(slot.filter, AL_LOWPASS_GAIN, 1.0f);
            fx.filterf(slot.filter, AL_LOWPASS_GAINHF,
                       std::clamp(state.highFrequencyGain, 0.0f, 1.0f));
            alSourcei(slot.source, AL_DIRECT_FILTER, static_cast<ALint>(slot.filter));
        }
    }
};

namespace {

bool Refuse(std::string* error, const char* message) {
    if (error) {
        *error = message;
    }
    return false;
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(std::string* error) {
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    if (!device->device) {
        Refuse(error, "no audio output device");
        return nullptr;
    }
    if (!StartContext(*device, nullptr, error)) {
        return nullptr;
    }
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(device)));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int sampleRate, std::string* error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Refuse(error, "no loopback devices in this OpenAL");
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto device = std::make_unique<Device>();
    device->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    device->device = open ? open(nullptr) : nullptr;
    if (!device->device || !device->renderSamples) {
        Refuse(error, "the loopback device did not open");
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    if (!StartContext(*device, attributes, error)) {
        return nullptr;
    }
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(device)));
}

bool OpenAlBackend::StartContext(Device& device, const int* attributes, std::string* error) {
    device.context = alcCreateContext(device.device, attributes);
    if (!device.context || !alcMakeContextCurrent(device.context)) {
        return Refuse(error, "the audio device refused a context");
    }
    device.efx = alcIsExtensionPresent(device.device, "ALC_EXT_EFX") && device.fx.Load();
    return true;
}

bool OpenAlBackend::Render(std::span<float> stereo) {
    if (!device_->renderSamples) {
        return false;
    }
    device_->renderSamples(device_->device, stereo.data(),
                           static_cast<ALCsizei>(stereo.size() / 2));
    return true;
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {}

OpenAlBackend::~OpenAlBackend() = default;

bool OpenAlBackend::HasLowPass() const {
    return device_->efx;
}

std::string OpenAlBackend::DeviceName() const {
    const ALCchar* name = alcGetString(device_->device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

BufferId OpenAlBackend::CreateBuffer(const PcmData& pcm) {
    if (pcm.samples.empty() || (pcm.channels != 1 && pcm.channels != 2)) {
        return 0;
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * 2), pcm.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

void OpenAlBackend::DestroyBuffer(BufferId buffer) {
    // A buffer still queued on a source cannot be deleted: detach it first.
    for (Device::Slot& slot : device_->slots) {
        ALint attached = 0;
        alGetSourcei(slot.source, AL_BUFFER, &attached);
        if (static_cast<BufferId>(attached) == buffer) {
            alSourceStop(slot.source);
            alSourcei(slot.source, AL_BUFFER, 0);
            slot.voice = 0;
        }
    }
    ALuint id = buffer;
    alDeleteBuffers(1, &id);
}

VoiceId OpenAlBackend::Start(const VoiceRequest& request) {
    Device::Slot* slot = device_->FreeSlot();
    if (!slot || request.buffer == 0) {
        return 0;
    }
    alSourceStop(slot->source);
    alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(request.buffer));
    device_->Apply(*slot, request.state);
    alSourcePlay(slot->source);
    slot->voice = device_->nextVoice++;
    return slot->voice;
}

void OpenAlBackend::Update(VoiceId voice, const VoiceState& state) {
    if (Device::Slot* slot = device_->Find(voice)) {
        device_->Apply(*slot, state);
    }
}

void OpenAlBackend::Pause(VoiceId voice) {
    Device::Slot* slot = device_->Find(voice);
    if (slot && device_->State(*slot) == AL_PLAYING) {
        alSourcePause(slot->source);
    }
}

void OpenAlBackend::Resume(VoiceId voice) {
    Device::Slot* slot = device_->Find(voice);
    if (slot && device_->State(*slot) == AL_PAUSED) {
        alSourcePlay(slot->source);
    }
}

void OpenAlBackend::Stop(VoiceId voice) {
    if (Device::Slot* slot = device_->Find(voice)) {
        alSourceStop(slot->source);
        slot->voice = 0;
    }
}

bool OpenAlBackend::IsSounding(VoiceId voice) const {
    const Device::Slot* slot = device_->Find(voice);
    return slot && device_->State(*slot) == AL_PLAYING;
}

bool OpenAlBackend::IsPaused(VoiceId voice) const {
    const Device::Slot* slot = device_->Find(voice);
    return slot && device_->State(*slot) == AL_PAUSED;
}

}  // namespace wg
