/*
 * Fills the records menu from the stored records. Opening the menu and stepping both end in Show,
 * which settles the mode index, loads that mode's record and the streak, and writes them to the
 * labels and the chart. Nothing is cached but modeIndex, so the menu reopens on the mode last
 * shown.
 */
#include "game/progression/RecordsView.h"

#include <cstdio>
#include <string>

#include "engine/ui/Label.h"
#include "game/core/Modes.h"
#include "game/progression/Records.h"
#include "game/progression/ScoreChart.h"

namespace {

std::string OneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string WordOrDash(const std::string& word) {
    return word.empty() ? "-" : "<uppercase>" + word;
}

}  // namespace

void RecordsView::OnEnable() {
    Show(modeIndex);
}

void RecordsView::Step(int delta) {
    const int count = static_cast<int>(kRecordedModeCount);
    // The remainder of a negative number is negative in C++, hence the second step: with 3 modes,
    // going back from 0 gives -1, then 2.
    Show(((modeIndex + delta) % count + count) % count);
}

void RecordsView::Show(int index) {
    if (index < 0 || index >= static_cast<int>(kRecordedModeCount)) index = 0;
    modeIndex = index;
    const ModeInfo& mode = *RecordedModes()[static_cast<std::size_t>(index)];
    ModeRecord record = Records::ForMode(mode.name);
    DayStreak days = Records::Streak();

    if (streak) {
        streak->SetText("Days played in a row: " + std::to_string(days.current) +
                        "   Best: " + std::to_string(days.best));
    }
    if (modeTitle) modeTitle->SetText(std::string(mode.title));
    // The order must match the Row enum, whose values index `values`.
    const std::string texts[kRowCount] = {
        std::to_string(record.games),
        std::to_string(record.bestScore),
        record.bestWord.empty()
            ? "-"
            : WordOrDash(record.bestWord) + "  " + std::to_string(record.bestWordScore),
        WordOrDash(record.longestWord),
        OneDecimal(record.AverageWords()),
        std::to_string(record.totalWords),
    };
    for (int row = 0; row < kRowCount; ++row) {
        if (values[row]) values[row]->SetText(texts[row]);
    }
    if (chart) chart->SetScores(record.recentScores);
}
