#pragma once
// What the board does with a spelled word: the tests in their order and the message each
// rejection floats. Pure, so the rules can be checked without a scene.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class SubmissionVerdict {
    Empty,             // every slot blank: only the small click
    MatchesStartWord,  // rejected
    TooShort,          // rejected
    Invalid,           // rejected: not in the dictionary
    AlreadySubmitted,  // a valid word found before: click, message, tiles reset
    Accepted,
};

struct Submission {
    SubmissionVerdict verdict = SubmissionVerdict::Empty;
    std::string word;     // the spelled letters with outer spaces trimmed
    std::string message;  // floated for every verdict but Empty and Accepted

    // A rejection plays the fail sound, disappoints the player and leaves the letters in place.
    bool IsRejection() const {
        return verdict == SubmissionVerdict::MatchesStartWord ||
               verdict == SubmissionVerdict::TooShort || verdict == SubmissionVerdict::Invalid;
    }
};

// Spaces trimmed from both ends; interior spaces (gaps left in the row) stay.
std::string TrimSpaces(std::string_view text);
// ASCII upper case, as the messages show words.
std::string ToUpperAscii(std::string_view text);

// Judges the letters of the end row (a blank slot is a space) against the round's start word
// and the words accepted so far; `isWord` is the dictionary test.
Submission JudgeSubmission(std::string_view spelled, std::string_view selectedWord,
                           const std::vector<std::string>& submittedWords,
                           const std::function<bool(std::string_view)>& isWord);
