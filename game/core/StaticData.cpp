/*
 * Looks up a mode by its name in the mode list, and rebuilds or clears the word collections and
 * flags the scenes share.
 */
#include "game/core/StaticData.h"

#include "game/core/Modes.h"

std::optional<StaticData::GAMETYPE> StaticData::GameTypeFromName(std::string_view name) {
    const ModeInfo* mode = FindModeNamed(name);
    if (!mode) return std::nullopt;
    return mode->type;
}

void StaticData::CreateBlockedWordsDict(const std::vector<std::string>& words) {
    blockedWords = WordSet(words.begin(), words.end());
    // Set for an empty list too: no blocked words still counts as read.
    blockedWordsEstablished = true;
}

void StaticData::ResetSession() {
    WORD_HASH.reset();
    startWords.clear();
    startWordsCombos.clear();
    blockedWords.clear();
    blockedWordsEstablished = false;
    GAMETYPE_SELECTED = GAMETYPE::Normal;
    IS_PAUSED = false;
    IS_HASH_SETUP = false;
    DAMAGED_WORD_LISTS.clear();
    IS_LISTS_DONE = false;
}
