#pragma once
// The desktop keyboard on the board: a letter moves the leftmost free start tile with that
// letter, Backspace sends the last placed letter back, Enter submits, Escape clears the row
// and the space bar shuffles the start tiles. Keys act through the same handlers as taps and
// buttons, so they sound the same. While Tab has put the keyboard focus on a button, Enter and
// Space press that button instead (wg::ui::KeyboardFocus); letters always spell. A word that
// Enter submitted and the board rejected stays in the row to be read or mended (Backspace),
// but the next letter typed into the row as it was left starts a new word: a typist looks at
// the keys, not at the row.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TileController;

class BoardKeyboard : public wg::Component {
public:
    wg::Ref<TileController> board;
    // The submit, clear and shuffle buttons' actions.
    std::function<void()> submit;
    std::function<void()> clear;
    std::function<void()> shuffle;
    // True while keys must not reach the board (a menu is open, for instance).
    std::function<bool()> blocked;

    // Handles one key; false when it did nothing.
    bool TypeLetter(char letter);
    bool Backspace();

protected:
    void OnFrame() override;

private:
    std::string Row() const;
    void Submit();

    std::string rejectedRow_;  // the row as Enter's rejection left it; empty when none
};
