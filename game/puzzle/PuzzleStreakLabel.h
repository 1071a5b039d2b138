#pragma once
// The records' line for Today's Puzzle: the days in a row the signed-in player has entered it,
// as the server counts them; empty while that is not known (a guest, no server).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

class PuzzleStreakLabel : public wg::Component {
public:
    wg::Ref<wg::ui::Label> label;

    static std::string Text();

protected:
    void OnEnable() override;
    void OnFrame() override;
};
