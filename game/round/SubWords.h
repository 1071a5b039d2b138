#pragma once
// The dictionary grouped by letters, for finding every word a start word holds without trying
// arrangements: a word's key is its letters sorted, and the words inside a start word are the
// groups of its sub-multisets (at most 2^8 of them for the board's eight letters).
//
// Made in one pass and one sort: a key of up to 12 letters a to z packs into 64 bits, and the
// index is the words themselves plus one sorted array of (key, word) pairs; the rare word that
// does not pack (longer, or other bytes) is grouped by its sorted letters as a string.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/core/StaticData.h"

class SubWordIndex {
public:
    explicit SubWordIndex(const WordSet& dictionary);
    // From words the index may keep (a copy of the dictionary taken for a worker thread).
    explicit SubWordIndex(std::vector<std::string> words);

    // Every dictionary word of at least `minLength` letters spelled from `letters`, each letter
    // used at most as often as it occurs there; in no particular order.
    std::vector<std::string> WordsInside(std::string_view letters, std::size_t minLength) const;

    std::size_t WordCount() const { return words_.size(); }

private:
    struct Packed {
        uint64_t key;
        uint32_t word;
        bool operator<(const Packed& o) const { return key < o.key; }
    };
    // Appends the words whose sorted letters are `key`.
    void AddGroup(const std::string& key, std::vector<std::string>& out) const;

    std::vector<std::string> words_;
    std::vector<Packed> packed_;  // sorted by key
    std::unordered_map<std::string, std::vector<uint32_t>> unpacked_;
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
