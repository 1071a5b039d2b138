#pragma once
// The level select's "Today's Puzzle" button: asks the server for the day's puzzle each time the
// level select opens, shows its number and a tick once it is entered, and starts its round
// (for the score, or as practice once entered or as a guest). With no server to reach it says
// "Today's Puzzle needs a connection" and offers Practice with a random word instead.
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Label.h"
#include "game/core/StaticData.h"

class Popup;

class PuzzleButton : public wg::Component {
public:
    static constexpr const char* kOfflineTitle = "Today's Puzzle needs a connection";
    static constexpr const char* kOfflineBody =
        "Play Practice with a random word instead? Today's Puzzle will be here when the game "
        "can reach its server.";

    wg::Ref<wg::ui::Label> title;
    wg::Ref<wg::GameObject> tick;
    // Wired by the scene: start a round of `mode` in the game scene, and put a yes-or-no
    // question (the menu manager's popup).
    std::function<void(StaticData::GAMETYPE mode)> startRound;
    std::function<Popup*(std::string_view title, std::string_view body)> ask;

    void OnClick();
    // The button's text for the state of Today's Puzzle now.
    static std::string TitleText();

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    wg::Sequence OfferPractice();
};
