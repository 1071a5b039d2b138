#pragma once
// A round scored again from what was played: the words submitted, in order, each with the
// second of the round's clock it came in. The rules are the live round's own (the board's
// judgement, the scorer's points, the combo that decays between words, the clock that Rapid
// Fire extends), so the game-services server can score a round itself and a test can prove
// that both agree. Pure: the dictionary is passed in.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/round/ScoreRules.h"

struct PlayedWord {
    std::string word;
    // Seconds into the round by the round's own clock: the time that ran off it (a clock held
    // while the player answered a question is not counted), the seconds it gained included.
    double seconds = 0;
};

enum class ReplayVerdict {
    Scored,
    NotFromLetters,    // a letter the start word does not have (or not that often)
    MatchesStartWord,  // the start word itself
    TooShort,          // fewer than three letters
    NotAWord,          // not in the dictionary
    Repeated,          // found before in this round
    AfterTheClock,     // submitted once the round's clock had run out
};

// The stable name of a verdict ("not_a_word"), as the server lists refused words.
const char* ReplayVerdictName(ReplayVerdict verdict);

struct ReplayedWord {
    std::string word;
    int32_t points = 0;  // 0 unless Scored
    ReplayVerdict verdict = ReplayVerdict::Scored;
};

struct RoundReplay {
    std::vector<ReplayedWord> words;  // one per played word, in the order played
    int32_t total = 0;
};

// A word past the clock by less than this still counts: the clock is a float that the round
// steps frame by frame, and a client's reading of it may round up by a little.
constexpr double kReplayClockSlackSeconds = 0.05;

// Scores `played` on `startWord` under `mode`. The times are taken as given and in order; a
// caller that receives them from outside checks that they are finite, not negative and never
// go back.
RoundReplay ReplayRound(std::string_view startWord, const ScoreRules::ModeSettings& mode,
                        const std::vector<PlayedWord>& played,
                        const std::function<bool(std::string_view)>& isWord);
