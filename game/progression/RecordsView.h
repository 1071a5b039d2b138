#pragma once
// The records menu's content: the days-played streak, one mode's figures and its chart of
// recent scores, with arrows to step through the modes. It reads the records each time the menu
// opens, so a round just played shows at once.
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wg::ui {
class Label;
}
class ScoreChart;

class RecordsView : public wg::Component {
public:
    // The timed modes, as the records store them and as the menu titles them.
    struct ModeName {
        std::string_view name;
        std::string_view title;
    };
    static constexpr std::array<ModeName, 4> kModes = {{{"Normal", "Normal"},
                                                        {"Combos", "Combos"},
                                                        {"RapidFire", "Rapid Fire"},
                                                        {"DailyWord", "Daily Word"}}};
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
