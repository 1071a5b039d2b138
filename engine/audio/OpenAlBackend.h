// Real output through OpenAL Soft. Voices are AL sources taken from a pool
// that grows on demand up to a cap; the mixer's low-pass uses the EFX
// extension where the device has it, and is skipped (gain only) where not.
// Its context is made current when it opens: one backend at a time per process.
// A streamed clip plays through a short queue of buffers that Pump refills each frame from the
// voice's own decoder; about a second is queued, so a long frame does not starve it.
#pragma once

#include <filesystem>
#include <memory>
#include <span>

#include "engine/audio/AudioBackend.h"

namespace wg {

class OpenAlBackend final : public AudioBackend {
public:
    // Opens the default device; nothing when there is none (a headless
    // machine), and `error` says why.
    static std::unique_ptr<OpenAlBackend> Open(std::string* error);
    // A device that mixes only when Render is called, at `sampleRate` in
    // stereo floats: what a test uses to hear exactly what the mix does.
    static std::unique_ptr<OpenAlBackend> OpenLoopback(int sampleRate, std::string* error);
    ~OpenAlBackend() override;

    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    BufferId CreateBuffer(const PcmData& pcm) override;
    BufferId CreateStream(const std::filesystem::path& file, const PcmData& format) override;
    void Pump() override;
    void DestroyBuffer(BufferId buffer) override;
    VoiceId Start(const VoiceRequest& request) override;
    void Update(VoiceId voice, const VoiceState& state) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsSounding(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;

    // Mixes the next frames of a loopback device into `stereo` (interleaved
    // left, right). False on a device that plays by itself.
    bool Render(std::span<float> stereo);

    bool HasLowPass() const;
    std::string DeviceName() const;

private:
    struct Device;
    explicit OpenAlBackend(std::unique_ptr<Device> device);
    // Creates the context on an opened device and makes it current.
    static bool StartContext(Device& device, const int* attributes, std::string* error);

    std::unique_ptr<Device> device_;
};

}  // namespace wg
