#pragma once
// Named animation states made of keyframes: position, scale, rotation and group alpha of the
// animator's object or of its descendants (by path, "Panel/Icon"). Play("ZoomOut") starts a
// state from its beginning; a state that does not loop holds its last values when it ends,
// notifies the end listeners, then plays its `next` state if it names one.
//
// Timing: states advance in the animator's OnFrame by the frame's game time (or real time with
// useUnscaledTime), and each frame's values are applied right away. A state's end is reported
// in the frame in which its time reaches its length, after the final values are applied; a
// long frame never skips them. Listeners may call Play (the next state then is not started).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace wg {

class GameObject;

enum class AnimatedProperty : uint8_t { Position, Scale, Rotation, Alpha };
enum class KeyInterpolation : uint8_t { Smooth, Linear, Step };

struct AnimationKey {
    float time = 0;
    Vec3 value;  // Rotation and Alpha use x
};

struct AnimationTrack {
    std::string path;  // descendant of the animator's object; empty: the object itself
    AnimatedProperty property = AnimatedProperty::Position;
    KeyInterpolation interpolation = KeyInterpolation::Smooth;
    std::vector<AnimationKey> keys;  // in time order

    // The value at `time`: before the first key the first value, after the last the last.
    Vec3 Evaluate(float time) const;
};

// The skeleton runtime has a wg::AnimationState of its own; the inline namespace gives this one
// a distinct linkage name, so a program with both does not mix up their destructors.
inline namespace keyframes {
struct AnimationState {
    std::string name;
    float length = 0;  // seconds; 0 takes the time of the latest key
    bool loop = false;
    std::string next;  // played when this state ends (not looping); empty: stay
    std::vector<AnimationTrack> tracks;
};
}  // namespace keyframes

class Animator final : public Component {
public:
    using EndListener = std::function<void(const std::string& state)>;

    std::string defaultState;  // played each time the animator is enabled, when set
    bool useUnscaledTime = false;
    float speed = 1;

    void AddState(AnimationState state);
    bool HasState(std::string_view name) const;
    // Starts `name` from its beginning and applies its first values at once. An unknown name
    // logs a warning and changes nothing.
    void Play(std::string_view name);
    void Stop();

    const std::string& CurrentState() const;  // empty when none
    bool IsPlaying() const { return current_ >= 0 && !finished_; }
    float StateTime() const { return time_; }
    float NormalizedTime() const;

    // Called with the state's name when a state that does not loop reaches its end.
    void AddEndListener(EndListener listener) { endListeners_.push_back(std::move(listener)); }
    // Advances the current state by `seconds` (OnFrame does this each frame).
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void Apply();
    static void ApplyTrack(GameObject& target, const AnimationTrack& track, Vec3 value);

    std::vector<AnimationState> states_;
    int current_ = -1;
    float time_ = 0;
    bool finished_ = false;
    std::vector<EndListener> endListeners_;
};

}  // namespace wg
