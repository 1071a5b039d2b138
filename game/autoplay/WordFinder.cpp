/*
 * Finds the words hidden in a start word by comparing letter counts.
 */
#include "game/autoplay/WordFinder.h"

#include <algorithm>
#include <array>

namespace {

using LetterCounts = std::array<int, 256>;

LetterCounts CountLetters(std::string_view word) {
    LetterCounts counts{};
    // The cast keeps bytes above 127 from becoming negative indices.
    for (char c : word)
        ++counts[static_cast<unsigned char>(c)];
    return counts;
}

// The counts are passed by value, so each word starts with all letters. From GARDEN, GAGE fails at
// its second G, where the count drops from 0 to -1.
bool Fits(std::string_view word, LetterCounts available) {
    for (char c : word) {
        if (--available[static_cast<unsigned char>(c)] < 0) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> FindWordsIn(std::string_view startWord, const WordSet& dictionary) {
    const LetterCounts available = CountLetters(startWord);
    std::vector<std::string> found;
    for (const std::string& word : dictionary) {
        if (word.size() < 3 || word.size() > startWord.size() || word == startWord) continue;
        if (Fits(word, available)) found.push_back(word);
    }
    std::sort(found.begin(), found.end());
    return found;
}
