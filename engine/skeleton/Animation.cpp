/*
 * Samples keyed values at a time and blends them into a skeleton's current pose. Animation::Apply
 * runs the timelines in the order they were added; the curve-based ones find the key at or before
 * the time, ease towards the next, and mix the result in by alpha. Bone values are relative to the
 * setup pose, while slot colours are absolute. Bone and slot indices are used unchecked, so they
 * must fit the skeleton being posed. Events are kept apart from posing and are collected by time
 * range.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace wg {

namespace {

// Index of the last key at or before `time` (0 when time precedes every key).
template <typename Keys>
size_t KeyBefore(const Keys& keys, float time) {
    // upper_bound finds the first key later than `time`, so the one before it is wanted. Keys must
    // be sorted: with times 0, 1, 2, a time of 1 gives index 1.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const auto& key) { return t < key.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

// Eased fraction of the way from key i to the next. It is 0 at or before key i and on the last
// key; keys at 1 and 3 with time 2 pass 0.5 to the curve.
template <typename Keys>
float Progress(const Keys& keys, size_t i, float time) {
    if (i + 1 >= keys.size() || time <= keys[i].time) return 0;
    const float span = keys[i + 1].time - keys[i].time;
    return span > 0 ? keys[i].curve.Apply((time - keys[i].time) / span) : 1;
}

float Blend(float from, float to, float alpha) {
    return from + (to - from) * alpha;
}

}  // namespace

template <int N>
void CurveKeys<N>::Sample(float time, float out[N]) const {
    const size_t i = KeyBefore(keys, time);
    const float t = Progress(keys, i, time);
    for (int v = 0; v < N; ++v) {
        const float a = keys[i].values[v];
        // Progress is 0 on the last key, so this test also keeps keys[i + 1] from being read past
        // the end.
        out[v] = t > 0 ? a + (keys[i + 1].values[v] - a) * t : a;
    }
}

// Sample is defined in this file, so other files can link only against the sizes instantiated
// here; a timeline with another count needs its own line.
template struct CurveKeys<1>;
template struct CurveKeys<2>;
template struct CurveKeys<4>;

void BoneRotateTimeline::Apply(Skeleton& skeleton, float time, float alpha) const {
    if (frames.keys.empty()) return;
    float value[1];
    frames.Sample(time, value);
    Bone& b = skeleton.Bones()[bone];
    float diff = b.Data().rotation + value[0] - b.rotation;
    // Blend the short way round so that a mix never spins the bone.
    diff -= 360.0f * std::round(diff / 360.0f);
    b.rotation += diff * alpha;
}

void BoneTranslateTimeline::Apply(Skeleton& skeleton, float time, float alpha) const {
    if (frames.keys.empty()) return;
    float value[2];
    frames.Sample(time, value);
    Bone& b = skeleton.Bones()[bone];
    b.x = Blend(b.x, b.Data().x + value[0], alpha);
    b.y = Blend(b.y, b.Data().y + value[1], alpha);
}

void BoneScaleTimeline::Apply(Skeleton& skeleton, float time, float alpha) const {
    if (frames.keys.empty()) return;
    float value[2];
    frames.Sample(time, value);
    Bone& b = skeleton.Bones()[bone];
    // The key is a factor: setup 2 and key 1.5 aim for 3, so a current scale of 1 at alpha 0.5
    // becomes 2.
    b.scaleX = Blend(b.scaleX, b.Data().scaleX * value[0], alpha);
    b.scaleY = Blend(b.scaleY, b.Data().scaleY * value[1], alpha);
}

void SlotColorTimeline::Apply(Skeleton& skeleton, float time, float alpha) const {
    if (frames.keys.empty()) return;
    float value[4];
    frames.Sample(time, value);
    Color& c = skeleton.Slots()[slot].color;
    c = {Blend(c.r, value[0], alpha), Blend(c.g, value[1], alpha), Blend(c.b, value[2], alpha),
         Blend(c.a, value[3], alpha)};
}

void SlotAttachmentTimeline::Apply(Skeleton& skeleton, float time, float alpha) const {
    // A name cannot be mixed, so the switch is all or nothing, at alpha 0.5 and above.
    if (keys.empty() || alpha < 0.5f) return;
    Slot& s = skeleton.Slots()[slot];
    const std::string& name = keys[KeyBefore(keys, time)].attachment;
    skeleton.SetSlotAttachmentByName(s, name);
}

void DeformTimeline::Apply(Skeleton& skeleton, float time, float alpha) const {
    if (keys.empty()) return;
    Slot& s = skeleton.Slots()[slot];
    const Attachment* shown = s.GetAttachment().get();
    if (!shown || shown->Kind() != AttachmentKind::Mesh) return;
    // Offsets fit only the vertices they were keyed for. The check uses the attachment shown now,
    // so a switch made by an earlier timeline in the same pass counts.
    if (static_cast<const MeshAttachment*>(shown)->DeformSource() != mesh) return;
    const size_t i = KeyBefore(keys, time);
    const float t = Progress(keys, i, time);
    const auto& a = keys[i].offsets;
    // Entries added here start at 0, so a slot without a deform eases in from the undeformed mesh.
    // Neighbouring keys must hold equally many offsets, since both are indexed by v.
    s.deform.resize(a.size(), 0.0f);
    for (size_t v = 0; v < a.size(); ++v) {
        const float target = t > 0 ? a[v] + (keys[i + 1].offsets[v] - a[v]) * t : a[v];
        s.deform[v] = Blend(s.deform[v], target, alpha);
    }
}

void Animation::AddEvent(Event event) {
    // upper_bound puts an event after those of equal time, which keeps their insertion order.
    // Inserting can move the stored events, so pointers from CollectEvents do not survive it.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const Event& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

void Animation::Apply(Skeleton& skeleton, float time, float alpha) const {
    for (const auto& timeline : timelines_)
        timeline->Apply(skeleton, time, alpha);
}

void Animation::CollectEvents(float from, bool includeFrom, float to,
                              std::vector<const Event*>& out) const {
    for (const auto& event : events_) {
        // Leaving out `from` lets back-to-back ranges meet without repeating an event: 0 to 1 and
        // then 1 to 2 report one at time 1 once.
        const bool after = includeFrom ? event.time >= from : event.time > from;
        if (after && event.time <= to) out.push_back(&event);
    }
}

}  // namespace wg
