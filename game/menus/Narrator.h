#pragma once
// The spoken mode: while the player has it on (PlayerSettings::SpokenMode), the game says what
// a player who cannot see the screen needs to play by keyboard: the control the focus lands on
// (its name and state), the text of whatever comes to the front (a popup, a menu, an advert),
// the start word's letters when a round is dealt and the row as it is built, the time left at
// 30, 10 and 5 seconds, each accepted word with its points and each refusal's reason, and the
// end panel's figures; the found and missed words are read as Tab moves along the list.
//
// Each new utterance cuts off the last (the engine's speech), so the player always hears the
// latest state. Lives on the surviving scene-flow object; it watches once a frame, and does
// nothing at all while the mode is off.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/round/Signal.h"

namespace wg::ui {
class KeyLayer;
}

class ScoreController;

class Narrator : public wg::Component {
public:
    // The letters of `word` one by one, for the ear: "G, A, R".
    static std::string Spelled(const std::string& word);

protected:
    void OnFrame() override;

private:
    void WatchFocus();
    void WatchFront();
    void WatchRound();
    // Hears the round of this scene: its scored words and its refusals.
    void ListenToRound();

    bool on_ = false;
    std::uint64_t settingsRevision_ = ~std::uint64_t{0};
    wg::Ref<wg::Component> focused_;
    wg::Ref<wg::ui::KeyLayer> front_;
    std::string startWord_;
    std::string row_;
    int nextWarning_ = 0;  // the index of the next time-left warning due this round
    bool endSaid_ = false;
    wg::Ref<ScoreController> heard_;
    Subscription scored_;
    Subscription refused_;
};
