#include "game/round/SubWords.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/TextReading.h"

namespace {

// The board accepts words of three letters or more.
constexpr std::size_t SHORTEST_WORD = 3;

// Words made of the same letters get the same key: "listen" and "silent" both become "eilnst".
std::string SortedLetters(std::string_view word) {
    std::string key(word);
    std::sort(key.begin(), key.end());
    return key;
}

// The letters of `word` sorted, five bits a letter, 1 to 26, so that keys of different lengths
// differ too; none when the word is longer than 12 letters or holds anything but a to z. Counts
// the letters rather than sorting them, as this runs for every word of the dictionary.
std::optional<uint64_t> PackedKey(std::string_view word) {
    if (word.size() > 12) return std::nullopt;
    std::array<uint8_t, 26> counts{};
    uint32_t present = 0;
    for (char c : word) {
        if (c < 'a' || c > 'z') return std::nullopt;
        ++counts[c - 'a'];
        present |= 1u << (c - 'a');
    }
    uint64_t key = 0;
    for (; present != 0; present &= present - 1) {
        const int letter = std::countr_zero(present);
        for (uint8_t n = counts[letter]; n > 0; --n)
            key = key << 5 | uint64_t(letter + 1);
    }
    return key;
}

// Sorts by key in six passes of eleven bits (the keys have at most 60), counting every pass's
// digits in one read first: for the dictionary's tens of thousands of words this is several
// times quicker than comparison sorting.
template <class Entry>
void SortByKey(std::vector<Entry>& entries) {
    constexpr int kBits = 11, kPasses = 6;
    constexpr std::size_t kBuckets = std::size_t{1} << kBits;
    std::vector<std::array<uint32_t, kBuckets>> counts(kPasses);
    for (const Entry& e : entries)
        for (int pass = 0; pass < kPasses; ++pass)
            ++counts[pass][(e.key >> (pass * kBits)) & (kBuckets - 1)];
    std::vector<Entry> scratch(entries.size());
    for (int pass = 0; pass < kPasses; ++pass) {
        std::array<uint32_t, kBuckets>& starts = counts[pass];
        // A digit every key shares moves nothing.
        if (std::find(starts.begin(), starts.end(), entries.size()) != starts.end()) continue;
        uint32_t sum = 0;
        for (uint32_t& c : starts)
            sum += std::exchange(c, sum);
        for (const Entry& e : entries)
            scratch[starts[(e.key >> (pass * kBits)) & (kBuckets - 1)]++] = e;
        entries.swap(scratch);
    }
}

// Longest first, then A to Z: the words worth most to learn lead.
void LongestFirst(std::vector<std::string>& words) {
    std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
}

}  // namespace

WordList::WordList(const WordSet& dictionary) {
    // Nine bytes a word on average in the game's lists: one allocation for the letters, as a rule.
    Reserve(dictionary.size(), dictionary.size() * 9);
    for (const std::string& word : dictionary)
        Add(word);
}

void WordList::Reserve(std::size_t words, std::size_t letters) {
    ends_.reserve(words);
    letters_.reserve(letters);
}

void WordList::Add(std::string_view word) {
    letters_.append(word);
    ends_.push_back(static_cast<uint32_t>(letters_.size()));
}

SubWordIndex::SubWordIndex(const WordSet& dictionary) : SubWordIndex(WordList(dictionary)) {}

SubWordIndex::SubWordIndex(const WordList& words) {
    struct Packed {
        uint64_t key;
        uint32_t word;
    };
    std::vector<Packed> packed;
    packed.reserve(words.Count());
    for (uint32_t i = 0; i < words.Count(); ++i) {
        if (const auto key = PackedKey(words[i])) {
            packed.push_back({*key, i});
        } else {
            unpacked_[SortedLetters(words[i])].push_back(
                static_cast<uint32_t>(unpackedWords_.Count()));
            unpackedWords_.Add(words[i]);
        }
    }
    SortByKey(packed);
    // The words again in key order, so that a group's words lie side by side.
    keys_.reserve(packed.size());
    words_.Reserve(packed.size(), words.LetterCount());
    for (const Packed& p : packed) {
        keys_.push_back(p.key);
        words_.Add(words[p.word]);
    }
}

void SubWordIndex::AddGroup(const std::string& key, std::vector<std::string>& out) const {
    if (const auto packed = PackedKey(key)) {
        const auto [first, last] = std::equal_range(keys_.begin(), keys_.end(), *packed);
        for (auto it = first; it != last; ++it)
            out.emplace_back(words_[static_cast<std::size_t>(it - keys_.begin())]);
    } else if (auto group = unpacked_.find(key); group != unpacked_.end()) {
        for (uint32_t i : group->second)
            out.emplace_back(unpackedWords_[i]);
    }
}

std::vector<std::string> SubWordIndex::WordsInside(std::string_view letters,
                                                   std::size_t minLength) const {
    std::string sorted = SortedLetters(letters);
    // Distinct letters with their counts; a sub-multiset takes 0..count of each.
    std::vector<std::pair<char, int>> runs;
    for (char c : sorted) {
        if (!runs.empty() && runs.back().first == c) {
            ++runs.back().second;
        } else {
            runs.emplace_back(c, 1);
        }
    }
    std::vector<std::string> found;
    std::vector<int> take(runs.size(), 0);
    std::string key;
    while (true) {
        key.clear();
        for (std::size_t i = 0; i < runs.size(); ++i)
            key.append(take[i], runs[i].first);
        if (key.size() >= minLength) AddGroup(key, found);
        // Next combination of counts, like an odometer with a different base per digit.
        std::size_t digit = 0;
        while (digit < runs.size() && take[digit] == runs[digit].second)
            take[digit++] = 0;
        if (digit == runs.size()) break;
        ++take[digit];
    }
    return found;
}

const WordSet& CommonTier() {
    static const WordSet tier = [] {
        auto text = wg::Resources::LoadText("Text/commonWords");
        if (!text) wg::Log::Error("Word list \"Text/commonWords\" is missing");
        WordSet words;
        for (std::string_view line : TextReading::SplitToLines(text)) {
            std::string_view word = TextReading::Trim(line);
            if (!word.empty()) words.emplace(word);
        }
        return words;
    }();
    return tier;
}

MissedWords FindMissedWords(const SubWordIndex& index, const WordSet& commonTier,
                            std::string_view startWord, const std::vector<std::string>& found) {
    WordSet foundSet(found.begin(), found.end());
    MissedWords missed;
    for (std::string& word : index.WordsInside(startWord, SHORTEST_WORD)) {
        if (word == startWord || foundSet.count(word)) continue;
        (commonTier.count(word) ? missed.common : missed.rarer).push_back(std::move(word));
    }
    // WordsInside gives no fixed order, so both lists are sorted here before they are shown or
    // compared.
    LongestFirst(missed.common);
    LongestFirst(missed.rarer);
    return missed;
}
