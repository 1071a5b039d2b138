/*
 * Renders a voice by adding its copies, sample by sample, into a shared buffer. RenderVoice draws
 * the random offset, pitch, gain and pan of each scattered copy, splits it into detuned unison
 * copies and passes each to RenderCopy, which runs oscillator, filter, envelope and tremolo in
 * that order. The random generators are seeded from the voice's seed, so a voice's variations
 * depend on that seed and not on what else is rendered.
 */
#include "tools/sfx/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sfx/Filter.h"
#include "tools/sfx/Random.h"

namespace sfx {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// PolyBLEP residual: removes the step discontinuity that makes naive saw and
// square waves alias into harsh, inharmonic whistles at high notes.
double PolyBlep(double phase, double step) {
    // Phases within one step of the wrap are corrected. At phase 0 the result is -1, which turns
    // the saw's -1 into 0, the middle of its jump.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// The release scales the level that attack and decay give, so a gate shorter than the attack still
// fades out without a jump. With the infinite default the decay is skipped and the level stays at
// 1 after the attack.
double Envelope(const Voice& v, double t) {
    if (t < 0.0 || t >= v.dur + v.release) {
        return 0.0;
    }
    double level = 1.0;
    if (t < v.attack) {
        level = 0.5 - 0.5 * std::cos(std::numbers::pi * t / v.attack);
    } else if (std::isfinite(v.decay) && v.decay > 0.0) {
        level = v.sustain + (1.0 - v.sustain) * std::exp(-(t - v.attack) / v.decay);
    }
    if (t >= v.dur) {
        double r = (t - v.dur) / std::max(v.release, 1e-6);
        level *= 0.5 + 0.5 * std::cos(std::numbers::pi * r);
    }
    return level;
}

// Exponential sweep from `from` to `to` over `time` seconds, then held.
double Sweep(double from, double to, double time, double t) {
    if (to <= 0.0 || time <= 0.0) {
        return from;
    }
    // Going from 400 to 100 Hz, half the time gives 400 * 0.25^0.5 = 200 Hz, so equal times cover
    // equal intervals.
    double x = std::min(t / time, 1.0);
    return from * std::pow(to / from, x);
}

struct Copy {
    double offset = 0.0;
    double freqScale = 1.0;
    double gain = 1.0;
    double pan = 0.0;
    double phase = 0.0;
};

void RenderCopy(const Voice& v, const Copy& c, Rng& noise, Buffer& out) {
    const long start = std::lround((v.at + c.offset) * kSampleRate);
    const long frames = std::lround(v.Length() * kSampleRate);
    const double glide = v.glide < 0.0 ? v.dur : v.glide;
    const double filterGlide = v.filterGlide < 0.0 ? v.Length() : v.filterGlide;
    // Equal-power panning: theta runs from 0 to pi/2, so the squares of both gains add up to the
    // same total at every position. The sqrt2 factor makes the centre 1 on each side.
    const double theta = (std::clamp(c.pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    const double gainL = std::cos(theta) * std::numbers::sqrt2 * c.gain * v.gain;
    const double gainR = std::sin(theta) * std::numbers::sqrt2 * c.gain * v.gain;

    StateVariableFilter filter(v.filter, v.q);
    double phase = c.phase;
    double modPhase = 0.0;
    // Each partial keeps its own phase, because wrapping a shared one would make ratios such as
    // 2.5 jump.
    std::vector<double> partialPhases(v.partials.size(), c.phase);

    for (long i = 0; i < frames; ++i) {
        long index = start + i;
        if (index >= static_cast<long>(out.Frames())) {
            break;
        }
        double t = static_cast<double>(i) / kSampleRate;
        double f = Sweep(v.freq, v.freqTo, glide, t) * c.freqScale;
        if (v.vibDepth != 0.0) {
            f *= std::exp2(v.vibDepth * std::sin(kTwoPi * v.vibRate * t) / 12.0);
        }
        // Stays under half a cycle per sample, which also keeps PolyBlep's two correction zones
        // from overlapping.
        double step = std::min(f / kSampleRate, 0.49);

        double s = 0.0;
        switch (v.wave) {
            case Wave::Sine:
                if (!v.partials.empty()) {
                    for (std::size_t k = 0; k < v.partials.size(); ++k) {
                        const Partial& p = v.partials[k];
                        double damp = std::exp(-t * v.partialDamp * (p.ratio - 1.0));
                        s += p.amp * damp * std::sin(kTwoPi * partialPhases[k]);
                        partialPhases[k] += p.ratio * step;
                        partialPhases[k] -= std::floor(partialPhases[k]);
                    }
                } else if (v.fmRatio > 0.0) {
                    double index = v.fmIndex * std::exp(-t / v.indexDecay);
                    s = std::sin(kTwoPi * phase + index * std::sin(kTwoPi * modPhase));
                    modPhase += v.fmRatio * step;
                    modPhase -= std::floor(modPhase);
                } else {
                    s = std::sin(kTwoPi * phase);
                }
                break;
            case Wave::Triangle:
                s = 1.0 - 4.0 * std::abs(phase + 0.25 - std::floor(phase + 0.75));
                break;
            case Wave::Square: {
                s = phase < 0.5 ? 1.0 : -1.0;
                s += PolyBlep(phase, step);
                double shifted = phase + 0.5 - std::floor(phase + 0.5);
                s -= PolyBlep(shifted, step);
                break;
            }
            case Wave::Saw:
                s = 2.0 * phase - 1.0 - PolyBlep(phase, step);
                break;
            case Wave::Noise:
                s = noise.Signed();
                break;
        }
        phase += step;
        phase -= std::floor(phase);

        if (v.filter != FilterKind::None) {
            // Updates the cutoff on each eighth sample to save work; i = 0 is among them, so it is
            // set before the first Process.
            if ((i & 7) == 0) {
                filter.SetCutoff(Sweep(v.cutoff, v.cutoffTo, filterGlide, t) * c.freqScale);
            }
            s = filter.Process(s);
        }
        double amp = Envelope(v, t);
        if (v.tremDepth > 0.0) {
            amp *= 1.0 - v.tremDepth * (0.5 - 0.5 * std::cos(kTwoPi * v.tremRate * t));
        }
        s *= amp;
        // Samples before the start of the buffer are still computed, so phases, filter and noise
        // are in the right state when the sound reaches frame 0.
        if (index >= 0) {
            out.left[index] += static_cast<float>(s * gainL);
            out.right[index] += static_cast<float>(s * gainR);
        }
    }
}

}  // namespace

double VoiceSpan(const Voice& voice) {
    return (voice.count > 1 ? voice.spread : 0.0) + voice.Length();
}

void RenderVoice(const Voice& voice, Buffer& out) {
    Rng rng(voice.seed);
    const int copies = std::max(voice.count, 1);
    const int unison = std::max(voice.unison, 1);
    for (int n = 0; n < copies; ++n) {
        Copy base;
        if (copies > 1) {
            // The order of these draws is part of the sound: adding or moving one changes existing
            // recipes that use scatter.
            base.offset = rng.Unit() * voice.spread;
            base.freqScale = 1.0 + voice.freqJitter * rng.Signed();
            base.gain = std::max(0.0, 1.0 + voice.gainJitter * rng.Signed());
            base.pan = voice.pan + voice.panJitter * rng.Signed();
        } else {
            base.pan = voice.pan;
        }
        for (int u = 0; u < unison; ++u) {
            Copy c = base;
            if (unison > 1) {
                double spread = static_cast<double>(u) / (unison - 1) * 2.0 - 1.0;  // -1..1
                c.freqScale *= std::exp2(voice.detuneCents * spread / 1200.0);
                c.pan = base.pan + 0.5 * spread;
                // Four copies get half the gain each, which keeps the summed power about level.
                c.gain = base.gain / std::sqrt(static_cast<double>(unison));
                c.phase = rng.Unit();
            }
            // n * 31 + u differs for each copy as long as unison is at most 31; the parser allows
            // 16.
            Rng noise(voice.seed * 7919 + static_cast<std::uint64_t>(n * 31 + u));
            RenderCopy(voice, c, noise, out);
        }
    }
}

}  // namespace sfx
