#pragma once
// Rounds of the daily puzzle for the server's tests: the game's own word lists, the words a
// start word holds, and an entry's body.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/round/RoundReplay.h"
#include "server/puzzle/PuzzleWords.h"

namespace wg::server::test {

inline const std::filesystem::path& WordLists() {
    static const std::filesystem::path kFolder = std::string(WG_SOURCE_DIR) + "/assets/Text";
    return kFolder;
}

inline const PuzzleWords& Words() {
    static const PuzzleWords kWords = PuzzleWords::Load(WordLists());
    return kWords;
}

// The dictionary words spelled from `start`'s letters, other than `start` itself.
inline std::vector<std::string> WordsInside(const std::string& start) {
    std::ifstream in(WordLists() / "endWords.txt");
    std::vector<std::string> inside;
    for (std::string word; std::getline(in, word);) {
        if (word == start || word.size() < 3) continue;
        std::string left = start;
        bool fits = true;
        for (char c : word) {
            auto at = left.find(c);
            if (at == std::string::npos) {
                fits = false;
                break;
            }
            left.erase(at, 1);
        }
        if (fits) inside.push_back(word);
    }
    return inside;
}

inline nlohmann::json Entry(const std::string& id, const std::vector<PlayedWord>& played) {
    nlohmann::json words = nlohmann::json::array();
    for (const auto& word : played)
        words.push_back({{"word", word.word}, {"seconds", word.seconds}});
    return {{"submissionId", id}, {"words", words}};
}

}  // namespace wg::server::test
