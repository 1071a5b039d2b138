// The mix of the whole game: two groups (music and effects), each with a
// level and a low-pass, set by snapshots and blended between them over time.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace wg {

enum class MixerGroup { Music = 0, Effects = 1 };
inline constexpr std::size_t kMixerGroupCount = 2;

struct MixerGroupSettings {
    float gain = 1.0f;
    // Level of the high frequencies, 1 open, towards 0 muffled.
    float highFrequencyGain = 1.0f;
};

// A named state of the mix.
struct AudioMixerSnapshot {
    std::string name;
    std::array<MixerGroupSettings, kMixerGroupCount> groups;
};

class AudioMixer {
public:
    // Index 0 "main" (everything open), index 1 "menu" (music lower and
    // muffled behind the menu, effects untouched).
    AudioMixer();

    const std::vector<std::unique_ptr<AudioMixerSnapshot>>& Snapshots() const { return snapshots_; }
    AudioMixerSnapshot* FindSnapshot(std::string_view name) const;

    // Moves the mix towards the weighted blend of the given snapshots,
    // arriving after `seconds` of real time; 0 or less arrives at once.
    // Weights are relative; a blend whose weights sum to 0 is ignored.
    void TransitionToSnapshots(std::span<AudioMixerSnapshot* const> snapshots,
                               std::span<const float> weights, float seconds);

    // Advances a running transition by real time.
    void Advance(float realSeconds);

    const MixerGroupSettings& Group(MixerGroup group) const {
        return current_[static_cast<std::size_t>(group)];
    }
    bool IsTransitioning() const { return elapsed_ < duration_; }
    // Where the mix is heading: a running transition's target, else the current settings.
    const std::array<MixerGroupSettings, kMixerGroupCount>& Target() const { return to_; }
    // Counts every change of the current settings, so voices can be updated
    // only when the mix moved.
    std::uint64_t Revision() const { return revision_; }

private:
    using Settings = std::array<MixerGroupSettings, kMixerGroupCount>;

    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
    Settings current_{};
    Settings from_{};
    Settings to_{};
    double elapsed_ = 0.0;
    double duration_ = 0.0;
    std::uint64_t revision_ = 0;
};

}  // namespace wg
