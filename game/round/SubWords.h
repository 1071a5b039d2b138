#pragma once
// The dictionary grouped by letters, for finding every word a start word holds without trying
// arrangements: a word's key is its letters sorted, and the words inside a start word are the
// groups of its sub-multisets (at most 2^8 of them for the board's eight letters).
//
// The index holds the words once, as one block of letters in the order of their keys (a key of
// up to 12 letters a to z packs into 64 bits), beside the sorted keys: a group of sub-words is
// one equal range of keys, and its words lie side by side. The rare word that does not pack
// (longer, or other bytes) is grouped by its sorted letters as a string.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/core/StaticData.h"

// Words copied into one block of letters: what a worker thread indexes while the dictionary it
// came from may change. Made in one pass over the dictionary.
class WordList {
public:
    WordList() = default;
    explicit WordList(const WordSet& dictionary);

    void Reserve(std::size_t words, std::size_t letters);
    void Add(std::string_view word);
    std::size_t Count() const { return ends_.size(); }
    std::size_t LetterCount() const { return letters_.size(); }
    std::string_view operator[](std::size_t i) const {
        const uint32_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(letters_).substr(begin, ends_[i] - begin);
    }

private:
    std::string letters_;
    std::vector<uint32_t> ends_;  // where each word's letters end
};

class SubWordIndex {
public:
    explicit SubWordIndex(const WordSet& dictionary);
    explicit SubWordIndex(const WordList& words);

    // Every dictionary word of at least `minLength` letters spelled from `letters`, each letter
    // used at most as often as it occurs there; in no particular order.
    std::vector<std::string> WordsInside(std::string_view letters, std::size_t minLength) const;

    std::size_t WordCount() const { return keys_.size() + unpackedWords_.Count(); }

private:
    // Appends the words whose sorted letters are `key`.
    void AddGroup(const std::string& key, std::vector<std::string>& out) const;

    std::vector<uint64_t> keys_;  // sorted; word i of words_ has key i
    WordList words_;
    WordList unpackedWords_;
    std::unordered_map<std::string, std::vector<uint32_t>> unpacked_;  // into unpackedWords_
};

// The valid words of a round's start word that the player did not find, split into the words a
// player would know (the common tier) and the rarer rest, each longest first, then A to Z.
struct MissedWords {
    std::vector<std::string> common;
    std::vector<std::string> rarer;
    std::size_t Count() const { return common.size() + rarer.size(); }
};

// The words a player would know, read from "Text/commonWords" the first time they are asked
// for; empty, with one error line, when the resource is missing.
const WordSet& CommonTier();

// `found` holds the words the player submitted; the start word itself never counts as missed
// (it cannot be submitted).
MissedWords FindMissedWords(const SubWordIndex& index, const WordSet& commonTier,
                            std::string_view startWord, const std::vector<std::string>& found);
