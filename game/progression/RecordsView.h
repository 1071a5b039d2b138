#pragma once
// The records menu's content: the days-played streak, one mode's figures and its chart of
// recent scores, with arrows to step through the modes that keep records (not Practice). It reads
// the records each time the menu opens, so a round just played shows at once.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wg::ui {
class Label;
}
class ScoreChart;

class RecordsView : public wg::Component {
public:
    // The figures' rows, top to bottom.
    enum Row { Games, BestScore, BestWord, LongestWord, Average, TotalWords, kRowCount };

    wg::Ref<wg::ui::Label> streak;
    wg::Ref<wg::ui::Label> modeTitle;
    std::array<wg::Ref<wg::ui::Label>, kRowCount> values;
    wg::Ref<ScoreChart> chart;
    int modeIndex = 0;

    // Moves to the next (+1) or previous (-1) mode, wrapping round.
    void Step(int delta);
    void Show(int index);

protected:
    void OnEnable() override;
};
