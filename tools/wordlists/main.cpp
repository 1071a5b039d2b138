// Builds the four word-list resources of the game from Debian's SCOWL lists
// and the curated lists in data/:
//   endWords       the dictionary submissions are checked against
//   blockedWords   words never dealt as a start word
//   startWords     the words a round deals
//   combinations   per start word, how many other dictionary words it holds
//   commonWords    the dictionary words a player would know (the common tier)
// Usage: wordlists --scowl DIR --data DIR --out DIR
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/wordlists/WordListRules.h"

namespace {

using namespace wordlists;

// SCOWL's size levels up to 70, "large": the words most dictionaries have.
constexpr int DICTIONARY_SIZES[] = {10, 20, 35, 40, 50, 55, 60, 70};
// Start words come from the common words only, SCOWL's "small" (35) and below.
constexpr int COMMON_MAX_SIZE = 35;

struct Options {
    std::string scowlDir = "/usr/share/dict/scowl";
    std::string dataDir;
    std::string outDir;
};

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool ReadList(const std::string& path, std::vector<std::string>& lines) {
    std::string text;
    if (!ReadFile(path, text)) {
        std::cerr << "wordlists: cannot read " << path << "\n";
        return false;
    }
    std::vector<std::string> parsed = ParseListFile(text);
    lines.insert(lines.end(), parsed.begin(), parsed.end());
    return true;
}

// SCOWL keeps proper nouns, abbreviations and contractions in their own
// files, so only the "-words" files are read; their possessives ("act's")
// fall to the a-z rule.
bool ReadScowl(const std::string& dir, int maxSize, std::vector<std::string>& words) {
    for (int size : DICTIONARY_SIZES) {
        if (size > maxSize) {
            break;
        }
        for (const char* spelling : {"english", "american"}) {
            std::string path = dir + "/" + spelling + "-words." + std::to_string(size);
            if (!ReadList(path, words)) {
                return false;
            }
        }
    }
    return true;
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) {
        out << line << '\n';
    }
    out.close();
    if (!out) {
        std::cerr << "wordlists: cannot write " << path << "\n";
        return false;
    }
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--scowl") {
            options.scowlDir = argv[i + 1];
        } else if (flag == "--data") {
            options.dataDir = argv[i + 1];
        } else if (flag == "--out") {
            options.outDir = argv[i + 1];
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && !options.dataDir.empty() && !options.outDir.empty();
}

std::vector<std::string> PlainWords(const std::vector<std::string>& lines) {
    std::vector<std::string> words;
    for (const std::string& line : lines) {
        if (IsPlainWord(line, 1, std::string::npos)) {
            words.push_back(line);
        } else {
            std::cerr << "wordlists: curated entry \"" << line << "\" is not a-z, left out\n";
        }
    }
    return words;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: wordlists [--scowl DIR] --data DIR --out DIR\n";
        return 2;
    }

    std::vector<std::string> sourceWords, commonWords, offensiveLines, mildLines;
    if (!ReadScowl(options.scowlDir, DICTIONARY_SIZES[std::size(DICTIONARY_SIZES) - 1],
                   sourceWords) ||
        !ReadScowl(options.scowlDir, COMMON_MAX_SIZE, commonWords) ||
        !ReadList(options.dataDir + "/offensive.txt", offensiveLines) ||
        !ReadList(options.dataDir + "/mild.txt", mildLines)) {
        return 1;
    }

    std::vector<std::string> offensive = PlainWords(offensiveLines);
    std::vector<std::string> blockedList = PlainWords(mildLines);
    blockedList.insert(blockedList.end(), offensive.begin(), offensive.end());
    std::sort(blockedList.begin(), blockedList.end());
    blockedList.erase(std::unique(blockedList.begin(), blockedList.end()), blockedList.end());

    std::vector<std::string> dictionary =
        BuildDictionary(sourceWords, WordSet(offensive.begin(), offensive.end()));
    std::vector<StartWord> startWords = SelectStartWords(
        commonWords, dictionary, WordSet(blockedList.begin(), blockedList.end()), StartWordRules{});

    std::vector<std::string> startLines, comboLines;
    for (const StartWord& start : startWords) {
        startLines.push_back(start.word);
        comboLines.push_back(std::to_string(start.combinations));
    }
    const std::string& out = options.outDir;
    if (!WriteLines(out + "/endWords.txt", dictionary) ||
        !WriteLines(out + "/blockedWords.txt", blockedList) ||
        !WriteLines(out + "/startWords.txt", startLines) ||
        !WriteLines(out + "/combinations.txt", comboLines) ||
        !WriteLines(out + "/commonWords.txt", SelectCommonWords(commonWords, dictionary))) {
        return 1;
    }
    std::cout << "wordlists: " << dictionary.size() << " dictionary words, " << blockedList.size()
              << " blocked words, " << startWords.size() << " start words\n";
    return 0;
}
