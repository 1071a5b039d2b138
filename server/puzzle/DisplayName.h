#pragma once
// The names players show on the daily leaderboard: what a chosen name may be, and the name of a
// player who has not chosen one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wg::server {

// "Player 1234": the digits are the first eight hex digits of the player id read as a number,
// modulo 10,000, so a player keeps the same default name everywhere.
std::string DefaultDisplayName(std::string_view playerId);

class DisplayNameRules {
public:
    static constexpr size_t kMinLength = 3;
    static constexpr size_t kMaxLength = 20;
    // Besides ASCII letters, digits and single spaces.
    static constexpr std::string_view kMarks = "-_.'";

    // Words no name may hold; blank entries are skipped.
    explicit DisplayNameRules(std::vector<std::string> refusedWords);
    // Reads the list from `file` ("Text/refusedNames"): a word a line, '#' starting a comment
    // line. A missing list is no list: names are
    // then checked by the other rules alone, and the caller says so in its log.
    static std::optional<DisplayNameRules> Load(const std::filesystem::path& file);

    struct Verdict {
        std::string name;     // the name as it is kept: outer spaces trimmed, inner runs as one
        std::string problem;  // empty: the name is taken
    };
    // Refuses control characters, anything but letters, digits, spaces and kMarks, a length
    // outside kMinLength..kMaxLength, and a name holding a refused word: compared without case,
    // with digits read as the letters they stand for (0 o, 1 i or l, 3 e, 4 a, 5 s, 7 t, 8 b,
    // 9 g), as a word of its own, as the whole name with the spaces and marks between letters
    // taken out, or, for refused words of four letters or more, anywhere in that (shorter ones
    // hide inside innocent names).
    Verdict Judge(std::string_view name) const;

private:
    bool HoldsRefusedWord(std::string_view name) const;

    std::vector<std::string> refused_;
};

}  // namespace wg::server
