#pragma once
// When a stand-in network's notifications arrive: never inside the call that caused them (as
// with a real network, whose answers come later from its own machinery), but on the main thread
// at the end of a later frame, once `seconds` of real time have passed. Deliveries belong to the
// current engine; a new engine starts with none.
#include <functional>

namespace wg::services::ads {

// Runs `notify` in the LateFrame of the first frame whose real clock has reached now + seconds
// (at the earliest the frame after this one's, when seconds <= 0).
void DeliverAfter(double seconds, std::function<void()> notify);

}  // namespace wg::services::ads
