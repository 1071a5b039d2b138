#pragma once
// The words a start word really holds: every dictionary word of three or more letters spelled
// from its letters (each used at most as often as it occurs), the start word itself excepted.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/StaticData.h"

// Sorted, so that a seeded bot plays the same words on every machine.
std::vector<std::string> FindWordsIn(std::string_view startWord, const WordSet& dictionary);
