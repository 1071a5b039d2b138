#pragma once
// The game's modes, once: what each is called, how long its round runs and how it scores, and
// what the level select's carousel says about it. Everything that lists, names or describes
// a mode reads this table.
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "game/core/StaticData.h"

namespace ScoreRules {

// How a mode's round runs and scores; the round's rules read these from the table below.
struct ModeSettings {
    float gameDuration = 75;
    float scoreMultiplier = 1;
    bool addsTimePerWord = false;  // each accepted word adds StaticData::TIMER_ADD seconds
    bool hasCombos = false;        // the decaying combo counter runs
    bool hasClock = true;          // false: the round runs until the player ends it
};

struct RewardFactors {
    float coin = 1;
    float experience = 1;
};

}  // namespace ScoreRules

struct ModeInfo {
    StaticData::GAMETYPE type;
    const char* name;         // the member name: options, button values ("RapidFire")
    const char* title;        // what players read ("Rapid Fire")
    const char* description;  // the carousel's text; empty for a mode it does not show
    ScoreRules::ModeSettings settings;
    ScoreRules::RewardFactors rewards;
    // A round for its own sake: no coins, experience or records, and it does not bring the next
    // advert nearer. Its score is shown all the same.
    bool practice = false;
};

// In the carousel's order; the modes with a description are the carousel's. Daily Word and
// Practice have buttons of their own on the level select.
inline constexpr ModeInfo kModes[] = {
    {StaticData::GAMETYPE::Normal,
     "Normal",
     "Normal",
     "Face-off against the clock and find as many unique words as you can! Rare letters and "
     "long words are worth more points!",
     {75, 1, false, false},
     {5, 3}},
    {StaticData::GAMETYPE::Combos,
     "Combos",
     "Combos",
     "Submitted words increase the combo counter by one. Maximize your score before the combos "
     "expire!",
     {45, 1, false, true},
     {2, 1.25f}},
    {StaticData::GAMETYPE::RapidFire,
     "RapidFire",
     "Rapid Fire",
     "Words not only increase your score but increase time as well. Be aware that the starting "
     "time limit is greatly shortened!",
     {18, 1.5f, true, false},
     {2.5f, 1.5f}},
    {StaticData::GAMETYPE::DailyWord, "DailyWord", "Daily Word", "", {90, 1, false, false}, {5, 3}},
    {StaticData::GAMETYPE::Practice,
     "Practice",
     "Practice",
     "",
     {0, 1, false, false, false},
     {0, 0},
     true},
};

// Each mode's value is its round's length in seconds, 0 for the untimed one (the profile and the
// options rely on it).
constexpr bool DurationsMatchTheirValues() {
    for (const ModeInfo& mode : kModes) {
        if (mode.settings.gameDuration != static_cast<float>(static_cast<int32_t>(mode.type)))
            return false;
    }
    return true;
}
static_assert(DurationsMatchTheirValues());

// The carousel's modes: the leading entries with a description.
constexpr std::span<const ModeInfo> CarouselModes() {
    size_t n = 0;
    while (n < std::size(kModes) && kModes[n].description[0] != '\0')
        ++n;
    return {kModes, n};
}

// The modes whose rounds are kept in the records, in table order.
constexpr std::size_t kRecordedModeCount = [] {
    std::size_t n = 0;
    for (const ModeInfo& mode : kModes)
        n += mode.practice ? 0 : 1;
    return n;
}();
constexpr std::array<const ModeInfo*, kRecordedModeCount> RecordedModes() {
    std::array<const ModeInfo*, kRecordedModeCount> modes{};
    std::size_t n = 0;
    for (const ModeInfo& mode : kModes) {
        if (!mode.practice) modes[n++] = &mode;
    }
    return modes;
}

constexpr const ModeInfo* FindMode(StaticData::GAMETYPE type) {
    for (const ModeInfo& mode : kModes) {
        if (mode.type == type) return &mode;
    }
    return nullptr;
}

constexpr const ModeInfo* FindModeNamed(std::string_view name) {
    for (const ModeInfo& mode : kModes) {
        if (mode.name == name) return &mode;
    }
    return nullptr;
}

// Whether rounds of `type` are practice (see ModeInfo::practice).
constexpr bool IsPractice(StaticData::GAMETYPE type) {
    const ModeInfo* mode = FindMode(type);
    return mode && mode->practice;
}
