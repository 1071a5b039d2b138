/*
 * Plays keyframed states on a game object and its descendants. OnFrame turns the frame's time into
 * seconds for Advance, which moves the current state's clock, wraps or ends it, and has Apply
 * evaluate the tracks and write the results into transforms and alpha targets. A state must be
 * added before Play can find it. The current one is held as an index, -1 for none, and an ended
 * state stays current until Play or Stop.
 */
#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Motion.h"
#include "engine/core/Time.h"
#include "engine/render/AlphaTarget.h"

namespace wg {
namespace {

// Without a positive length the latest last key decides, which relies on keys being in time order:
// tracks ending at 0.3 and 0.5 give 0.5. A set length shorter than the keys cuts them off.
float StateLength(const AnimationState& state) {
    if (state.length > 0) return state.length;
    float latest = 0;
    for (const auto& track : state.tracks) {
        if (!track.keys.empty()) latest = std::max(latest, track.keys.back().time);
    }
    return latest;
}

}  // namespace

Vec3 AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave a time strictly between the first and last keys, so there is a key
    // on both sides. With keys at 0, 1, 1 and 2, time 1 takes the second key at 1 as `a`, so a
    // value can jump.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& b = *after;
    const AnimationKey& a = *(after - 1);
    const float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1;
    switch (interpolation) {
        case KeyInterpolation::Step:
            return a.value;
        case KeyInterpolation::Smooth:
            t = Smoothstep(0, 1, t);
            break;
        case KeyInterpolation::Linear:
            break;
    }
    return a.value + (b.value - a.value) * t;
}

void Animator::AddState(AnimationState state) {
    auto same = [&](const AnimationState& s) { return s.name == state.name; };
    // Replacing in place keeps every index, so `current_` stays right; a state replaced while it
    // plays goes on from its present time.
    if (auto it = std::find_if(states_.begin(), states_.end(), same); it != states_.end()) {
        *it = std::move(state);
    } else {
        states_.push_back(std::move(state));
    }
}

bool Animator::HasState(std::string_view name) const {
    return std::any_of(states_.begin(), states_.end(),
                       [&](const AnimationState& s) { return s.name == name; });
}

void Animator::Play(std::string_view name) {
    auto it = std::find_if(states_.begin(), states_.end(),
                           [&](const AnimationState& s) { return s.name == name; });
    if (it == states_.end()) {
        Log::Warning("Animator on " + GetGameObject().Name() + " has no state " +
                     std::string(name));
        return;
    }
    current_ = int(it - states_.begin());
    time_ = 0;
    finished_ = false;
    Apply();
}

void Animator::Stop() {
    current_ = -1;
    finished_ = false;
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    return current_ >= 0 ? states_[current_].name : none;
}

float Animator::NormalizedTime() const {
    if (current_ < 0) return 0;
    const float length = StateLength(states_[current_]);
    return length > 0 ? time_ / length : 1;
}

void Animator::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::OnFrame() {
    float seconds = (useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * speed;
    // Reduced motion: a loop stands at its first pose, a state that plays once (a popup's zoom)
    // is at its end on its first frame, so whatever waits for its end still hears it.
    if (Motion::Reduced() && current_ >= 0 && !finished_) {
        const AnimationState& state = states_[current_];
        seconds = state.loop ? 0 : StateLength(state);
    }
    Advance(seconds);
}

void Animator::Advance(float seconds) {
    if (current_ < 0 || finished_) return;
    const AnimationState& state = states_[current_];
    const float length = StateLength(state);
    time_ += seconds;
    // The time left over is kept: with length 0.5, 0.4 plus 0.7 gives 1.1, then 0.6, then 0.1. A
    // loop of zero length would subtract nothing for ever, so it falls through and ends like a
    // state that plays once.
    if (state.loop && length > 0) {
        while (time_ >= length)
            time_ -= length;
        Apply();
        return;
    }
    if (time_ < length) {
        Apply();
        return;
    }
    time_ = length;
    finished_ = true;
    Apply();
    // Copies, because a listener may call AddState, which can move or replace the states that
    // `state` refers to.
    const std::string ended = state.name;
    const std::string next = state.next;
    // The index alone would miss a listener that restarts this same state, so `finished_` is
    // tested with it below.
    const int playing = current_;
    for (size_t i = 0; i < endListeners_.size(); ++i)
        endListeners_[i](ended);
    // A listener that started another state keeps it.
    if (current_ == playing && finished_ && !next.empty()) Play(next);
}

void Animator::Apply() {
    if (current_ < 0) return;
    const AnimationState& state = states_[current_];
    for (const auto& track : state.tracks) {
        GameObject* target =
            track.path.empty() ? &GetGameObject() : GetGameObject().Find(track.path);
        if (target) ApplyTrack(*target, track, track.Evaluate(time_));
    }
}

void Animator::ApplyTrack(GameObject& target, const AnimationTrack& track, Vec3 value) {
    Transform& t = target.GetTransform();
    switch (track.property) {
        case AnimatedProperty::Position:
            if (t.isRect) {
                t.anchoredPosition = value.XY();
            } else {
                t.localPosition = value;
            }
            break;
        case AnimatedProperty::Scale:
            t.localScale = value;
            break;
        case AnimatedProperty::Rotation:
            t.localRotation = value.x;
            break;
        case AnimatedProperty::Alpha:
            // The first AlphaTarget among the components takes the value; later ones are left
            // alone.
            for (const auto& component : target.Components()) {
                if (auto* alpha = dynamic_cast<AlphaTarget*>(component.get())) {
                    alpha->SetAnimatedAlpha(value.x);
                    break;
                }
            }
            break;
    }
}

}  // namespace wg
