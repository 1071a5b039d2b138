#include "game/round/WordChecker.h"

#include <algorithm>

bool WordChecker::CheckWordValid(std::string_view word) {
    const std::optional<WordSet>& dictionary = StaticData::WORD_HASH;
    return dictionary && dictionary->find(word) != dictionary->end();
}

int32_t WordChecker::GetCombinations(std::string_view word) {
    wordHash.clear();
    std::vector<char> letters(word.begin(), word.end());
    if (word.size() >= 3) {
        for (int k = 3; k <= static_cast<int>(word.size()); ++k) {
            RecursiveCombos(letters, std::string(), k);
        }
    }
    int32_t count = -1;
    for (const std::string& arrangement : wordHash) {
        if (CheckWordValid(arrangement)) {
            ++count;
        }
    }
    return count;
}

void WordChecker::RecursiveCombos(const std::vector<char>& letters, const std::string& prefix,
                                  int k) {
    if (k == 0) {
        wordHash.insert(prefix);
        return;
    }
    for (char letter : letters) {
        // Removing the first occurrence of the value, not the position, leaves the same
        // multiset of letters: equal letters are interchangeable and none is used more often
        // than the word has it.
        std::vector<char> rest = letters;
        rest.erase(std::find(rest.begin(), rest.end(), letter));
        RecursiveCombos(rest, prefix + letter, k - 1);
    }
}
