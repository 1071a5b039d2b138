/*
 * Turns key presses into the taps a player could make: letters and Backspace click tiles, the
 * other keys call the hooks wired for them. Submit remembers the row a rejected word leaves
 * behind, and the next letter typed uses it to decide whether to start a fresh word.
 */
#include "game/round/BoardKeyboard.h"

#include "engine/core/Input.h"
#include "game/core/StaticData.h"
#include "game/round/TileController.h"

std::string BoardKeyboard::Row() const {
    std::string row;
    if (!board) return row;
    // One character per slot, with a space for an empty or blank one, so the text records
    // positions as well as letters: the same two letters with a gap between them compare as a
    // different row.
    for (const wg::Ref<Tile>& tile : board->EndTiles())
        row += tile && !tile->IsBlank() ? static_cast<char>(tile->Letter()) : ' ';
    return row;
}

void BoardKeyboard::Submit() {
    if (!submit) return;
    submit();
    // An accepted word empties the row; a rejected one stays.
    const std::string row = Row();
    // Nothing but spaces means the word was accepted, and is stored as an empty string, which
    // TypeLetter takes as no rejection pending.
    rejectedRow_ = row.find_first_not_of(' ') == std::string::npos ? std::string() : row;
}

bool BoardKeyboard::TypeLetter(char letter) {
    if (!board) return false;
    if (!rejectedRow_.empty()) {
        // Only while the row is as the rejection left it: a letter after Backspace or a tap
        // carries on what the player changed.
        if (Row() == rejectedRow_) board->ResetAllTiles();
        rejectedRow_.clear();
    }
    for (const wg::Ref<Tile>& tile : board->StartTiles()) {
        // The first match wins, so of two tiles with the same letter the earlier interactable one
        // is used, and a repeated letter needs a second such tile.
        if (tile && tile->Interactable() && tile->Letter() == static_cast<char16_t>(letter)) {
            tile->OnClickTile();
            return true;
        }
    }
    return false;
}

bool BoardKeyboard::Backspace() {
    if (!board) return false;
    const int32_t slot = board->LastPlacedSlot();
    // Covers a negative slot and one past the row, either of which would index outside EndTiles()
    // below.
    if (slot < 0 || slot >= static_cast<int32_t>(board->EndTiles().size())) return false;
    const wg::Ref<Tile>& tile = board->EndTiles()[static_cast<size_t>(slot)];
    if (!tile || !tile->Interactable()) return false;
    tile->OnClickTile();
    return true;
}

void BoardKeyboard::OnFrame() {
    // Keys pressed during a pause or while blocked are dropped, not queued, as only the current
    // frame's events are read.
    if (StaticData::IS_PAUSED || !board || !board->HasBoard() || (blocked && blocked())) return;
    for (const wg::KeyEvent& key : wg::Input::Current().KeyEvents()) {
        switch (key.key) {
            case wg::Key::Letter:
                TypeLetter(key.letter);
                break;
            case wg::Key::Backspace:
                Backspace();
                break;
            case wg::Key::Enter:
                Submit();
                break;
            case wg::Key::Escape:
                if (clear) clear();
                break;
            case wg::Key::Space:
                if (shuffle) shuffle();
                break;
            default:
                break;
        }
    }
}
