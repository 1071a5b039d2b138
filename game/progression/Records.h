#pragma once
// The player's records: per mode the games played, the best score, the best word (by its
// score), the longest word, the words found in all and the last scores; and the run of days on
// which the player played. They live in the encrypted profile under the profile's prefix, so
// they follow the player like the coins do, and are kept as short texts without quotation
// marks so that a round trip through the cloud store (which strips them) leaves them intact.
// A record that does not read back (a damaged or wrong-typed value) is reset with one log line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "game/core/MergeRule.h"

struct ModeRecord {
    static constexpr std::size_t RECENT_SCORES = 30;

    int32_t games = 0;
    int32_t bestScore = 0;
    std::string bestWord;
    int32_t bestWordScore = 0;
    std::string longestWord;
    int32_t totalWords = 0;
    std::vector<int32_t> recentScores;  // oldest first, at most RECENT_SCORES
    // When each recent score was made (UTC milliseconds), so that two devices' new scores can
    // be put in one order; 0 for scores stored before the times were kept.
    std::vector<int64_t> recentTimes;

    double AverageWords() const { return games > 0 ? double(totalWords) / games : 0.0; }
    bool operator==(const ModeRecord&) const = default;
};

struct DayStreak {
    int32_t current = 0;
    int32_t best = 0;
    std::string lastDay;  // "2026-12-24", the player's local date
    bool operator==(const DayStreak&) const = default;
};

// A word of a finished round and what it scored.
struct ScoredWord {
    std::string word;
    int32_t score = 0;
};

class Records {
public:
    // `mode` is the mode's name ("Normal", "RapidFire").
    static ModeRecord ForMode(std::string_view mode);
    static DayStreak Streak();

    // Adds a finished round to its mode's record and counts the day it was played on.
    static void RecordRound(std::string_view mode, int32_t score,
                            const std::vector<ScoredWord>& words, const wg::DateTime& localNow);

    // The stored text forms, exposed for tests.
    static std::string Encode(const ModeRecord& record);
    static bool Decode(std::string_view text, ModeRecord& record);
    static std::string Encode(const DayStreak& streak);
    static bool Decode(std::string_view text, DayStreak& streak);

    // A mode's record: merged field by field (MergeRule::ModeRecord).
    static constexpr const char* MODE_KEY_PREFIX = "Records";
    static std::string ModeKey(std::string_view mode) {
        return MODE_KEY_PREFIX + std::string(mode);
    }
    static constexpr MergeRule MODE_RULE = MergeRule::ModeRecord;
    static constexpr const char* STREAK_KEY = "DaysPlayed";
    static constexpr MergeRule STREAK_RULE = MergeRule::DayStreak;

    Records() = delete;
};
