#pragma once
// How the changes two devices made to one profile key since they last agreed with the cloud
// are combined into one value (ProfileMerge). Each key's rule is written beside the key's
// definition (PlayerData's key table, Records' keys).

enum class MergeRule {
    Counter,     // only grows: base + the local change + the cloud change
    Balance,     // coins: as a counter (earnings and spending both count), never below 0
    Owned,       // an unlock flag: owned when either side owns it
    SkinSlots,   // the unlocked-skin list: the union, its slots and count derived from it
    Choice,      // the side that changed it; the local one when both did
    ModeRecord,  // a mode's records: each field by its own rule (counters, bests, recent scores)
    DayStreak,   // the days-played run: the greater
    CloudOnly,   // the server's own bookkeeping: never the player's change, never merged
    Unnamed,     // no rule: the cloud's value unless only the local side changed it
};
