// Writes the "Text/definitions" resource: for every dictionary word, the WordNet 3.0 glosses of
// the word and of its base forms, in the block layout of game/round/DefinitionsFormat.h.
// Usage: definitions --wordnet DIR --words FILE --out FILE
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/round/DefinitionsFormat.h"
#include "tools/definitions/WordNet.h"

namespace {

using namespace definitions;

// Two senses of each lemma and part of speech, three sections a word: enough to tell a player
// what a word means while keeping the resource small.
constexpr std::size_t GLOSSES_PER_LEMMA = 2;
constexpr std::size_t SECTIONS_PER_WORD = 3;

// A section whose lemma is another dictionary word carries no glosses: the reader takes them
// from that word's own entry, so "cats" costs a few bytes beside "cat".
std::string EntryLine(const std::string& word, const std::vector<Sense>& senses,
                      const std::set<std::string>& dictionary) {
    std::string line = word;
    for (std::size_t i = 0; i < senses.size() && i < SECTIONS_PER_WORD; ++i) {
        line += SECTION_MARK;
        line += senses[i].partOfSpeech;
        line += senses[i].lemma;
        if (senses[i].lemma != word && dictionary.count(senses[i].lemma)) continue;
        for (const std::string& gloss : senses[i].glosses) {
            line += UNIT_MARK;
            line += gloss;
        }
    }
    return line + '\n';
}

void PutU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

struct Block {
    std::string firstWord, raw, packed;
};

bool Pack(Block& block) {
    uLongf size = compressBound(block.raw.size());
    block.packed.resize(size);
    if (compress2(reinterpret_cast<Bytef*>(block.packed.data()), &size,
                  reinterpret_cast<const Bytef*>(block.raw.data()), block.raw.size(),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return false;
    }
    block.packed.resize(size);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string wordnetDir, wordsPath, outPath;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--wordnet")
            wordnetDir = argv[i + 1];
        else if (flag == "--words")
            wordsPath = argv[i + 1];
        else if (flag == "--out")
            outPath = argv[i + 1];
    }
    if (wordnetDir.empty() || wordsPath.empty() || outPath.empty()) {
        std::cerr << "usage: definitions --wordnet DIR --words FILE --out FILE\n";
        return 2;
    }
    WordNet wordnet;
    if (!wordnet.Load(wordnetDir)) return 1;
    std::ifstream words(wordsPath);
    if (!words) {
        std::cerr << "definitions: cannot read " << wordsPath << "\n";
        return 1;
    }

    // Only words with senses of their own may stand as a reference target.
    std::vector<std::pair<std::string, std::vector<Sense>>> entries;
    std::set<std::string> selfDefined;
    std::string word;
    while (std::getline(words, word)) {
        if (word.empty()) continue;
        std::vector<Sense> senses = wordnet.Lookup(word, GLOSSES_PER_LEMMA);
        if (senses.empty()) continue;
        if (senses.front().lemma == word) selfDefined.insert(word);
        entries.emplace_back(word, std::move(senses));
    }
    std::vector<Block> blocks;
    std::size_t defined = 0, rawSize = 0;
    for (const auto& [entryWord, senses] : entries) {
        if (defined % ENTRIES_PER_BLOCK == 0) blocks.push_back({entryWord, {}, {}});
        blocks.back().raw += EntryLine(entryWord, senses, selfDefined);
        ++defined;
    }
    for (const Block& block : blocks)
        rawSize += block.raw.size();

    std::string index;
    std::size_t headerSize = MAGIC.size() + 4;
    for (const Block& block : blocks)
        headerSize += 14 + block.firstWord.size();
    std::size_t offset = headerSize;
    for (Block& block : blocks) {
        if (!Pack(block)) {
            std::cerr << "definitions: compression failed\n";
            return 1;
        }
        PutU32(index, static_cast<uint32_t>(offset));
        PutU32(index, static_cast<uint32_t>(block.packed.size()));
        PutU32(index, static_cast<uint32_t>(block.raw.size()));
        index += static_cast<char>(block.firstWord.size() & 0xff);
        index += static_cast<char>(block.firstWord.size() >> 8);
        index += block.firstWord;
        offset += block.packed.size();
    }

    std::string file(MAGIC);
    PutU32(file, static_cast<uint32_t>(blocks.size()));
    file += index;
    for (const Block& block : blocks)
        file += block.packed;

    // Written beside the target and renamed, so an interrupted build never leaves half a file.
    std::string temporary = outPath + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
        if (!out) {
            std::cerr << "definitions: cannot write " << temporary << "\n";
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), outPath.c_str()) != 0) {
        std::cerr << "definitions: cannot rename to " << outPath << "\n";
        return 1;
    }
    std::cout << "definitions: " << defined << " of the words defined, " << blocks.size()
              << " blocks, " << rawSize << " bytes of text packed into " << file.size() << "\n";
    return 0;
}
