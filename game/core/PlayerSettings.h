#pragma once
// The player's own ways to play, kept in the profile so that they follow the player to every
// device through cloud save: relaxed timing and the spoken mode. Both are off by default, so
// the game's own rules hold until the player asks otherwise. A change applies at once: whoever
// acts on a setting reads it when it acts, or watches Revision() to notice a change.
#include <cstdint>
#include <string_view>

#include "game/core/MergeRule.h"

class PlayerSettings {
public:
    // Profile keys (prefixed with the profile identifier in the encrypted store); 1 is on.
    static constexpr const char* RELAXED_TIMING_KEY = "RelaxedTiming";
    static constexpr const char* SPOKEN_MODE_KEY = "SpokenMode";
    // A choice: the side that changed it wins, the local one when both did.
    static constexpr MergeRule RULE = MergeRule::Choice;
    static bool Names(std::string_view key) {
        return key == RELAXED_TIMING_KEY || key == SPOKEN_MODE_KEY;
    }

    // Relaxed timing: the round's clock stands under a menu or popup, timed rounds last
    // kRelaxedClockFactor times as long (for the same rewards per word), and a rejected word's
    // reason stays up until the player's next action.
    static constexpr float kRelaxedClockFactor = 1.5f;
    static bool RelaxedTiming();
    static void SetRelaxedTiming(bool on);

    // The spoken mode: controls, the board and the round's events are said aloud.
    static bool SpokenMode();
    static void SetSpokenMode(bool on);

    // Counts every change, and every reload of the open profile (a cloud save may have brought
    // other values).
    static std::uint64_t Revision() { return revision_; }
    static void ProfileReloaded() { ++revision_; }

private:
    static inline std::uint64_t revision_ = 0;
};
