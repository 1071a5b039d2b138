#pragma once
// Whether the player asked for reduced motion. The game sets it from its own setting; the engine's
// moving parts read it: looping animations (a character's idle, a looping animator state) stand
// still, animator states that play once jump to their end, and particle bursts are not emitted.
// What plays once as feedback to the player's own action (a character's cheer) still plays.
namespace wg::Motion {

bool Reduced();
void SetReduced(bool reduced);

}  // namespace wg::Motion
