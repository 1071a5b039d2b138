#pragma once
// What the definition popup says about a word: each sense's part of speech and glosses, the
// base form when the word is an inflection of it, or a plain sentence when nothing is known
// (one for a word the resource does not define, another when the resource cannot be read).
#include <string>
#include <string_view>
#include <vector>

#include "game/round/WordDefinitions.h"

namespace DefinitionText {

inline constexpr const char* kNoDefinition = "No definition found for this word.";
inline constexpr const char* kUnavailable = "Definitions are not available right now.";

// The popup's body for `word` from `senses`; `available` tells an undefined word from an
// unreadable resource.
std::string Body(std::string_view word, const std::vector<WordSense>& senses, bool available);

// Body() with the game's own definitions.
std::string Lookup(std::string_view word);

}  // namespace DefinitionText
