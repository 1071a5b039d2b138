#pragma once
// The loader's checks of its four word lists. A list that is missing, has no words where words
// are needed, is mostly not words (random bytes, another file in its place), or has fewer counts
// than start words is damaged. The loader still loads what it read, but no round is dealt from
// damaged lists: asking for one shows the player a plain notice naming the damaged resources.
#include <cstddef>
#include <string>
#include <string_view>

class WordListCheck {
public:
    static constexpr const char* kNoticeTitle = "Word Lists Damaged";

    // Records a damaged resource in StaticData::DAMAGED_WORD_LISTS and logs it (unless the
    // loader has already said why, as for a missing list).
    static void Report(std::string_view resource, std::string reason, bool log = true);

    // Whether a trimmed line can be a word: at most kMaxWordBytes of valid UTF-8 made of
    // letters (ASCII or beyond), apostrophes and hyphens.
    static constexpr std::size_t kMaxWordBytes = 64;
    static bool IsWordLike(std::string_view line);

    // Tallies a list's lines as the loader reads them and judges the list at the end.
    struct Tally {
        std::size_t words = 0;     // non-blank lines (a blank one counts neither way)
        std::size_t notWords = 0;  // non-blank lines that are not word-like
        void Add(std::string_view trimmedLine);
    };
    // Damaged when more than one line in twenty is not a word, or, with `needsWords`, when it
    // has no words at all.
    static void Judge(std::string_view resource, const Tally& tally, bool needsWords);

    // The notice, naming every damaged resource.
    static std::string NoticeText();
    // When the lists are damaged, shows the notice (through the menu manager) and returns
    // true: the caller then does not open a round.
    static bool RefuseRound();
};
