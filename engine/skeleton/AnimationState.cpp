/*
 * Moves track entries through time, reports what they pass and poses a skeleton from the result.
 * Update advances each current entry and hands over to queued ones; SetAnimation, AddAnimation and
 * Update all install entries through MakeCurrent. MakeCurrent and Advance only append to pending_,
 * and Deliver calls the handlers after the track work is done, because a handler may call back in
 * and resize tracks_. Apply changes no entry: it reads the times left by the last Update, so a
 * frame calls Update first.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Motion.h"
#include "engine/skeleton/Skeleton.h"

namespace wg {

namespace {

// A frame far longer than any animation would otherwise report thousands of loops.
constexpr int kMaxLoopsPerStep = 64;

}  // namespace

// Only a pointer to the animation is kept, so the animation must outlive the entry.
TrackEntry::TrackEntry(const Animation& animation, int track, bool loop)
    : animationEnd(animation.Duration()), animation_(&animation), track_(track), loop_(loop) {}

void TrackEntry::SetTrackTime(float time) {
    trackTime_ = time;
    // Advance excludes its starting time, so after a jump to 1.5 an event at exactly 1.5 does not
    // fire. A jump to 0 stores -1 instead, which lets events at time 0 fire.
    lastTrackTime_ = time > 0 ? time : -1;
}

// With a 2 second range, track time 5 poses a looping entry 1 second past animationStart and holds
// any other at its end. An empty or inverted range stays at animationStart, which also keeps fmod
// from dividing by zero.
float TrackEntry::AnimationTime() const {
    const float duration = animationEnd - animationStart;
    if (trackTime_ <= 0 || duration <= 0) return animationStart;
    if (loop_) return animationStart + std::fmod(trackTime_, duration);
    return animationStart + std::min(trackTime_, duration);
}

AnimationState::Track& AnimationState::TrackAt(int track) {
    if (track < 0) track = 0;
    // Growing the vector can move the tracks, so a Track reference must not be used after another
    // TrackAt call or after Deliver.
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(track + 1);
    return tracks_[track];
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const Animation& animation,
                                                         bool loop) {
    Track& t = TrackAt(track);
    auto entry = std::make_shared<TrackEntry>(animation, track, loop);
    // MakeCurrent reads this when deciding whether to fade at all, so with a default of 0 raising
    // mixDuration on the returned entry starts no fade.
    entry->mixDuration = defaultMix;
    // Queued entries hold start times measured on the entry being replaced, so they cannot outlast
    // it.
    t.queue.clear();
    MakeCurrent(t, entry);
    Deliver();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name,
                                                         bool loop) {
    const Animation* animation = data_->FindAnimation(name);
    return animation ? SetAnimation(track, *animation, loop) : nullptr;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const Animation& animation,
                                                         bool loop, float delay) {
    Track& t = TrackAt(track);
    auto entry = std::make_shared<TrackEntry>(animation, track, loop);
    entry->mixDuration = defaultMix;
    entry->delay_ = delay;
    const TrackEntry* last = t.queue.empty() ? t.current.get() : t.queue.back().get();
    if (!last) {
        // A negative track time is the countdown: a delay of 1.5 starts at -1.5, and Advance
        // reports the start once it reaches 0.
        entry->trackTime_ = -std::max(delay, 0.0f);
        MakeCurrent(t, entry);
    } else {
        const float duration = std::max(last->animationEnd - last->animationStart, 0.0f);
        // After a 2 second entry, a delay of 0 gives 2, -0.5 gives 1.5, and 0.5 gives 0.5 whatever
        // the length.
        entry->startAt_ = delay > 0 ? delay : std::max(duration + delay, 0.0f);
        t.queue.push_back(entry);
    }
    Deliver();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name,
                                                         bool loop, float delay) {
    const Animation* animation = data_->FindAnimation(name);
    return animation ? AddAnimation(track, *animation, loop, delay) : nullptr;
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[track].current.get();
}

std::vector<const TrackEntry*> AnimationState::Queued(int track) const {
    std::vector<const TrackEntry*> out;
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return out;
    for (const auto& entry : tracks_[track].queue)
        out.push_back(entry.get());
    return out;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    // Emptying the track in place keeps the numbers of the others. Nothing is notified for the
    // dropped entries.
    tracks_[track] = {};
}

void AnimationState::ClearTracks() {
    tracks_.clear();
}

// Installs an entry that has its track time set. One still counting down gets no start
// notification here, and a current entry that never started is replaced without a fade, as it was
// never shown.
void AnimationState::MakeCurrent(Track& track, std::shared_ptr<TrackEntry> entry) {
    if (track.current && track.current->started_ && entry->mixDuration > 0) {
        // Fade from what was showing; a fade already in progress is cut, not stacked.
        track.current->mixingFrom_.reset();
        entry->mixingFrom_ = track.current;
        entry->mixTime_ = 0;
    }
    track.current = entry;
    if (entry->trackTime_ >= 0) {
        entry->started_ = true;
        pending_.push_back({Notification::Kind::Start, entry});
    }
}

void AnimationState::Update(float deltaTime) {
    for (auto& track : tracks_) {
        if (!track.current) continue;
        auto current = track.current;
        if (auto& from = current->mixingFrom_) {
            current->mixTime_ += deltaTime;
            // The outgoing entry's time moves directly, not through Advance, so it keeps animating
            // during the fade but fires no more events or completions.
            from->trackTime_ += deltaTime * from->timeScale;
            if (current->mixTime_ >= current->mixDuration) from.reset();
        }
        // A loop with nothing queued after it is ambient motion: it stands still when the
        // player asked for reduced motion.
        const bool still = Motion::Reduced() && current->loop_ && track.queue.empty();
        float target = current->trackTime_ + (still ? 0 : deltaTime * current->timeScale);
        // One long frame may pass several hand-overs. An entry still counting down never hands
        // over.
        while (!track.queue.empty() && current->trackTime_ >= 0 &&
               target >= track.queue.front()->startAt_) {
            auto next = track.queue.front();
            track.queue.pop_front();
            // The current entry may already be past the start time, for instance when the next one
            // was queued late; the maximum keeps it from moving backwards.
            const float switchAt = std::max(current->trackTime_, next->startAt_);
            Advance(current, switchAt);
            MakeCurrent(track, next);
            // The rest of the step goes to the new entry: from 0.9 to a target of 1.15 with a
            // hand-over at 1, it begins with 0.15.
            target -= switchAt;
            current = next;
        }
        Advance(current, target);
    }
    Deliver();
}

// Moves the entry to track time `to` and queues what lies between the last reported time and
// there, in playing order.
void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, float to) {
    entry->trackTime_ = to;
    if (to < 0) return;
    if (!entry->started_) {
        entry->started_ = true;
        pending_.push_back({Notification::Kind::Start, entry});
    }
    const float from = entry->lastTrackTime_;
    entry->lastTrackTime_ = to;
    const Animation& animation = *entry->animation_;
    const float start = entry->animationStart;
    const float duration = entry->animationEnd - entry->animationStart;
    std::vector<const Event*> events;
    auto pushEvents = [&] {
        for (const Event* e : events)
            pending_.push_back({Notification::Kind::Event, entry, e});
        events.clear();
    };
    if (!entry->loop_ || duration <= 0) {
        // The test for a negative time lets an entry of zero length still fire the events at its
        // start, once.
        if (from < duration || from < 0) {
            animation.CollectEvents(start + std::max(from, 0.0f), from < 0,
                                    start + std::min(to, std::max(duration, 0.0f)), events);
            pushEvents();
        }
        if (!entry->completed_ && to >= duration) {
            entry->completed_ = true;
            pending_.push_back({Notification::Kind::Complete, entry});
        }
        return;
    }
    // Walks the step loop by loop. With a duration of 1, going from 0.75 to 2.25 collects 0.75 to
    // 1, then 0 to 1, then 0 to 0.25, with a completion after each of the first two.
    const bool fresh = from < 0;
    long loopFrom = fresh ? 0 : static_cast<long>(std::floor(from / duration));
    const long loopTo = static_cast<long>(std::floor(to / duration));
    const bool skipped = loopTo - loopFrom > kMaxLoopsPerStep;
    // Keeps the latest loops: at most 64 completions, and the oldest loop kept is played from its
    // beginning.
    if (skipped) loopFrom = loopTo - kMaxLoopsPerStep;
    for (long k = loopFrom; k <= loopTo; ++k) {
        // Only the loop the last step stopped in excludes its starting time, since events there
        // were already reported; later loops include their time 0.
        const bool first = k == loopFrom && !fresh && !skipped;
        const float segmentFrom = first ? from - k * duration : 0;
        const float segmentTo = k == loopTo ? to - k * duration : duration;
        animation.CollectEvents(start + segmentFrom, !first, start + segmentTo, events);
        pushEvents();
        if (k < loopTo) pending_.push_back({Notification::Kind::Complete, entry});
    }
}

void AnimationState::Deliver() {
    // A handler that sets an animation lands here again; the outer loop picks up its notifications
    // after those already waiting.
    if (delivering_) return;
    delivering_ = true;
    // Clears the flag even if a handler throws; otherwise no later notification would be
    // delivered.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{delivering_};
    while (!pending_.empty()) {
        // Taken off the queue before the call, and its shared pointer keeps the entry alive even
        // if a handler clears the track.
        Notification n = std::move(pending_.front());
        pending_.pop_front();
        // Index loops: a handler may add handlers.
        switch (n.kind) {
            case Notification::Kind::Start:
                for (size_t i = 0; i < startHandlers_.size(); ++i)
                    startHandlers_[i](*n.entry);
                break;
            case Notification::Kind::Complete:
                for (size_t i = 0; i < completeHandlers_.size(); ++i)
                    completeHandlers_[i](*n.entry);
                break;
            case Notification::Kind::Event:
                for (size_t i = 0; i < eventHandlers_.size(); ++i)
                    eventHandlers_[i](*n.entry, *n.event);
                break;
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    skeleton.SetBonesToSetupPose();
    for (auto& slot : skeleton.Slots())
        slot.deform.clear();
    for (const auto& track : tracks_) {
        const TrackEntry* entry = track.current.get();
        if (!entry || entry->trackTime_ < 0) continue;
        const TrackEntry* from = entry->mixingFrom_.get();
        // mixDuration is public and may be set to 0 during a fade, so it is tested again before
        // the division. At 0.03 of 0.12 seconds the weight is 0.25.
        if (from && entry->mixDuration > 0) {
            // Both sides pose from what the lower tracks left, then the result is blended, so
            // a bone keyed by one side only eases between that side and the lower tracks.
            const float m = std::clamp(entry->mixTime_ / entry->mixDuration, 0.0f, 1.0f);
            skeleton.CapturePose(base_);
            from->animation_->Apply(skeleton, from->AnimationTime(), 1);
            skeleton.CapturePose(fromPose_);
            skeleton.RestorePose(base_);
            entry->animation_->Apply(skeleton, entry->AnimationTime(), 1);
            skeleton.CapturePose(toPose_);
            skeleton.BlendPoses(fromPose_, toPose_, m);
        } else {
            entry->animation_->Apply(skeleton, entry->AnimationTime(), 1);
        }
    }
}

}  // namespace wg
