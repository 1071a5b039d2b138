#include "game/round/SubWords.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/startup/MyExtensions.h"

namespace {

// The board accepts words of three letters or more.
constexpr std::size_t SHORTEST_WORD = 3;

std::string SortedLetters(std::string_view word) {
    std::string key(word);
    std::sort(key.begin(), key.end());
    return key;
}

// Five bits a letter, 1 to 26, so that keys of different lengths differ too; none when the key
// is longer than 12 letters or holds anything but a to z.
std::optional<uint64_t> PackedKey(std::string_view sortedLetters) {
    if (sortedLetters.size() > 12) return std::nullopt;
    uint64_t key = 0;
    for (char c : sortedLetters) {
        if (c < 'a' || c > 'z') return std::nullopt;
        key = key << 5 | uint64_t(c - 'a' + 1);
    }
    return key;
}

// Longest first, then A to Z: the words worth most to learn lead.
void LongestFirst(std::vector<std::string>& words) {
    std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
}

}  // namespace

SubWordIndex::SubWordIndex(const WordSet& dictionary)
    : SubWordIndex(std::vector<std::string>(dictionary.begin(), dictionary.end())) {}

SubWordIndex::SubWordIndex(std::vector<std::string> words) : words_(std::move(words)) {
    packed_.reserve(words_.size());
    for (uint32_t i = 0; i < words_.size(); ++i) {
        const std::string key = SortedLetters(words_[i]);
        if (const auto packed = PackedKey(key)) {
            packed_.push_back({*packed, i});
        } else {
            unpacked_[key].push_back(i);
        }
    }
    std::sort(packed_.begin(), packed_.end());
}

void SubWordIndex::AddGroup(const std::string& key, std::vector<std::string>& out) const {
    if (const auto packed = PackedKey(key)) {
        auto [first, last] = std::equal_range(packed_.begin(), packed_.end(), Packed{*packed, 0});
        for (; first != last; ++first)
            out.push_back(words_[first->word]);
    } else if (auto group = unpacked_.find(key); group != unpacked_.end()) {
        for (uint32_t i : group->second)
            out.push_back(words_[i]);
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
    LongestFirst(missed.common);
    LongestFirst(missed.rarer);
    return missed;
}
