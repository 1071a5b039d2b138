/*
 * Keeps each mode's record and the day streak as key=value texts in encrypted preferences.
 * RecordRound loads a record through Load and Decode, folds the round in, and stores it again
 * through Encode; the streak follows the same path but is written only when the day changes.
 * Decoding is strict and all or nothing, so whatever Encode writes must satisfy the parsers here,
 * or the next load resets the record. Numbers are therefore kept non-negative and words in
 * lowercase letters.
 */
#include "game/progression/Records.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <map>

#include "engine/core/Log.h"
#include "game/core/Prefs.h"

namespace {

// "key=value;key=value": the whole grammar of a stored record.
std::map<std::string, std::string, std::less<>> Fields(std::string_view text, bool& ok) {
    // Splits at each ';' and then at the first '='. "a=1;b=" gives a -> "1" and b -> "", and one
    // trailing ';' is accepted. Empty text, a field without '=' or one with an empty key clears
    // `ok`. When a key occurs twice, emplace keeps the first value.
    std::map<std::string, std::string, std::less<>> fields;
    ok = !text.empty();
    while (ok && !text.empty()) {
        std::size_t end = text.find(';');
        std::string_view field = text.substr(0, end);
        std::size_t equals = field.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            ok = false;
            break;
        }
        fields.emplace(field.substr(0, equals), field.substr(equals + 1));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return fields;
}

// The whole text must be a non-negative number within int32_t: "", "12x", "-1" and "3000000000"
// are all refused. `value` may have been written even on failure, so callers parse into
// temporaries.
bool ParseInt(std::string_view text, int32_t& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value >= 0;
}

// Empty text passes, which lets a new record with no best word read back. Allowing only a to z
// also keeps ';', '=' and ',' out of the stored fields.
bool IsWord(std::string_view text) {
    for (char c : text) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

template <class Map>
bool ReadInt(const Map& fields, std::string_view key, int32_t& value) {
    auto found = fields.find(key);
    return found != fields.end() && ParseInt(found->second, value);
}

template <class Map>
bool ReadWord(const Map& fields, std::string_view key, std::string& value) {
    auto found = fields.find(key);
    if (found == fields.end() || !IsWord(found->second)) return false;
    value = found->second;
    return true;
}

// Callers add in 64 bits and clamp here, so a counter at INT32_MAX stays there instead of wrapping
// to a negative number that ParseInt would refuse. Only the upper end is limited.
int32_t Saturated(int64_t value) {
    return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

std::string DayText(const wg::DateTime& time) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", time.year, time.month, time.day);
    return text;
}

// Days since the epoch of a "YYYY-MM-DD" text; false when it is not a date.
bool DayNumber(std::string_view text, long& day) {
    int year = 0;
    unsigned month = 0, dayOfMonth = 0;
    // The length check refuses short forms such as "2026-1-5", which sscanf alone would accept;
    // date.ok() below refuses days like 2026-02-30.
    if (text.size() != 10 ||
        std::sscanf(std::string(text).c_str(), "%4d-%2u-%2u", &year, &month, &dayOfMonth) != 3) {
        return false;
    }
    std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                     std::chrono::day(dayOfMonth)};
    if (!date.ok()) return false;
    // A plain day count makes neighbouring dates differ by 1 across month ends: 2026-03-01 minus
    // 2026-02-28 is 1.
    day = std::chrono::sys_days(date).time_since_epoch().count();
    return true;
}

// Reads a stored record; a value that is there but does not read back is reset, once, loudly.
template <class Record>
Record Load(const std::string& key) {
    Record record;
    if (!Prefs::HasEncryptedKey(key)) return record;
    if (!Records::Decode(Prefs::GetEncryptedString(key), record)) {
        wg::Log::Warning("Record \"" + key + "\" could not be read and starts again");
        record = Record{};
        // The fresh record is stored at once, so the next load reads it without a warning. A key
        // that does not exist yields defaults and writes nothing.
        Prefs::SetEncryptedString(key, Records::Encode(record));
    }
    return record;
}

}  // namespace

std::string Records::Encode(const ModeRecord& record) {
    std::string recent;
    for (int32_t score : record.recentScores) {
        if (!recent.empty()) recent += ',';
        recent += std::to_string(score);
    }
    // The times go in a field of their own: a reader that knows only the scores skips it.
    std::string times;
    // Runs over the scores, not the times, so both lists are written with equal length; Decode
    // refuses a `recentAt` whose count differs. A missing time is written as 0.
    for (std::size_t i = 0; i < record.recentScores.size(); ++i) {
        if (i > 0) times += ',';
        times += std::to_string(i < record.recentTimes.size() ? record.recentTimes[i] : 0);
    }
    return "games=" + std::to_string(record.games) + ";best=" + std::to_string(record.bestScore) +
           ";bestWord=" + record.bestWord +
           ";bestWordScore=" + std::to_string(record.bestWordScore) +
           ";longest=" + record.longestWord + ";words=" + std::to_string(record.totalWords) +
           ";recent=" + recent + ";recentAt=" + times;
}

bool Records::Decode(std::string_view text, ModeRecord& record) {
    bool ok = false;
    auto fields = Fields(text, ok);
    // Everything is read into a local and moved out only at the end, so a failed decode leaves the
    // caller's record untouched.
    ModeRecord read;
    if (!ok || !ReadInt(fields, "games", read.games) || !ReadInt(fields, "best", read.bestScore) ||
        !ReadWord(fields, "bestWord", read.bestWord) ||
        !ReadInt(fields, "bestWordScore", read.bestWordScore) ||
        !ReadWord(fields, "longest", read.longestWord) ||
        !ReadInt(fields, "words", read.totalWords) || !fields.count("recent")) {
        return false;
    }
    std::string_view recent = fields.find("recent")->second;
    while (!recent.empty()) {
        std::size_t comma = recent.find(',');
        int32_t score = 0;
        if (!ParseInt(recent.substr(0, comma), score) ||
            read.recentScores.size() == ModeRecord::RECENT_SCORES) {
            return false;
        }
        read.recentScores.push_back(score);
        recent = comma == std::string_view::npos ? std::string_view{} : recent.substr(comma + 1);
    }
    // Zeros stand in when there is no `recentAt` field. When there is one, it must supply exactly
    // one time per score: recent=10,20 with recentAt=5 is refused, as is a third time.
    read.recentTimes.assign(read.recentScores.size(), 0);
    if (auto at = fields.find("recentAt"); at != fields.end()) {
        std::string_view times = at->second;
        std::size_t i = 0;
        while (!times.empty()) {
            std::size_t comma = times.find(',');
            std::string_view item = times.substr(0, comma);
            int64_t time = 0;
            auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), time);
            if (error != std::errc{} || end != item.data() + item.size() ||
                i == read.recentTimes.size()) {
                return false;
            }
            read.recentTimes[i++] = time;
            times = comma == std::string_view::npos ? std::string_view{} : times.substr(comma + 1);
        }
        if (i != read.recentTimes.size()) return false;
    }
    record = std::move(read);
    return true;
}

std::string Records::Encode(const DayStreak& streak) {
    return "current=" + std::to_string(streak.current) + ";best=" + std::to_string(streak.best) +
           ";last=" + streak.lastDay;
}

bool Records::Decode(std::string_view text, DayStreak& streak) {
    bool ok = false;
    auto fields = Fields(text, ok);
    DayStreak read;
    long day = 0;
    auto last = fields.find("last");
    // An empty `last` is valid and means no day has been counted yet. Any other value must be a
    // real date; the day number itself is not needed here.
    if (!ok || !ReadInt(fields, "current", read.current) || !ReadInt(fields, "best", read.best) ||
        last == fields.end() || (!last->second.empty() && !DayNumber(last->second, day))) {
        return false;
    }
    read.lastDay = last->second;
    streak = std::move(read);
    return true;
}

ModeRecord Records::ForMode(std::string_view mode) {
    return Load<ModeRecord>(ModeKey(mode));
}

DayStreak Records::Streak() {
    return Load<DayStreak>(STREAK_KEY);
}

void Records::RecordRound(std::string_view mode, int32_t score,
                          const std::vector<ScoredWord>& words, const wg::DateTime& localNow) {
    ModeRecord record = ForMode(mode);
    record.games = Saturated(int64_t(record.games) + 1);
    record.bestScore = std::max(record.bestScore, score);
    record.totalWords = Saturated(int64_t(record.totalWords) + int64_t(words.size()));
    // Words with anything but a to z still count in totalWords but cannot become best or longest,
    // since Decode would refuse the record. Strict comparisons keep the earlier word on a tie, and
    // a word scoring 0 never becomes the best.
    for (const ScoredWord& word : words) {
        if (!IsWord(word.word)) continue;
        if (word.score > record.bestWordScore) {
            record.bestWord = word.word;
            record.bestWordScore = word.score;
        }
        if (word.word.size() > record.longestWord.size()) record.longestWord = word.word;
    }
    // A negative score is stored as 0, because one negative entry would make the whole record
    // unreadable.
    record.recentScores.push_back(std::max(score, 0));
    // Pads or trims the times to match the scores before the new one, so that the new time lands
    // at the same index as its score. Both lists then drop their oldest entry together at 31.
    record.recentTimes.resize(record.recentScores.size() - 1, 0);
    record.recentTimes.push_back(wg::Clock::UtcNow().UnixMilliseconds());
    if (record.recentScores.size() > ModeRecord::RECENT_SCORES) {
        record.recentScores.erase(record.recentScores.begin());
        record.recentTimes.erase(record.recentTimes.begin());
    }
    Prefs::SetEncryptedString(ModeKey(mode), Encode(record));

    DayStreak streak = Streak();
    std::string today = DayText(localNow);
    long todayNumber = 0, lastNumber = 0;
    // Further rounds on the same day change nothing. With lastDay 2026-02-28, a round on
    // 2026-03-01 adds 1 to the streak; one on 2026-03-02, or with no last day, starts again at 1.
    if (streak.lastDay != today && DayNumber(today, todayNumber)) {
        bool yesterday = DayNumber(streak.lastDay, lastNumber) && lastNumber == todayNumber - 1;
        streak.current = yesterday ? Saturated(int64_t(streak.current) + 1) : 1;
        streak.best = std::max(streak.best, streak.current);
        streak.lastDay = today;
        Prefs::SetEncryptedString(STREAK_KEY, Encode(streak));
    }
}
