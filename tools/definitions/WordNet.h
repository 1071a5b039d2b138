#pragma once
// Reads WordNet 3.0's database files (Debian's wordnet-base): the index and data files of the
// four parts of speech and their exception lists, and finds a word's base forms the way
// WordNet's own morphology does (exception lists first, then the suffix rules).
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace definitions {

struct Sense {
    char partOfSpeech;  // n, v, a, r
    std::string lemma;
    std::vector<std::string> glosses;  // most frequent sense first
};

class WordNet {
public:
    // False with a message on stderr when a file is missing or unreadable.
    bool Load(const std::string& dir);
    // The senses of `word`: its own entries first, then those of its base forms
    // ("cats" → cat), at most `maxGlossesPerLemma` glosses for each part of speech and lemma.
    std::vector<Sense> Lookup(const std::string& word, std::size_t maxGlossesPerLemma) const;

private:
    struct PartOfSpeech {
        char letter;
        std::unordered_map<std::string, std::vector<long>> index;  // lemma → synset offsets
        std::unordered_map<std::string, std::vector<std::string>> exceptions;
        std::string data;  // the whole data file; offsets are byte positions in it
    };
    std::vector<std::string> BaseForms(const PartOfSpeech& pos, const std::string& word) const;
    std::string Gloss(const PartOfSpeech& pos, long offset) const;

    std::vector<PartOfSpeech> parts_;
};

}  // namespace definitions
