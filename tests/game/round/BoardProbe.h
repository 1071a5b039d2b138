#pragma once
// Looking at the board as the round's tests do: the start tile a typed or tapped letter goes to,
// the end row as text, and what must hold between the two rows whatever was tapped.
#include <gtest/gtest.h>

#include <string>

#include "game/round/Tile.h"
#include "game/round/TileController.h"

namespace probe {

// The leftmost start tile showing `letter` that still takes taps, or none.
inline Tile* FreeTileWith(const TileController& board, char letter) {
    for (const auto& tile : board.StartTiles()) {
        if (tile && tile->Interactable() && tile->Letter() == static_cast<char16_t>(letter))
            return tile.Get();
    }
    return nullptr;
}

// The end row's letters, a space for each blank slot.
inline std::string EndRow(const TileController& board) {
    std::string row;
    for (const auto& slot : board.EndTiles())
        row += static_cast<char>(slot->Letter());
    return row;
}

// Both rows are as long; a blank slot takes no taps and pairs with nothing; a filled slot's
// start tile shows the disabled look, takes no taps and carries the slot's letter.
inline void CheckBoardInvariants(const TileController& board) {
    ASSERT_EQ(board.StartTiles().size(), board.EndTiles().size());
    for (const auto& slot : board.EndTiles()) {
        ASSERT_TRUE(slot);
        if (slot->IsBlank()) {
            ASSERT_FALSE(slot->Interactable());
            ASSERT_EQ(slot->PairingIndex(), Tile::kNoPairing);
            continue;
        }
        const int32_t pairing = slot->PairingIndex();
        ASSERT_GE(pairing, 0);
        ASSERT_LT(pairing, static_cast<int32_t>(board.StartTiles().size()));
        const Tile& start = *board.StartTiles()[static_cast<size_t>(pairing)];
        ASSERT_TRUE(start.ShowsDisabled());
        ASSERT_FALSE(start.Interactable());
        ASSERT_EQ(start.Letter(), slot->Letter());
    }
}

}  // namespace probe
