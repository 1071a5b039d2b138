#pragma once
// One letter tile, in the start row or as a slot of the end row. The tile keeps its state and
// the look that state calls for; the widgets that show it (background image, letter label,
// button, press-scale effect) are bound by whoever builds the tile, through `view`, so the
// board's rules run the same with or without a canvas.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"

class Tile : public wg::Component {
public:
    static constexpr int32_t kNoPairing = 100;
    static constexpr char16_t kBlank = u' ';

    // What the widgets should show.
    struct Look {
        std::string backgroundSprite = "tile_standard";
        float backgroundAlpha = 1;  // the background is white, opaque or fully transparent
        std::string label;          // "<uppercase>" + letter, or empty
        bool interactable = true;
        bool buttonEnabled = true;
        bool scaleOnEventEnabled = true;
        float contentsScale = 1;
    };

    // Shows `look` on the widgets; called after every change of state.
    std::function<void(const Look& look)> view;
    // Where the tile's taps go, set by the board that deals it (the tile knows no board).
    std::function<void(Tile& tile)> onTap;

    // Start tile i showing word[i].
    void Init(int32_t i, const std::string& word);
    // End slot i, blank.
    void Init(int32_t i);
    // The button's click handler: the click's sound and look, then onTap.
    void OnClickTile();

    void ChangeLetterTo(char16_t c);
    void DisableStartTile();
    void EnableStartTile();
    void ResetToBlank();
    void ResetTile();

    char16_t Letter() const { return letter; }
    void SetLetter(char16_t c) { letter = c; }
    int32_t PairingIndex() const { return pairingIndex; }
    void SetPairingIndex(int32_t i) { pairingIndex = i; }
    int32_t Index() const { return index; }
    bool IsStartTile() const { return isStartTile; }
    bool IsBlank() const { return letter == kBlank; }
    const Look& GetLook() const { return look; }
    // Whether a tap reaches the tile's handler now.
    bool Interactable() const { return look.interactable && look.buttonEnabled; }
    // Whether the start tile shows the disabled look (its letter sits in the end row).
    bool ShowsDisabled() const { return look.backgroundSprite == "tile_disabled"; }

protected:
    void OnCreate() override;

private:
    void Show() {
        if (view) view(look);
    }
    std::string LetterLabel(char16_t c) const;

    int32_t index = 0;
    char16_t letter = kBlank;
    int32_t pairingIndex = kNoPairing;
    std::string uc = "<uppercase>";
    bool isStartTile = false;
    Look look;
};
