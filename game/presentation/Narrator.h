#pragma once
// The spoken mode: while the player has it on (PlayerSettings::SpokenMode), the game says what
// a player who cannot see the screen needs to play by keyboard: the control the focus lands on
// (its name and state), the text of whatever comes to the front (a popup, a menu, an advert),
// the start word's letters when a round is dealt and the row as it is built, the time left at
// 30, 10 and 5 seconds, and the end panel's figures; the found and missed words are read as Tab
// moves along the list. Accepted words and rejections are announced by the round as they happen.
//
// Each new utterance cuts off the last (the engine's speech), so the player always hears the
// latest state. Lives on the surviving scene-flow object; it watches once a frame, and does
// nothing at all while the mode is off.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wg::ui {
class KeyLayer;
}

class Narrator : public wg::Component {
public:
    // Says `text` when the spoken mode is on.
    static void Announce(const std::string& text);

    // The letters of `word` one by one, for the ear: "G, A, R".
    static std::string Spelled(const std::string& word);

protected:
    void OnFrame() override;

private:
    void WatchFocus();
    void WatchFront();
    void WatchRound();

    bool on_ = false;
    std::uint64_t settingsRevision_ = ~std::uint64_t{0};
    wg::Ref<wg::Component> focused_;
    wg::Ref<wg::ui::KeyLayer> front_;
    std::string startWord_;
    std::string row_;
    int nextWarning_ = 0;  // the index of the next time-left warning due this round
    bool endSaid_ = false;
};
