#pragma once
// The desktop keyboard on the board: a letter moves the leftmost free start tile with that
// letter, Backspace sends the last placed letter back, Enter submits and Escape clears the
// row. Keys act through the same handlers as taps and buttons, so they sound the same.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TileController;

class BoardKeyboard : public wg::Component {
public:
    wg::Ref<TileController> board;
    // The submit and clear buttons' actions.
    std::function<void()> submit;
    std::function<void()> clear;
    // True while keys must not reach the board (a menu is open, for instance).
    std::function<bool()> blocked;

    // Handles one key; false when it did nothing.
    bool TypeLetter(char letter);
    bool Backspace();

protected:
    void OnFrame() override;
};
