// One synthesised voice: an oscillator (or noise) shaped by an envelope,
// optionally frequency-modulated, filtered and scattered into many copies.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace sfx {

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class FilterKind { None, Lowpass, Highpass, Bandpass };

// An extra sine partial of an additive tone: frequency ratio to the
// fundamental and relative amplitude.
struct Partial {
    double ratio = 1.0;
    double amp = 1.0;
};

struct Voice {
    double at = 0.0;   // start, seconds
    double dur = 0.1;  // gate length, seconds; the release follows it
    Wave wave = Wave::Sine;

    double freq = 440.0;
    double freqTo = 0.0;  // end of an exponential pitch glide; 0 holds the pitch
    double glide = -1.0;  // glide time; negative means the whole gate

    // Envelope: raised-cosine attack, exponential decay towards `sustain`
    // with time constant `decay`, raised-cosine release after the gate.
    double attack = 0.005;
    double decay = std::numeric_limits<double>::infinity();
    double sustain = 0.0;
    double release = 0.02;

    double gain = 1.0;
    double pan = 0.0;  // -1 left .. 1 right

    // Two-operator FM: modulator at fmRatio x carrier, index decaying with
    // indexDecay (bells are bright at the strike and mellow as they ring).
    double fmRatio = 0.0;
    double fmIndex = 0.0;
    double indexDecay = std::numeric_limits<double>::infinity();

    double vibDepth = 0.0;   // semitones
    double vibRate = 5.0;    // Hz
    double tremDepth = 0.0;  // 0..1 amplitude wobble
    double tremRate = 6.0;

    int unison = 1;            // detuned copies for width
    double detuneCents = 0.0;  // spread of the copies

    std::vector<Partial> partials;  // additive partials (sine only)
    double partialDamp = 0.0;       // higher partials die faster by this rate

    FilterKind filter = FilterKind::None;
    double cutoff = 2000.0;
    double cutoffTo = 0.0;  // 0 keeps the cutoff fixed
    double filterGlide = -1.0;
    double q = 0.707;

    // Scatter: `count` copies at deterministic pseudo-random offsets in
    // [0, spread) seconds, pitch varied by +-freqJitter (fraction), gain by
    // +-gainJitter, pan by +-panJitter.
    int count = 1;
    double spread = 0.0;
    double freqJitter = 0.0;  // also moves the filter, so noise grains vary in colour
    double gainJitter = 0.0;
    double panJitter = 0.0;

    std::uint64_t seed = 1;

    double Length() const { return dur + release; }
};

// Stereo float buffer at the synthesiser's sample rate.
struct Buffer {
    std::vector<float> left;
    std::vector<float> right;

    explicit Buffer(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t Frames() const { return left.size(); }
    void Resize(std::size_t frames) {
        left.resize(frames, 0.0f);
        right.resize(frames, 0.0f);
    }
};

inline constexpr int kSampleRate = 44100;

// Adds the voice (all of its scattered copies) into `out`, starting at
// `voice.at`. Samples past the end of `out` are dropped.
void RenderVoice(const Voice& voice, Buffer& out);

// Longest time after `voice.at` that any copy of the voice may sound.
double VoiceSpan(const Voice& voice);

}  // namespace sfx
