#pragma once
// Plays animations on numbered tracks. Every track poses the skeleton each frame, lowest
// number first, so a higher track overrides a lower one wherever both key the same thing.
// Each track has a current entry and a queue of entries that follow it.
//
// Notifications, in the order they happen: start (an entry becomes current), event (a
// keyframe event is passed), complete (an entry reaches its animation end; a looping entry
// completes at the end of every loop). They are delivered after the state has finished the
// change that caused them (at the end of Update, SetAnimation or AddAnimation), so a handler
// may set or queue animations; those changes notify in turn, in order.
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace wg {

class TrackEntry {
public:
    TrackEntry(const Animation& animation, int track, bool loop);

    const Animation& GetAnimation() const { return *animation_; }
    int TrackIndex() const { return track_; }
    bool Loop() const { return loop_; }
    float Delay() const { return delay_; }

    // Seconds this entry has played; negative while a delayed entry waits to start.
    float TrackTime() const { return trackTime_; }
    // Jumps to `time` without passing the events or completions in between.
    void SetTrackTime(float time);
    // The part of the animation that plays, in animation seconds.
    float animationStart = 0;
    float animationEnd = 0;  // the animation's duration unless trimmed
    float timeScale = 1;
    // Cross-fade from the entry this one replaces, seconds.
    float mixDuration = 0;

    // The animation time the skeleton is posed at.
    float AnimationTime() const;

private:
    friend class AnimationState;
    const Animation* animation_;
    int track_;
    bool loop_;
    float delay_ = 0;
    float startAt_ = 0;  // track time of the previous entry at which this one takes over
    float trackTime_ = 0;
    float lastTrackTime_ = -1;  // negative: nothing passed yet, events at time 0 still fire
    bool started_ = false;
    bool completed_ = false;  // non-looping entries complete once
    std::shared_ptr<TrackEntry> mixingFrom_;
    float mixTime_ = 0;
};

class AnimationState {
public:
    using EntryHandler = std::function<void(TrackEntry&)>;
    using EventHandler = std::function<void(TrackEntry&, const Event&)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Replaces the track's current entry at once and drops its queue.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const Animation& animation, bool loop);
    // Null (and nothing changes) when the data has no animation of that name.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // Queues after the track's last entry. A delay above 0 counts seconds of that entry's play;
    // 0 or below counts from its end (one loop for a looping entry), so 0 follows it directly.
    // On an empty track the entry waits `delay` seconds from now.
    std::shared_ptr<TrackEntry> AddAnimation(int track, const Animation& animation, bool loop,
                                             float delay);
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop,
                                             float delay);

    TrackEntry* GetCurrent(int track) const;
    // The entries waiting on a track, in the order they will play.
    std::vector<const TrackEntry*> Queued(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    void Update(float deltaTime);
    // Bones and deforms start from the setup pose, then every track poses in number order.
    void Apply(Skeleton& skeleton) const;

    void AddStartHandler(EntryHandler handler) { startHandlers_.push_back(std::move(handler)); }
    void AddCompleteHandler(EntryHandler handler) {
        completeHandlers_.push_back(std::move(handler));
    }
    void AddEventHandler(EventHandler handler) { eventHandlers_.push_back(std::move(handler)); }

    // Cross-fade given to every new entry that replaces another.
    float defaultMix = 0.12f;
    const SkeletonData& Data() const { return *data_; }

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    struct Notification {
        enum class Kind { Start, Event, Complete } kind;
        std::shared_ptr<TrackEntry> entry;
        const Event* event = nullptr;
    };

    Track& TrackAt(int track);
    void MakeCurrent(Track& track, std::shared_ptr<TrackEntry> entry);
    void Advance(const std::shared_ptr<TrackEntry>& entry, float toTrackTime);
    void Deliver();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::deque<Notification> pending_;
    bool delivering_ = false;
    std::vector<EntryHandler> startHandlers_, completeHandlers_;
    std::vector<EventHandler> eventHandlers_;
    // Scratch poses for cross-fades, kept to reuse their storage.
    mutable SkeletonPose base_, fromPose_, toPose_;
};

}  // namespace wg
