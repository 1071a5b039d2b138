#include "game/round/RoundReplay.h"

#include <array>
#include <limits>

#include "game/core/StaticData.h"
#include "game/round/Submission.h"

namespace {

// Whether every letter of `word` is one of `startWord`'s, each used at most as often as it
// stands there: what the tiles allow.
bool MadeFromLetters(std::string_view word, std::string_view startWord) {
    std::array<int, 256> left{};
    for (char c : startWord)
        ++left[static_cast<unsigned char>(c)];
    for (char c : word) {
        if (--left[static_cast<unsigned char>(c)] < 0) return false;
    }
    return true;
}

ReplayVerdict FromSubmission(SubmissionVerdict verdict) {
    switch (verdict) {
        case SubmissionVerdict::MatchesStartWord:
            return ReplayVerdict::MatchesStartWord;
        case SubmissionVerdict::Empty:
        case SubmissionVerdict::TooShort:
            return ReplayVerdict::TooShort;
        case SubmissionVerdict::Invalid:
            return ReplayVerdict::NotAWord;
        case SubmissionVerdict::AlreadySubmitted:
            return ReplayVerdict::Repeated;
        case SubmissionVerdict::Accepted:
            break;
    }
    return ReplayVerdict::Scored;
}

// The combo of Combos between words. The live scorer takes each frame's time off the window
// and drops a level when it runs out, giving the next level half a window; here the same
// happens at the exact instants, so the two agree but for a frame's worth at a boundary.
struct ComboClock {
    int32_t numCombos = 1;
    double comboTime = StaticData::COMBO_DECAY;

    void Advance(double seconds) {
        comboTime -= seconds;
        while (comboTime < 0 && numCombos >= 2) {
            numCombos -= 1;
            comboTime += StaticData::COMBO_DECAY * 0.5;
        }
    }
    void OnAccepted() {
        comboTime = StaticData::COMBO_DECAY;
        numCombos += 1;
    }
};

}  // namespace

const char* ReplayVerdictName(ReplayVerdict verdict) {
    switch (verdict) {
        case ReplayVerdict::Scored:
            return "scored";
        case ReplayVerdict::NotFromLetters:
            return "not_from_letters";
        case ReplayVerdict::MatchesStartWord:
            return "start_word";
        case ReplayVerdict::TooShort:
            return "too_short";
        case ReplayVerdict::NotAWord:
            return "not_a_word";
        case ReplayVerdict::Repeated:
            return "repeated";
        case ReplayVerdict::AfterTheClock:
            return "after_the_clock";
    }
    return "scored";
}

RoundReplay ReplayRound(std::string_view startWord, const ScoreRules::ModeSettings& mode,
                        const std::vector<PlayedWord>& played,
                        const std::function<bool(std::string_view)>& isWord) {
    RoundReplay replay;
    std::vector<std::string> accepted;
    ComboClock combo;
    double clockEnd = mode.gameDuration;
    double previous = 0;
    int64_t total = 0;
    for (const PlayedWord& entry : played) {
        ReplayedWord& result = replay.words.emplace_back(ReplayedWord{entry.word});
        if (mode.hasCombos) combo.Advance(entry.seconds - previous);
        previous = entry.seconds;
        if (mode.hasClock && entry.seconds > clockEnd + kReplayClockSlackSeconds) {
            result.verdict = ReplayVerdict::AfterTheClock;
            continue;
        }
        if (!MadeFromLetters(entry.word, startWord)) {
            result.verdict = ReplayVerdict::NotFromLetters;
            continue;
        }
        const Submission judged = JudgeSubmission(entry.word, startWord, accepted, isWord);
        result.verdict = FromSubmission(judged.verdict);
        if (result.verdict != ReplayVerdict::Scored) continue;
        result.points = ScoreRules::WordScore(judged.word, combo.numCombos, mode.scoreMultiplier);
        total += result.points;
        accepted.push_back(judged.word);
        if (mode.hasCombos) combo.OnAccepted();
        if (mode.addsTimePerWord) clockEnd += StaticData::TIMER_ADD;
    }
    replay.total = total > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                               : static_cast<int32_t>(total);
    return replay;
}
