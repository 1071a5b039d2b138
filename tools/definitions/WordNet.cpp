/*
 * Reads WordNet's database files into memory and finds definitions for a word and for the base
 * forms it may be inflected from. Load has to succeed before Lookup is useful. Lookup then goes
 * through the parts of speech one by one: the index maps a lemma to byte offsets, and Gloss cuts
 * the definition out of the data text at such an offset. BaseForms proposes lemmas from the
 * exception list or the suffix rules and keeps those found in the index.
 */
#include "tools/definitions/WordNet.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

namespace definitions {
namespace {

struct Suffix {
    const char* ending;
    const char* replacement;
};

// WordNet's detachment rules, tried in this order for each part of speech.
const std::vector<Suffix>& SuffixRules(char pos) {
    // Several rules can fit one word and the index decides between them: "boxes" yields "boxe" by
    // the first rule and "box" by the third.
    static const std::vector<Suffix> noun = {{"s", ""},      {"ses", "s"},   {"xes", "x"},
                                             {"zes", "z"},   {"ches", "ch"}, {"shes", "sh"},
                                             {"men", "man"}, {"ies", "y"}};
    // The same ending appears twice because the lost e cannot be seen: "baked" gives "bake" and
    // "bak", "jumped" gives "jumpe" and "jump".
    static const std::vector<Suffix> verb = {{"s", ""},   {"ies", "y"}, {"es", "e"},  {"es", ""},
                                             {"ed", "e"}, {"ed", ""},   {"ing", "e"}, {"ing", ""}};
    static const std::vector<Suffix> adjective = {
        {"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};
    // Used for adverbs, which have no suffix rules and rely on the exception list.
    static const std::vector<Suffix> none;
    switch (pos) {
        case 'n':
            return noun;
        case 'v':
            return verb;
        case 'a':
            return adjective;
        default:
            return none;
    }
}

// Opened in binary so that positions in the string equal byte offsets in the file, which Gloss
// depends on.
bool ReadWhole(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "definitions: cannot read " << path << "\n";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// index.<pos>: "lemma pos synset_cnt p_cnt [ptr...] sense_cnt tagsense_cnt offset..." after a
// licence header whose lines start with a space.
void ParseIndex(const std::string& text, std::unordered_map<std::string, std::vector<long>>& out) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == ' ') continue;
        std::istringstream fields(line);
        std::string lemma, pos;
        int synsets = 0, pointers = 0;
        fields >> lemma >> pos >> synsets >> pointers;
        std::string skip;
        // The number of pointer symbols varies by lemma, so they must be skipped by count to reach
        // the offsets. In "pup n 2 1 @ 2 1 00001111 00002222" one symbol and two counts are passed
        // over, leaving offsets 1111 and 2222.
        for (int i = 0; i < pointers; ++i)
            fields >> skip;
        fields >> skip >> skip;  // sense_cnt, tagsense_cnt
        std::vector<long> offsets;
        long offset = 0;
        for (int i = 0; i < synsets && fields >> offset; ++i)
            offsets.push_back(offset);
        // A lemma without offsets is not stored, so being in the index means having at least one
        // entry to look up.
        if (!offsets.empty()) out[lemma] = std::move(offsets);
    }
}

void ParseExceptions(const std::string& text,
                     std::unordered_map<std::string, std::vector<std::string>>& out) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string inflected, base;
        fields >> inflected;
        // A line may name several bases for one form, and they are kept in file order.
        while (fields >> base)
            out[inflected].push_back(base);
    }
}

std::string Trim(std::string text) {
    // Takes unsigned char because std::isspace is undefined for negative values, which bytes
    // outside ASCII can be.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // base() turns the reverse iterator into the position just after the last non-space. Text of
    // spaces alone is already empty by now.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

}  // namespace

// Stops at the first file that cannot be read and returns false. The order of the list matters, as
// Lookup reports senses in it. Each call appends to parts_, so loading twice would repeat the
// senses.
bool WordNet::Load(const std::string& dir) {
    const std::pair<char, const char*> files[] = {
        {'n', "noun"}, {'v', "verb"}, {'a', "adj"}, {'r', "adv"}};
    for (auto [letter, name] : files) {
        PartOfSpeech pos{letter, {}, {}, {}};
        std::string index, exceptions;
        if (!ReadWhole(dir + "/index." + name, index) ||
            !ReadWhole(dir + "/data." + name, pos.data) ||
            !ReadWhole(dir + "/" + name + ".exc", exceptions)) {
            return false;
        }
        ParseIndex(index, pos.index);
        ParseExceptions(exceptions, pos.exceptions);
        parts_.push_back(std::move(pos));
    }
    return true;
}

std::vector<std::string> WordNet::BaseForms(const PartOfSpeech& pos,
                                            const std::string& word) const {
    std::vector<std::string> bases;
    auto add = [&](const std::string& base) {
        // Rejects the word itself, stems that are not lemmas of this part of speech, and repeats,
        // since two rules can lead to the same base.
        if (base != word && pos.index.count(base) &&
            std::find(bases.begin(), bases.end(), base) == bases.end()) {
            bases.push_back(base);
        }
    };
    if (auto found = pos.exceptions.find(word); found != pos.exceptions.end()) {
        for (const std::string& base : found->second)
            add(base);
        return bases;  // an irregular form takes no suffix rule
    }
    for (const Suffix& rule : SuffixRules(pos.letter)) {
        std::string ending = rule.ending;
        // The word must be longer than the ending, so that the stem is never empty.
        if (word.size() > ending.size() && word.ends_with(ending)) {
            add(word.substr(0, word.size() - ending.size()) + rule.replacement);
        }
    }
    return bases;
}

// data.<pos> line at `offset`: "... | gloss; \"example\"; \"example\"".
std::string WordNet::Gloss(const PartOfSpeech& pos, long offset) const {
    // Also guards the view below, which is formed from the raw pointer without a check of its own.
    if (offset < 0 || static_cast<std::size_t>(offset) >= pos.data.size()) return {};
    std::size_t end = pos.data.find('\n', offset);
    // A view into the loaded text, so the line is not copied; only the final gloss becomes a
    // string.
    std::string_view line(pos.data.data() + offset,
                          (end == std::string::npos ? pos.data.size() : end) - offset);
    std::size_t bar = line.find(" | ");
    if (bar == std::string_view::npos) return {};
    std::string_view gloss = line.substr(bar + 3);
    // Cuts at the first quoted example: a small dog; "the pup slept" becomes a small dog. A
    // semicolon without a quote after it belongs to the definition and stays.
    if (std::size_t example = gloss.find("; \""); example != std::string_view::npos) {
        gloss = gloss.substr(0, example);
    }
    if (!gloss.empty() && gloss.front() == '"') return {};  // examples only, no definition
    return Trim(std::string(gloss));
}

std::vector<Sense> WordNet::Lookup(const std::string& word, std::size_t maxGlossesPerLemma) const {
    // Kept apart so that senses of the word itself, from every part of speech, come before those
    // of its base forms. For "runs", a noun entry "runs" would precede the verb "run".
    std::vector<Sense> own, inflected;
    auto senseOf = [&](const PartOfSpeech& pos, const std::string& lemma) {
        Sense sense{pos.letter, lemma, {}};
        // at() cannot throw here, because both callers pass lemmas already found in this index.
        for (long offset : pos.index.at(lemma)) {
            // Counts glosses kept, not offsets tried, so an empty gloss does not use up the limit.
            // A limit of 0 yields no senses at all.
            if (sense.glosses.size() == maxGlossesPerLemma) break;
            std::string gloss = Gloss(pos, offset);
            if (!gloss.empty()) sense.glosses.push_back(std::move(gloss));
        }
        return sense;
    };
    for (const PartOfSpeech& pos : parts_) {
        if (pos.index.count(word)) {
            Sense sense = senseOf(pos, word);
            if (!sense.glosses.empty()) own.push_back(std::move(sense));
        }
        for (const std::string& base : BaseForms(pos, word)) {
            Sense sense = senseOf(pos, base);
            if (!sense.glosses.empty()) inflected.push_back(std::move(sense));
        }
    }
    own.insert(own.end(), inflected.begin(), inflected.end());
    return own;
}

}  // namespace definitions
