/*
 * Plays clips on a pool of OpenAL sources, each slot pairing one source with the voice it carries.
 * Start picks a slot, attaches either a whole decoded buffer or a new decoder with a short queue,
 * applies the mix and plays; later calls find the slot by voice id and ask OpenAL for its state.
 * Streamed voices depend on regular calls to Pump, where spent buffers are refilled and the end is
 * noticed. The context must stay current from the first slot or buffer until the last slot is
 * gone.
 */
#include "engine/audio/OpenAlBackend.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/OggDecoder.h"
#include "engine/audio/OpenAlExtensions.h"
#include "engine/core/Log.h"

namespace wg {
namespace {

// More than enough for a casual game's overlapping effects and three music
// tracks, and well inside what OpenAL Soft offers by default (256).
constexpr std::size_t kMaxVoices = 64;

// Entry points of the filter extension, looked up at run time. Load succeeds only with all four,
// so code that checks `efx` may call them without testing each pointer.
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

// Streamed clips get ids from here up, apart from the names OpenAL gives its buffers.
constexpr BufferId kFirstStreamId = 0x80000000u;
// Four pieces of 0.25 s queue at most one second of clip; at pitch 2 that lasts only half a second
// between calls to Pump.
constexpr int kStreamBuffers = 4;
constexpr double kStreamBufferSeconds = 0.25;

struct StreamClip {
    std::filesystem::path file;
    PcmData format;
};

}  // namespace

// Owns the device, its context and the voice slots, and holds the AL work the public methods
// share. Slots are not removed before destruction, but adding one can move them all, so a Slot
// pointer is good only until the next FreeSlot.
struct OpenAlBackend::Device {
    // A voice's decoder and the buffers it cycles through its source's queue.
    struct Streaming {
        BufferId clip = 0;
        std::unique_ptr<OggStream> decoder;
        ALuint buffers[kStreamBuffers] = {};
        bool loop = false;
        bool ended = false;  // the decoder has nothing more; the queue plays out
        std::vector<std::int16_t> scratch;
    };
    // A voice that has run out keeps its id here until the slot is reused, the voice is stopped or
    // its clip is destroyed.
    struct Slot {
        ALuint source = 0;
        ALuint filter = 0;
        VoiceId voice = 0;  // 0 while free
        std::unique_ptr<Streaming> stream;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // set on a loopback device
    bool efx = false;
    EfxFunctions fx;
    std::vector<Slot> slots;
    VoiceId nextVoice = 1;
    std::unordered_map<BufferId, StreamClip> streams;
    BufferId nextStream = kFirstStreamId;

    // Also cleans up after a half-finished open, when there are no slots and the context or device
    // may be null. Sources and filters go while the context is current; the device is closed last,
    // since OpenAL will not close one that still has a context.
    ~Device() {
        for (Slot& slot : slots) {
            EndStream(slot);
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

    // The check for 0 keeps a null voice id from matching the first free slot.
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

    // A streaming voice stopped by a starved queue is still sounding: Pump restarts it.
    bool Sounding(const Slot& slot) const {
        const ALint state = State(slot);
        return state == AL_PLAYING || (state == AL_STOPPED && slot.stream && !slot.stream->ended);
    }

    // Stops the source, takes the stream's buffers off its queue and frees them.
    void EndStream(Slot& slot) {
        if (!slot.stream) return;
        alSourceStop(slot.source);
        // Setting buffer 0 drops the entire queue, played or not, and needs a stopped source.
        // OpenAL refuses to delete buffers that are still attached.
        alSourcei(slot.source, AL_BUFFER, 0);
        alDeleteBuffers(kStreamBuffers, slot.stream->buffers);
        slot.stream.reset();
    }

    // Decodes the next piece into `buffer`; false when the decoder has no more.
    bool Fill(Streaming& stream, ALuint buffer) {
        const PcmData& format = stream.decoder->Format();
        // The cast comes before the channel count so that the size is in whole frames: 22050 Hz
        // stereo gives 5512.5, cut to 5512 frames or 11024 samples, where a later cast would give
        // 11025.
        const std::size_t samples =
            static_cast<std::size_t>(kStreamBufferSeconds * format.sampleRate) * format.channels;
        stream.scratch.resize(samples);
        const std::size_t got = stream.decoder->Read(stream.scratch, stream.loop);
        if (got == 0) return false;
        alBufferData(buffer, format.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                     stream.scratch.data(), static_cast<ALsizei>(got * sizeof(std::int16_t)),
                     format.sampleRate);
        return true;
    }

    // Tops up one streaming voice's queue; restarts a source the queue ran dry under.
    void Refill(Slot& slot) {
        Streaming& stream = *slot.stream;
        ALint processed = 0;
        alGetSourcei(slot.source, AL_BUFFERS_PROCESSED, &processed);
        // The count is read once, so buffers queued again here wait for a later call. A buffer the
        // decoder cannot fill stays off the queue while the rest play out.
        while (processed-- > 0) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(slot.source, 1, &buffer);
            if (!stream.ended && Fill(stream, buffer)) {
                alSourceQueueBuffers(slot.source, 1, &buffer);
            } else {
                stream.ended = true;
            }
        }
        ALint queued = 0;
        alGetSourcei(slot.source, AL_BUFFERS_QUEUED, &queued);
        if (queued > 0 && State(slot) == AL_STOPPED && !stream.ended) alSourcePlay(slot.source);
        // Also ends a stream that gave no samples at all in Start; otherwise Sounding would go on
        // reporting it and its slot would not come free.
        if (queued == 0) stream.ended = true;
    }

    // Gives the slot a decoder of `file` and its queue's buffers; false (logged) when not.
    bool StartStream(Slot& slot, BufferId clip, const std::filesystem::path& file) {
        std::string error;
        auto decoder = OggStream::Open(file, &error);
        if (!decoder) {
            Log::Warning("Audio stream " + file.string() + " cannot be played: " + error);
            return false;
        }
        auto stream = std::make_unique<Streaming>();
        stream->clip = clip;
        stream->decoder = std::move(decoder);
        alGetError();
        alGenBuffers(kStreamBuffers, stream->buffers);
        if (alGetError() != AL_NO_ERROR) return false;
        slot.stream = std::move(stream);
        return true;
    }

    // A slot is free when unassigned or when its voice has run to its end.
    Slot* FreeSlot() {
        for (Slot& slot : slots) {
            if (slot.voice == 0 || (!Sounding(slot) && State(slot) != AL_PAUSED)) {
                EndStream(slot);
                return &slot;
            }
        }
        // With 64 slots all sounding or paused there is nothing to hand out, and Start returns 0
        // instead of cutting a voice off.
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
        // The slot joins the pool with voice 0, so if Start then fails it is found free next time
        // and the source is not lost.
        slots.push_back(std::move(slot));
        return &slots.back();
    }

    void Apply(Slot& slot, const VoiceState& state) {
        alSourcef(slot.source, AL_GAIN, state.gain);
        // OpenAL wants a positive pitch, so 0 or a negative value plays at a hundredth of normal
        // speed.
        alSourcef(slot.source, AL_PITCH, std::max(state.pitch, 0.01f));
        // A stream loops in its decoder: a looping queue would replay its few buffers.
        if (slot.stream) slot.stream->loop = state.loop;
        alSourcei(slot.source, AL_LOOPING, state.loop && !slot.stream ? AL_TRUE : AL_FALSE);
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
    // Name and value pairs ending in 0. They fix the output to stereo floats, which Render relies
    // on when it halves the span's size to get frames.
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
    // Runs after the context is made current because alGetProcAddress may answer for the current
    // context. If the extension or one function is absent, slots get no filter and Apply sets only
    // gain, pitch and looping.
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

// Defined here, where Device is complete, because unique_ptr needs the full type to delete it.
OpenAlBackend::~OpenAlBackend() = default;

bool OpenAlBackend::HasLowPass() const {
    return device_->efx;
}

std::string OpenAlBackend::DeviceName() const {
    const ALCchar* name = alcGetString(device_->device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

BufferId OpenAlBackend::CreateBuffer(const PcmData& pcm) {
    // PCM probed only for its format has no samples and gets 0, the id Start refuses.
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

BufferId OpenAlBackend::CreateStream(const std::filesystem::path& file, const PcmData& format) {
    if (format.channels != 1 && format.channels != 2) return 0;
    // No decoder is opened yet: the id only remembers the file, and each Start opens its own, so
    // one clip can sound in several voices at different positions.
    const BufferId id = device_->nextStream++;
    device_->streams[id] = StreamClip{file, format};
    return id;
}

void OpenAlBackend::Pump() {
    for (Device::Slot& slot : device_->slots) {
        if (slot.voice != 0 && slot.stream && device_->State(slot) != AL_PAUSED)
            device_->Refill(slot);
    }
}

void OpenAlBackend::DestroyBuffer(BufferId buffer) {
    // A known stream id is settled here and does not reach the AL calls below, since it is no AL
    // name. Voices still playing the clip end with it.
    if (device_->streams.erase(buffer) > 0) {
        for (Device::Slot& slot : device_->slots) {
            if (slot.stream && slot.stream->clip == buffer) {
                device_->EndStream(slot);
                slot.voice = 0;
            }
        }
        return;
    }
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
    // The slot may still hold the last voice's clip. OpenAL takes a new buffer only on a stopped
    // source, and a queue only on one without a static buffer, so both steps come before either
    // branch.
    alSourceStop(slot->source);
    alSourcei(slot->source, AL_BUFFER, 0);
    if (auto stream = device_->streams.find(request.buffer); stream != device_->streams.end()) {
        if (!device_->StartStream(*slot, request.buffer, stream->second.file)) return 0;
    } else if (request.buffer >= kFirstStreamId) {
        return 0;  // a stream that was destroyed
    } else {
        alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(request.buffer));
    }
    // Must follow StartStream: Apply looks at `slot->stream` to decide whether looping goes to the
    // decoder or to the source.
    device_->Apply(*slot, request.state);
    if (slot->stream) {
        // The first pieces decode with the voice's own loop setting.
        for (ALuint buffer : slot->stream->buffers) {
            // A 0.6 s clip that does not loop fills three buffers, with 0.25, 0.25 and 0.1 s, and
            // the fourth attempt leaves the loop; Refill marks the end later.
            if (!device_->Fill(*slot->stream, buffer)) break;
            alSourceQueueBuffers(slot->source, 1, &buffer);
        }
    }
    alSourcePlay(slot->source);
    // Given last, so a failed start hands out no id. Each voice takes a new number, and an old id
    // finds nothing once its slot is reused.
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
    // Only a paused source is played: alSourcePlay would restart one that is playing and replay
    // one that has finished.
    if (slot && device_->State(*slot) == AL_PAUSED) {
        alSourcePlay(slot->source);
    }
}

void OpenAlBackend::Stop(VoiceId voice) {
    if (Device::Slot* slot = device_->Find(voice)) {
        // EndStream returns early for a clip without a stream, so the source is stopped here
        // first.
        alSourceStop(slot->source);
        device_->EndStream(*slot);
        slot->voice = 0;
    }
}

bool OpenAlBackend::IsSounding(VoiceId voice) const {
    const Device::Slot* slot = device_->Find(voice);
    return slot && device_->Sounding(*slot);
}

bool OpenAlBackend::IsPaused(VoiceId voice) const {
    const Device::Slot* slot = device_->Find(voice);
    return slot && device_->State(*slot) == AL_PAUSED;
}

}  // namespace wg
