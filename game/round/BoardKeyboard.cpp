/*
 * Turns the frame's key presses into tile clicks and calls to submit, clear and shuffle, in the
 * order the input lists them; callbacks that are not set are skipped.
 */
#include "game/round/BoardKeyboard.h"

#include "engine/core/Input.h"
#include "game/core/StaticData.h"
#include "game/round/TileController.h"

bool BoardKeyboard::TypeLetter(char letter) {
    if (!board) return false;
    for (const wg::Ref<Tile>& tile : board->StartTiles()) {
        // The first interactable tile with the letter is clicked and the method returns, so one
        // key press clicks one tile even when the letter occurs twice.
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
    // A negative slot must be turned away before the cast to size_t, where it would become a huge
    // index.
    if (slot < 0 || slot >= static_cast<int32_t>(board->EndTiles().size())) return false;
    const wg::Ref<Tile>& tile = board->EndTiles()[static_cast<size_t>(slot)];
    if (!tile || !tile->Interactable()) return false;
    tile->OnClickTile();
    return true;
}

void BoardKeyboard::OnFrame() {
    // blocked is optional; when unset it holds nothing back.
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
                if (submit) submit();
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
