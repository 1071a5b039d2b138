#pragma once
// The rules that turn the SCOWL word lists and the curated lists into the
// game's four word-list resources. Header-only, so that the tests and the
// benchmarks use the very code the tool runs.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "tools/wordlists/LetterCounts.h"

namespace wordlists {

using WordSet = std::unordered_set<std::string>;

// Dictionary words are lower-case a-z only, three to eight letters: eight is
// the number of letter slots on the board.
constexpr std::size_t MIN_WORD_LENGTH = 3;
constexpr std::size_t MAX_WORD_LENGTH = 8;

struct StartWordRules {
    std::size_t minLength = 6;
    std::size_t maxLength = MAX_WORD_LENGTH;
    // Words inside the start word (not counting the start word itself), with
    // a plural "xs" not counted when its singular "x" is also inside: a round
    // of "cat, cats, rat, rats" is really two finds, not four.
    int minDistinctWordsInside = 20;
};

inline bool IsPlainWord(std::string_view word, std::size_t minLength, std::size_t maxLength) {
    return word.size() >= minLength && word.size() <= maxLength &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The lines of a list file: trimmed of spaces, tabs and carriage returns,
// with blank lines and '#' comments dropped.
inline std::vector<std::string> ParseListFile(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        std::size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string_view::npos && line[first] != '#') {
            std::size_t last = line.find_last_not_of(" \t\r");
            lines.emplace_back(line.substr(first, last - first + 1));
        }
        start = end + 1;
    }
    return lines;
}

// A regular inflection of another dictionary word: a plural or third person
// ("planets", "boxes", "cities"), a past form ("jumped", "baked", "napped",
// "carried"), a present participle ("singing", "making", "running") or a
// comparative or superlative ("taller", "wider", "biggest", "craziest").
// Start words are base forms, so the deal is not a run of "-ed" and "-ing"
// words and never holds both halves of a plural pair. Only the stem's being a
// dictionary word is tested: "glass", "across" and "sing" are not inflections,
// while "meaning" and "evening" count as inflections of "mean" and "even".
inline bool IsInflectedForm(std::string_view word, const WordSet& dictionary) {
    auto known = [&](std::string_view stem, std::string_view ending) {
        return stem.size() >= 2 && dictionary.count(std::string(stem) + std::string(ending)) != 0;
    };
    auto stemOf = [&](std::string_view suffix) -> std::optional<std::string_view> {
        if (word.size() > suffix.size() + 1 && word.ends_with(suffix)) {
            return word.substr(0, word.size() - suffix.size());
        }
        return std::nullopt;
    };
    // "s" and "es" plurals and third persons; a stem ending in "s" takes "es"
    // ("glass" is not "glas" + "s").
    if (auto stem = stemOf("s"); stem && stem->back() != 's' && known(*stem, "")) {
        return true;
    }
    if (auto stem = stemOf("es"); stem && known(*stem, "")) {
        return true;
    }
    if (auto stem = stemOf("ies"); stem && known(*stem, "y")) {
        return true;
    }
    // The endings that may drop a final "e" ("bake" + "ed"), turn "y" into
    // "i" ("carry" + "ed") or double a final consonant ("nap" + "ed").
    for (std::string_view suffix : {"ed", "ing", "er", "est"}) {
        auto stem = stemOf(suffix);
        if (!stem) {
            continue;
        }
        std::size_t n = stem->size();
        bool doubled = n >= 3 && (*stem)[n - 1] == (*stem)[n - 2];
        if (known(*stem, "") || known(*stem, "e") ||
            (stem->back() == 'i' && suffix != "ing" && known(stem->substr(0, n - 1), "y")) ||
            (doubled && known(stem->substr(0, n - 1), ""))) {
            return true;
        }
    }
    return false;
}

// Words inside other than the start word, a plural "xs" not counted when "x"
// is inside too.
inline int CountDistinctWordsInside(std::string_view start,
                                    const std::vector<std::string_view>& inside) {
    std::unordered_set<std::string_view> found(inside.begin(), inside.end());
    int distinct = 0;
    for (std::string_view word : inside) {
        bool pairedPlural = word.back() == 's' && found.count(word.substr(0, word.size() - 1));
        if (word != start && !pairedPlural) {
            ++distinct;
        }
    }
    return distinct;
}

struct StartWord {
    std::string word;
    int combinations = 0;
};

// The dictionary: the source words that are plain words, without those left out,
// sorted and without duplicates.
inline std::vector<std::string> BuildDictionary(const std::vector<std::string>& sourceWords,
                                                const WordSet& leftOut) {
    std::vector<std::string> dictionary;
    for (const std::string& word : sourceWords) {
        if (IsPlainWord(word, MIN_WORD_LENGTH, MAX_WORD_LENGTH) && !leftOut.count(word)) {
            dictionary.push_back(word);
        }
    }
    std::sort(dictionary.begin(), dictionary.end());
    dictionary.erase(std::unique(dictionary.begin(), dictionary.end()), dictionary.end());
    return dictionary;
}

// The words a player would know: the dictionary words that the common lists hold too, sorted.
// The end of a round shows the words missed from this tier first.
inline std::vector<std::string> SelectCommonWords(const std::vector<std::string>& commonWords,
                                                  const std::vector<std::string>& dictionary) {
    WordSet common(commonWords.begin(), commonWords.end());
    std::vector<std::string> chosen;
    for (const std::string& word : dictionary) {
        if (common.count(word)) chosen.push_back(word);
    }
    return chosen;
}

// The start words, in alphabetical order, each with its combination count
// against `dictionary`: common words of the right length that are dictionary
// words, not blocked, not an inflection of another word, with enough distinct
// words inside.
inline std::vector<StartWord> SelectStartWords(const std::vector<std::string>& commonWords,
                                               const std::vector<std::string>& dictionary,
                                               const WordSet& blocked,
                                               const StartWordRules& rules) {
    WordSet known(dictionary.begin(), dictionary.end());
    // Stems are looked up among the blocked words too, so that a form of a
    // word left out of the dictionary is not dealt as a base word.
    WordSet stems = known;
    stems.insert(blocked.begin(), blocked.end());
    std::vector<std::string_view> views(dictionary.begin(), dictionary.end());
    ContainmentIndex index(views);

    std::vector<std::string> candidates;
    for (const std::string& word : commonWords) {
        if (IsPlainWord(word, rules.minLength, rules.maxLength) && known.count(word) &&
            !blocked.count(word) && !IsInflectedForm(word, stems)) {
            candidates.push_back(word);
        }
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

    std::vector<StartWord> chosen;
    for (const std::string& word : candidates) {
        int combinations = index.CountWordsInside(word);
        if (combinations < rules.minDistinctWordsInside) {
            continue;  // cannot have enough distinct words: skip the slower count
        }
        if (CountDistinctWordsInside(word, index.WordsInside(word)) >=
            rules.minDistinctWordsInside) {
            chosen.push_back({word, combinations});
        }
    }
    return chosen;
}

}  // namespace wordlists
