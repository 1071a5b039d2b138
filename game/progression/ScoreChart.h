#pragma once
// A small bar chart of a mode's last scores, oldest on the left: one bar image per score,
// scaled to the highest, with the highest written above the chart. With no scores it says so.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wg::ui {
class Image;
class Label;
}  // namespace wg::ui

class ScoreChart : public wg::Component {
public:
    std::vector<wg::Ref<wg::ui::Image>> bars;  // as many as scores are kept
    wg::Ref<wg::ui::Label> emptyNote;
    wg::Ref<wg::ui::Label> highest;
    float fullHeight = 100;  // canvas units of the highest bar
    float lowestHeight = 6;  // a score of 0 still shows as a sliver

    void SetScores(const std::vector<int32_t>& scores);
};
