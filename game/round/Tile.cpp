/*
 * Turns each change of a tile's state into a change of its look and then shows the whole look
 * through the bound view. The two Init overloads decide the tile's role, a lettered start tile or
 * a blank end slot, and the other methods move it between filled, disabled and blank.
 */
#include "game/round/Tile.h"

#include "game/presentation/SoundController.h"

void Tile::OnCreate() {
    look.backgroundSprite = "tile_standard";
    look.scaleOnEventEnabled = true;
    Show();
}

std::string Tile::LetterLabel(char16_t c) const {
    // Letters are the basic Latin of the word lists; anything wider shows as a blank.
    return uc + (c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string(" "));
}

void Tile::Init(int32_t i, const std::string& word) {
    // The cast through unsigned char keeps a byte above 0x7F from sign-extending; at() throws when
    // i is past the word's end.
    letter = static_cast<char16_t>(static_cast<unsigned char>(word.at(static_cast<size_t>(i))));
    look.label = LetterLabel(letter);
    look.contentsScale = 1;
    isStartTile = true;
    index = i;
    pairingIndex = kNoPairing;
    Show();
}

void Tile::Init(int32_t i) {
    look.backgroundAlpha = 0;
    look.label = LetterLabel(kBlank);
    look.interactable = false;
    look.contentsScale = 1;
    isStartTile = false;
    index = i;
    letter = kBlank;
    pairingIndex = kNoPairing;
    Show();
}

void Tile::OnClickTile() {
    if (SoundController* sound = wg::Current<SoundController>::Get()) sound->PlayTileClick();
    look.contentsScale = 1;
    Show();
    if (onTap) onTap(*this);
}

void Tile::ChangeLetterTo(char16_t c) {
    look.backgroundAlpha = 1;
    look.label = LetterLabel(c);
    look.interactable = true;
    letter = c;
    Show();
}

void Tile::DisableStartTile() {
    look.backgroundSprite = "tile_disabled";
    look.interactable = false;
    look.scaleOnEventEnabled = false;
    Show();
}

void Tile::EnableStartTile() {
    look.backgroundSprite = "tile_standard";
    look.interactable = true;
    look.scaleOnEventEnabled = true;
    Show();
}

void Tile::ResetToBlank() {
    look.backgroundAlpha = 0;
    look.label.clear();
    look.interactable = false;
    letter = kBlank;
    pairingIndex = kNoPairing;
    look.scaleOnEventEnabled = true;
    Show();
}

// Letter, label and pairing stay as they are. Init for a start tile sets neither sprite, alpha nor
// interactable, so a reused tile depends on this reset.
void Tile::ResetTile() {
    look.backgroundSprite = "tile_standard";
    look.backgroundAlpha = 1;
    look.interactable = true;
    look.buttonEnabled = true;
    look.scaleOnEventEnabled = true;
    Show();
}
