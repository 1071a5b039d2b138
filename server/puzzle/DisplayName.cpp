/*
 * Makes default names from player ids and judges the names players choose. Judge tidies a name and
 * checks its characters and length before comparing it with the refused words. Both the refused
 * words and the names pass through ReadAsLetters, so that they are compared in the same reduced
 * spelling.
 */
#include "server/puzzle/DisplayName.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace wg::server {
namespace {

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The name's letters as they read: lower case, look-alike digits as letters (with
// `one` for the digit 1), every other character a separator (a space).
std::string ReadAsLetters(std::string_view name, char one) {
    // Each character yields exactly one, so "B0b_7" becomes "bob t". The digits 2 and 6 have no
    // look-alike here and turn into spaces.
    std::string letters;
    for (char c : name) {
        switch (c) {
            case '0':
                c = 'o';
                break;
            case '1':
                c = one;
                break;
            case '3':
                c = 'e';
                break;
            case '4':
                c = 'a';
                break;
            case '5':
                c = 's';
                break;
            case '7':
                c = 't';
                break;
            case '8':
                c = 'b';
                break;
            case '9':
                c = 'g';
                break;
            default:
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
                if (!(c >= 'a' && c <= 'z')) c = ' ';
        }
        letters += c;
    }
    return letters;
}

std::vector<std::string> Words(std::string_view letters) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < letters.size()) {
        const size_t start = letters.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        // The last word has no space after it; find then returns npos, which min cuts to the end
        // of the text.
        const size_t end = std::min(letters.find(' ', start), letters.size());
        words.emplace_back(letters.substr(start, end - start));
        at = end;
    }
    return words;
}

}  // namespace

// Characters that are not hex digits count as 0, and a shorter id simply gives fewer digits. For
// example, "0001e240" is 123456, which modulo 10,000 gives "Player 3456"; an empty id gives
// "Player 0000".
std::string DefaultDisplayName(std::string_view playerId) {
    unsigned long long number = 0;
    for (char c : playerId.substr(0, 8)) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : 0;
        number = number * 16 + static_cast<unsigned>(digit);
    }
    char text[16];
    std::snprintf(text, sizeof text, "Player %04llu", number % 10000);
    return text;
}

DisplayNameRules::DisplayNameRules(std::vector<std::string> refusedWords) {
    for (auto& word : refusedWords) {
        std::string letters = ReadAsLetters(word, 'i');
        // Taking the spaces out stores an entry such as "b-a d" as "bad", and also removes a
        // carriage return left at a line's end.
        letters.erase(std::remove(letters.begin(), letters.end(), ' '), letters.end());
        // An empty entry would equal the joined letters of a name like "---" and so refuse it.
        if (!letters.empty()) refused_.push_back(std::move(letters));
    }
}

std::optional<DisplayNameRules> DisplayNameRules::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::vector<std::string> words;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with('#')) words.push_back(line);
    }
    return DisplayNameRules(std::move(words));
}

DisplayNameRules::Verdict DisplayNameRules::Judge(std::string_view name) const {
    Verdict verdict;
    // Checked on the raw name, before any trimming, so a tab is refused rather than treated as a
    // space. The unsigned type keeps bytes from 0x80 up from comparing as negative; they fail the
    // allowed-character check below instead.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) {
            verdict.problem = "a name may not hold control characters";
            return verdict;
        }
    }
    // Drops leading spaces and keeps one of each inner run, so at most one trailing space is left
    // to remove: "  Ann   Lee " becomes "Ann Lee".
    for (char c : name) {
        if (c == ' ') {
            if (!verdict.name.empty() && verdict.name.back() != ' ') verdict.name += c;
        } else {
            verdict.name += c;
        }
    }
    if (!verdict.name.empty() && verdict.name.back() == ' ') verdict.name.pop_back();
    const bool allowed = std::all_of(verdict.name.begin(), verdict.name.end(), [](char c) {
        return IsAsciiLetterOrDigit(c) || c == ' ' || kMarks.find(c) != std::string_view::npos;
    });
    // The character check comes first, so by the time the length is measured each byte is one
    // ASCII character. A name of spaces alone is empty here and fails on length. verdict.name
    // stays filled in on these refusals, so callers must look at problem.
    if (!allowed) {
        verdict.problem = "a name may hold only letters A to Z, digits, spaces and - _ . '";
    } else if (verdict.name.size() < kMinLength || verdict.name.size() > kMaxLength) {
        verdict.problem = "a name is " + std::to_string(kMinLength) + " to " +
                          std::to_string(kMaxLength) + " characters long";
    } else if (HoldsRefusedWord(verdict.name)) {
        verdict.problem = "that name is not allowed";
    }
    return verdict;
}

bool DisplayNameRules::HoldsRefusedWord(std::string_view name) const {
    // A 1 may stand for either letter, so the name is read once each way: "he11o" gives "heiio",
    // then "hello".
    for (char one : {'i', 'l'}) {
        const std::string letters = ReadAsLetters(name, one);
        const std::vector<std::string> words = Words(letters);
        std::string joined;
        for (const auto& word : words)
            joined += word;
        // With "bad" refused, "Bad Boy" matches as a word and "b.a.d" as the joined letters, while
        // "Badger" passes because three letters are too few for the search inside. With "darn"
        // refused, "xDarnx" is caught by that search.
        for (const std::string& refused : refused_) {
            if (std::find(words.begin(), words.end(), refused) != words.end()) return true;
            if (joined == refused) return true;
            if (refused.size() >= 4 && joined.find(refused) != std::string::npos) return true;
        }
    }
    return false;
}

}  // namespace wg::server
