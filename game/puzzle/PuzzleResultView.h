#pragma once
// Today's Puzzle on the end panel: a line with the server's rank and percentile of the round
// entered (or why the round was practice), and the Share button, which copies the result's
// text (ShareText.h) to the clipboard.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

class TileController;

class PuzzleResultView : public wg::Component {
public:
    wg::Ref<wg::ui::Label> standing;
    wg::Ref<wg::GameObject> shareButton;
    wg::Ref<TileController> board;

    // Copies the result's text; the label says so.
    void OnShare();
    // The line for the state TodaysPuzzle is in now.
    static std::string StandingText();

protected:
    void OnFrame() override;

private:
    bool copied_ = false;
};
