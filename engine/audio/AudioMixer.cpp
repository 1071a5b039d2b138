/*
 * Blends the level and low-pass of each mixer group between snapshots over real time. A transition
 * request turns its weighted snapshots into one target and records the current mix as the start;
 * Advance then moves the current mix along the straight line between them. Every change of the
 * current mix raises the revision, which is how the audio system knows that sounding voices need
 * new values.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace wg {
namespace {

MixerGroupSettings Lerp(const MixerGroupSettings& a, const MixerGroupSettings& b, float t) {
    return {a.gain + (b.gain - a.gain) * t,
            a.highFrequencyGain + (b.highFrequencyGain - a.highFrequencyGain) * t};
}

}  // namespace

AudioMixer::AudioMixer() {
    auto main = std::make_unique<AudioMixerSnapshot>();
    main->name = "main";
    auto menu = std::make_unique<AudioMixerSnapshot>();
    menu->name = "menu";
    // About -7 dB and a strong high cut: the music steps back behind the
    // menu while buttons and reward sounds stay clear.
    menu->groups[static_cast<std::size_t>(MixerGroup::Music)] = {0.45f, 0.15f};
    snapshots_.push_back(std::move(main));
    snapshots_.push_back(std::move(menu));
    current_ = snapshots_[0]->groups;
    // With start, target and current equal and both times at 0, a new mixer is not in transition.
    from_ = to_ = current_;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
    for (const auto& snapshot : snapshots_) {
        if (snapshot->name == name) {
            return snapshot.get();
        }
    }
    return nullptr;
}

void AudioMixer::TransitionToSnapshots(std::span<AudioMixerSnapshot* const> snapshots,
                                       std::span<const float> weights, float seconds) {
    Settings target{};
    // The sums must start from 0, because the settings default to 1.
    for (auto& group : target) {
        group = {0.0f, 0.0f};
    }
    float total = 0.0f;
    const std::size_t count = std::min(snapshots.size(), weights.size());
    for (std::size_t i = 0; i < count; ++i) {
        const float w = std::max(weights[i], 0.0f);
        if (!snapshots[i] || w == 0.0f) {
            continue;
        }
        total += w;
        for (std::size_t g = 0; g < kMixerGroupCount; ++g) {
            target[g].gain += w * snapshots[i]->groups[g].gain;
            target[g].highFrequencyGain += w * snapshots[i]->groups[g].highFrequencyGain;
        }
    }
    if (total <= 0.0f) {
        return;
    }
    // Dividing by the total makes the weights relative: "main" at 1 and "menu" at 3 give a music
    // gain of (1 + 3 * 0.45) / 4 = 0.5875.
    for (auto& group : target) {
        group.gain /= total;
        group.highFrequencyGain /= total;
    }
    // Starting from the current mix lets a new request interrupt a running transition without a
    // jump.
    from_ = current_;
    to_ = target;
    elapsed_ = 0.0;
    duration_ = std::max(seconds, 0.0f);
    // Advance does nothing when the duration is 0, so the target and the revision are set here.
    if (duration_ == 0.0) {
        current_ = to_;
        ++revision_;
    }
}

void AudioMixer::Advance(float realSeconds) {
    if (!IsTransitioning()) {
        return;
    }
    elapsed_ += std::max(realSeconds, 0.0f);
    // Frame times are floats: sixty steps of 1/60 s fall a hair short of one
    // second, and the transition must still land on its exact target.
    constexpr double kTolerance = 1e-5;
    if (elapsed_ + kTolerance >= duration_) {
        elapsed_ = duration_;
    }
    const float t = static_cast<float>(elapsed_ / duration_);
    for (std::size_t g = 0; g < kMixerGroupCount; ++g) {
        current_[g] = Lerp(from_[g], to_[g], t);
    }
    ++revision_;
}

}  // namespace wg
