// The board's side of a hint: the letter the row wants next, from the words of the start word
// not found yet, and that letter moved into the row as a tap would move it.
#include "engine/core/Log.h"
#include "game/round/RoundMissedWords.h"
#include "game/round/RoundPulse.h"
#include "game/round/TileController.h"

namespace {

Tile* FreeStartTileWith(const std::vector<wg::Ref<Tile>>& tiles, char16_t letter) {
    for (const wg::Ref<Tile>& tile : tiles) {
        if (tile && tile->Letter() == letter && !tile->ShowsDisabled()) return tile.Get();
    }
    return nullptr;
}

}  // namespace

std::optional<HintStep> TileController::NextHintStep() const {
    if (!HasBoard()) return std::nullopt;
    MissedWords unfound = RoundMissedWords::For(selectedWord, submittedWords);
    std::vector<std::string> words = std::move(unfound.common);
    words.insert(words.end(), std::make_move_iterator(unfound.rarer.begin()),
                 std::make_move_iterator(unfound.rarer.end()));
    std::string row;
    for (const wg::Ref<Tile>& slot : endTiles) {
        const char16_t c = slot ? slot->Letter() : Tile::kBlank;
        row += c < 0x80 ? static_cast<char>(c) : ' ';
    }
    return NextHint(row, std::move(words));
}

bool TileController::ApplyHint(const HintStep& step) {
    if (!HasBoard() || step.letter == 0) return false;
    const auto letter = static_cast<char16_t>(static_cast<unsigned char>(step.letter));
    bool held = false;  // some start tile carries the letter, placed or not
    for (const wg::Ref<Tile>& tile : startTiles)
        held = held || (tile && tile->Letter() == letter);
    if (!held || (!step.clearRowFirst && !FreeStartTileWith(startTiles, letter))) {
        wg::Log::Warning(std::string("Hint: no start tile is free with the letter ") + step.letter);
        return false;
    }
    if (step.clearRowFirst) ResetAllTiles();
    const int32_t slot = GetFirstEmptyIndex();
    Tile* source = FreeStartTileWith(startTiles, letter);
    if (slot == kNoEmptyIndex || !source) return false;
    source->OnClickTile();
    StartSequence(ScaleUpDown(&endTiles[static_cast<size_t>(slot)]->GetGameObject()));
    return true;
}
