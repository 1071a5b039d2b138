#pragma once
// A fresh session and profile over a small word list: the start words "garden" and "planet",
// the words inside them, and whatever `extra` words a test wants in the dictionary.
#include <initializer_list>

#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/core/StaticData.h"
#include "tests/support/GameSession.h"

inline void StartSmallSession(std::initializer_list<const char*> extra = {}) {
    StaticData::ResetSession();
    StaticData::WORD_HASH = WordSet{"garden", "grand", "danger", "range", "anger", "dare",
                                    "dear",   "read",  "planet", "plane", "plant", "plan"};
    for (const char* word : extra)
        StaticData::WORD_HASH->insert(word);
    StaticData::START_WORDS() = {"garden", "planet"};
    StaticData::START_WORDS_COMBOS() = {5, 3};
    Prefs::InitEncryptedStore(wg::test::FastStoreSettings());
    PlayerData::SetupInitialDataValues();
}
