/*
 * Mixes a recipe's voices into a stereo buffer, runs its effects in list order and scales the
 * result to the wanted peak. A loop is rendered past its end, folded back onto itself and then
 * given cyclic effects; a one-shot gets linear effects and a trimmed, faded tail. Down-mixing
 * comes before the peak is measured, because averaging the channels can lower it.
 */
#include "tools/sfx/Render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {
namespace {

std::unique_ptr<Effect> MakeEffect(const std::variant<EchoSpec, ReverbSpec>& spec) {
    if (const auto* echo = std::get_if<EchoSpec>(&spec)) {
        return MakeEcho(*echo);
    }
    return MakeReverb(std::get<ReverbSpec>(spec));
}

double Span(const Recipe& recipe) {
    double end = 0.0;
    for (const Voice& v : recipe.voices) {
        end = std::max(end, v.at + VoiceSpan(v));
    }
    return end;
}

// Clamps at 0 first, since a negative value cannot be converted to an unsigned size, and rounds
// up: 0.005 s is 220.5 frames and becomes 221.
std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::ceil(std::max(seconds, 0.0) * kSampleRate));
}

Buffer RenderVoices(const Recipe& recipe, std::size_t frames) {
    Buffer mix(frames);
    for (const Voice& v : recipe.voices) {
        RenderVoice(v, mix);
    }
    return mix;
}

// Whatever rang past the loop's end belongs to its start: a note released
// in the last bar keeps sounding into the first, as it would on repeat.
Buffer RenderLoop(const Recipe& recipe) {
    const std::size_t loopFrames = Frames(recipe.length);
    Buffer mix = RenderVoices(recipe, std::max(loopFrames, Frames(Span(recipe))));
    Buffer loop(loopFrames);
    for (std::size_t i = 0; i < mix.Frames(); ++i) {
        // In a 2-second loop of 88200 frames, frame 88300 is added to frame 100. loopFrames must
        // not be 0 here; the parser refuses a loop without a length.
        loop.left[i % loopFrames] += mix.left[i];
        loop.right[i % loopFrames] += mix.right[i];
    }
    for (const auto& spec : recipe.effects) {
        ApplyCyclic(*MakeEffect(spec), loop);
    }
    return loop;
}

float Peak(const Buffer& b) {
    float peak = 0.0f;
    for (std::size_t i = 0; i < b.Frames(); ++i) {
        peak = std::max({peak, std::abs(b.left[i]), std::abs(b.right[i])});
    }
    return peak;
}

// Drops the inaudible end of a one-shot and fades its last few milliseconds
// so that it always ends on silence.
void TrimTail(Buffer& b) {
    const float threshold = Peak(b) * 0.0005f;  // -66 dB below the peak
    std::size_t end = b.Frames();
    // Both channels have to be quiet. A silent clip has a threshold of 0 and shrinks to nothing.
    while (end > 0 && std::abs(b.left[end - 1]) <= threshold &&
           std::abs(b.right[end - 1]) <= threshold) {
        --end;
    }
    const std::size_t fade = std::min<std::size_t>(Frames(0.005), end);
    end = std::min(b.Frames(), end + fade);
    b.Resize(end);
    for (std::size_t i = 0; i < fade; ++i) {
        float g = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * i / fade);
        b.left[end - 1 - i] *= g;
        b.right[end - 1 - i] *= g;
    }
}

}  // namespace

Buffer Render(const Recipe& recipe) {
    Buffer out;
    if (recipe.loop) {
        out = RenderLoop(recipe);
    } else {
        double length = recipe.length > 0.0 ? recipe.length : Span(recipe);
        out = RenderVoices(recipe, Frames(length));
        for (const auto& spec : recipe.effects) {
            ApplyLinear(*MakeEffect(spec), out);
        }
        // Cuts off what the effects may have added; the trimming after this can still make the
        // clip shorter than the given length.
        if (recipe.length > 0.0) {
            out.Resize(Frames(recipe.length));
        }
        TrimTail(out);
    }
    if (recipe.channels == 1) {
        for (std::size_t i = 0; i < out.Frames(); ++i) {
            float m = 0.5f * (out.left[i] + out.right[i]);
            out.left[i] = m;
            out.right[i] = m;
        }
    }
    const float peak = Peak(out);
    // Silence skips the division. At -3 dB the target is about 0.708, so a peak of 2 gets a gain
    // of 0.354.
    if (peak > 0.0f) {
        const float gain = static_cast<float>(std::pow(10.0, recipe.peakDb / 20.0)) / peak;
        for (std::size_t i = 0; i < out.Frames(); ++i) {
            out.left[i] *= gain;
            out.right[i] *= gain;
        }
    }
    return out;
}

}  // namespace sfx
