#include "game/core/StaticData.h"

std::optional<StaticData::GAMETYPE> StaticData::GameTypeFromName(std::string_view name) {
    if (name == "Normal") return GAMETYPE::Normal;
    if (name == "Combos") return GAMETYPE::Combos;
    if (name == "RapidFire") return GAMETYPE::RapidFire;
    if (name == "DailyWord") return GAMETYPE::DailyWord;
    return std::nullopt;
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
    IS_REWARDING_PLAYER = false;
    IS_SHOWING_AD = false;
}
