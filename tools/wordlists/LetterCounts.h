#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace wordlists {

// How often each of the letters a-z occurs in a word, plus a bit mask of the
// letters present. One word can be spelled from the letters of another exactly
// when its counts fit inside the other's; the mask rejects most pairs with a
// single AND before the counts are compared.
struct LetterCounts {
    std::array<std::uint8_t, 26> count{};
    std::uint32_t present = 0;
    std::size_t length = 0;
    // The word has a character outside a-z (or a letter more than 255 times).
    // Such a word is never held by another: the counts cannot describe it.
    bool foreign = false;

    static LetterCounts Of(std::string_view word) {
        LetterCounts letters;
        for (char c : word) {
            if (c < 'a' || c > 'z') {
                letters.foreign = true;
                continue;
            }
            int i = c - 'a';
            if (letters.count[i] == 255) {
                letters.foreign = true;
                continue;
            }
            ++letters.count[i];
            letters.present |= 1u << i;
        }
        letters.length = word.size();
        return letters;
    }

    // True when `other` can be spelled from these letters, each used at most
    // as often as it occurs here.
    bool Holds(const LetterCounts& other) const {
        if (other.foreign || other.length > length || (other.present & ~present) != 0) {
            return false;
        }
        for (int i = 0; i < 26; ++i) {
            if (other.count[i] > count[i]) {
                return false;
            }
        }
        return true;
    }
};

// The dictionary reduced to what the containment test needs, built once and
// reused for every start word. Keeps views of the words: the dictionary must
// outlive the index.
class ContainmentIndex {
public:
    explicit ContainmentIndex(const std::vector<std::string_view>& dictionary) {
        for (std::string_view word : dictionary) {
            if (word.size() >= 3) {
                words.push_back(word);
                letters.push_back(LetterCounts::Of(word));
            }
        }
    }

    // The number of dictionary words of three or more letters that can be
    // spelled from `start`'s letters, minus one for the start word itself:
    // the same number as enumerating every arrangement of 3 to n of its
    // letters and looking each up, found without the factorial blow-up.
    // Exact for a dictionary of a-z words, whatever the start word holds.
    int CountWordsInside(std::string_view start) const {
        LetterCounts available = LetterCounts::Of(start);
        int found = -1;
        for (const LetterCounts& entry : letters) {
            found += available.Holds(entry) ? 1 : 0;
        }
        return found;
    }

    // The dictionary words of three or more letters spelled from `start`'s
    // letters, the start word itself included when it is a dictionary word.
    std::vector<std::string_view> WordsInside(std::string_view start) const {
        LetterCounts available = LetterCounts::Of(start);
        std::vector<std::string_view> inside;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            if (available.Holds(letters[i])) {
                inside.push_back(words[i]);
            }
        }
        return inside;
    }

private:
    std::vector<std::string_view> words;
    std::vector<LetterCounts> letters;
};

}  // namespace wordlists
