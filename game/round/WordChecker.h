#pragma once
// Whether a submitted string is a word, and how many words a start word holds. Main thread
// only: the combination count uses shared scratch state, so two counts may not interleave.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/StaticData.h"

class WordChecker {
public:
    // True exactly when `word` is in StaticData::WORD_HASH, compared character by character:
    // no trimming, no case folding, no length check (the board does those). False while the
    // dictionary has not been loaded.
    static bool CheckWordValid(std::string_view word);

    // The number of distinct strings of three or more letters spelled from `word`'s letters
    // (each letter position used at most once) that are dictionary words, minus one for the
    // start word itself. Enumerates every arrangement, so it grows factorially with the word's
    // length: the round reads precomputed counts instead and never calls it.
    static int32_t GetCombinations(std::string_view word);

    WordChecker() = delete;

private:
    static void RecursiveCombos(const std::vector<char>& letters, const std::string& prefix, int k);

    // The arrangements of the latest count; cleared when the next count begins.
    static inline WordSet wordHash;
};
