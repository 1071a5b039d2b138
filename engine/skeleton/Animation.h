#pragma once
// A named animation: timelines that key bones (rotation, translation, scale), slots (attachment,
// colour), mesh deforms, and keyframe events.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/Curve.h"

namespace wg {

class Skeleton;
class MeshAttachment;

// A keyframe event as it fires.
struct Event {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class Timeline {
public:
    virtual ~Timeline() = default;
    // Poses `skeleton` at `time`, blending from the current pose by `alpha` (1 replaces it).
    virtual void Apply(Skeleton& skeleton, float time, float alpha) const = 0;
};

// Keys of one or more float values; shared by the bone and slot timelines.
template <int N>
struct CurveKeys {
    struct Key {
        float time = 0;
        float values[N] = {};
        Curve curve;  // from this key to the next
    };
    std::vector<Key> keys;

    // The values at `time`: held before the first and after the last key.
    void Sample(float time, float out[N]) const;
};

class BoneRotateTimeline final : public Timeline {
public:
    int bone = 0;
    CurveKeys<1> frames;  // degrees, added to the setup rotation
    void Apply(Skeleton& skeleton, float time, float alpha) const override;
};

class BoneTranslateTimeline final : public Timeline {
public:
    int bone = 0;
    CurveKeys<2> frames;  // added to the setup position
    void Apply(Skeleton& skeleton, float time, float alpha) const override;
};

class BoneScaleTimeline final : public Timeline {
public:
    int bone = 0;
    CurveKeys<2> frames;  // multiplies the setup scale
    void Apply(Skeleton& skeleton, float time, float alpha) const override;
};

class SlotColorTimeline final : public Timeline {
public:
    int slot = 0;
    CurveKeys<4> frames;  // r, g, b, a
    void Apply(Skeleton& skeleton, float time, float alpha) const override;
};

class SlotAttachmentTimeline final : public Timeline {
public:
    struct Key {
        float time = 0;
        std::string attachment;  // empty shows nothing
    };
    int slot = 0;
    std::vector<Key> keys;
    // Switches happen only when this timeline is the stronger side of a blend.
    void Apply(Skeleton& skeleton, float time, float alpha) const override;
};

// Vertex offsets for one mesh; moves every mesh whose deform source is that mesh.
class DeformTimeline final : public Timeline {
public:
    struct Key {
        float time = 0;
        std::vector<float> offsets;  // two per vertex
        Curve curve;
    };
    int slot = 0;
    const MeshAttachment* mesh = nullptr;  // owned by a skin of the same skeleton data
    std::vector<Key> keys;
    void Apply(Skeleton& skeleton, float time, float alpha) const override;
};

class Animation {
public:
    Animation(std::string name, float duration) : name_(std::move(name)), duration_(duration) {}

    const std::string& Name() const { return name_; }
    float Duration() const { return duration_; }

    void AddTimeline(std::unique_ptr<Timeline> timeline) {
        timelines_.push_back(std::move(timeline));
    }
    void AddEvent(Event event);  // kept in time order
    const std::vector<Event>& Events() const { return events_; }

    void Apply(Skeleton& skeleton, float time, float alpha) const;
    // Appends the events with from < time <= to, or from <= time <= to when `includeFrom`.
    void CollectEvents(float from, bool includeFrom, float to,
                       std::vector<const Event*>& out) const;

private:
    std::string name_;
    float duration_;
    std::vector<std::unique_ptr<Timeline>> timelines_;
    std::vector<Event> events_;
};

}  // namespace wg
