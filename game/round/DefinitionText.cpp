/*
 * Turns the senses found for a word into the popup's rich text, one line per sense, and falls back
 * to a fixed sentence when there are none. Lookup fetches the senses and hands them to Body, which
 * works from its arguments alone.
 */
#include "game/round/DefinitionText.h"

#include <algorithm>

namespace {

// The popup has room for a few senses; the most common come first in the resource.
constexpr std::size_t kMaxSenses = 4;
constexpr std::size_t kMaxGlosses = 2;

}  // namespace

std::string DefinitionText::Body(std::string_view word, const std::vector<WordSense>& senses,
                                 bool available) {
    if (senses.empty()) return available ? kNoDefinition : kUnavailable;
    std::string text;
    for (std::size_t i = 0; i < std::min(senses.size(), kMaxSenses); ++i) {
        const WordSense& sense = senses[i];
        if (!text.empty()) text += "\n";
        text += "<color=#8a5cd0>" + sense.partOfSpeech + "</color>";
        // The base form is added only when it differs: "ran" with the lemma "run" shows it, "run"
        // itself does not.
        if (!sense.lemma.empty() && sense.lemma != word) {
            text += " (<uppercase>" + sense.lemma + "</uppercase>)";
        }
        text += ": ";
        for (std::size_t g = 0; g < std::min(sense.glosses.size(), kMaxGlosses); ++g) {
            if (g > 0) text += "; ";
            text += sense.glosses[g];
        }
    }
    return text;
}

std::string DefinitionText::Lookup(std::string_view word) {
    std::vector<WordSense> senses = WordDefinitions::Lookup(word);
    return Body(word, senses, WordDefinitions::IsAvailable());
}
