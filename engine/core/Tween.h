#pragma once
// A value animated over a span of game time, for the fades, pulses and flights that owners write
// as named sequences:
//
//   Sequence Popup::FadeIn() {
//       auto fade = Tween(0.18f, [group = cg](float t) {
//           if (!group) return false;                 // gone: the tween ends at once
//           group->alpha = Smoothstep(0, 1, t);
//           return true;
//       }, TweenEnd::InLastFrame);
//       co_await fade;                                // named first: see the capture hazard
//       if (cg) cg->alpha = 1;                        // the exact end, in the same frame
//   }
//
// apply(t) runs once a frame, starting in the frame the tween starts, with t = elapsed seconds
// of its clock / duration (1 from the start when duration ≤ 0; past 1 on a long last frame, so
// clamp where that matters); the frame whose t reaches 1 applies it too. The end rule says when
// the owner goes on after that frame. Write the tween into a
// named variable before awaiting it when apply captures anything with a destructor (docs/
// architecture.md, the g++ capture hazard).
#include <functional>

#include "engine/core/Sequence.h"

namespace wg {

enum class TweenEnd {
    // The owner goes on in the frame whose t reached 1.
    InLastFrame,
    // The owner goes on one frame later: the last value stays on screen for a frame first.
    FrameAfterLast,
};

enum class TweenClock {
    // Scaled game seconds from the moment the tween starts: a stopped game clock holds it.
    Game,
    // Real seconds from the start of the frame the tween starts in, so that its first step
    // already counts that frame's time: for what keeps pace with the wall clock whatever the
    // time scale, such as the loading screen's last fill.
    Real,
};

Sequence Tween(double duration, std::function<bool(float t)> apply, TweenEnd end,
               TweenClock clock = TweenClock::Game);

}  // namespace wg
