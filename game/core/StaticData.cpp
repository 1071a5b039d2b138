#include "game/core/StaticData.h"

#include "game/round/Modes.h"

std::optional<StaticData::GAMETYPE> StaticData::GameTypeFromName(std::string_view name) {
    const ModeInfo* mode = FindModeNamed(name);
    if (!mode) return std::nullopt;
    return mode->type;
}

const char* StaticData::GameTypeName(GAMETYPE type) {
    switch (type) {
        case GAMETYPE::Normal:
            return "Normal";
        case GAMETYPE::Combos:
            return "Combos";
        case GAMETYPE::RapidFire:
            return "RapidFire";
        case GAMETYPE::DailyWord:
            return "DailyWord";
        case GAMETYPE::Practice:
            return "Practice";
    }
    return "Normal";
}

void StaticData::CreateBlockedWordsDict(const std::vector<std::string>& words) {
    blockedWords = WordSet(words.begin(), words.end());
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
