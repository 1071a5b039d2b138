/*
 * Judges one spelled word and returns the trimmed word, a verdict and a message for the player.
 * JudgeSubmission runs its tests in a fixed order and the first that applies decides, so a word
 * gets a single verdict. It changes nothing: adding an accepted word to the submitted list is left
 * to the caller.
 */
#include "game/round/Submission.h"

#include <algorithm>

std::string TrimSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    // Text of spaces alone becomes an empty word, which is judged Empty and carries no message.
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string ToUpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        // Only a to z change; other bytes, such as those of accented letters in UTF-8, stay as
        // they are.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

Submission JudgeSubmission(std::string_view spelled, std::string_view selectedWord,
                           const std::vector<std::string>& submittedWords,
                           const std::function<bool(std::string_view)>& isWord) {
    Submission result;
    result.word = TrimSpaces(spelled);
    // The comparisons below are case-sensitive; upper case is used only in the message. isWord is
    // asked only about words of 3 or more bytes that differ from the start word.
    const std::string& word = result.word;
    if (word.empty()) {
        result.verdict = SubmissionVerdict::Empty;
    } else if (word == selectedWord) {
        result.verdict = SubmissionVerdict::MatchesStartWord;
        result.message = "Cannot Match Start Word!";
    } else if (word.size() <= 2) {
        result.verdict = SubmissionVerdict::TooShort;
        result.message = "Must Be 3+ Letters Long!";
    } else if (!isWord(word)) {
        result.verdict = SubmissionVerdict::Invalid;
        result.message = std::string("\"").append(ToUpperAscii(word)).append("\" is Invalid!");
    } else if (std::find(submittedWords.begin(), submittedWords.end(), word) !=
               submittedWords.end()) {
        result.verdict = SubmissionVerdict::AlreadySubmitted;
        result.message = "Already Submitted!";
    } else {
        result.verdict = SubmissionVerdict::Accepted;
    }
    return result;
}
