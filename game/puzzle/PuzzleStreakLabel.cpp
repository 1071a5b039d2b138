/*
 * Rebuilds its text from TodaysPuzzle every frame, so the answer to the refresh asked for on
 * opening shows up without a callback.
 */
#include "game/puzzle/PuzzleStreakLabel.h"

#include "game/puzzle/TodaysPuzzle.h"

std::string PuzzleStreakLabel::Text() {
    if (TodaysPuzzle::State() != TodaysPuzzle::Status::Ready) return "";
    const auto& streak = TodaysPuzzle::Puzzle().streak;
    if (!streak) return "";
    return "Today's Puzzle: " + std::to_string(*streak) + (*streak == 1 ? " day" : " days") +
           " in a row";
}

void PuzzleStreakLabel::OnEnable() {
    TodaysPuzzle::Refresh();
}

void PuzzleStreakLabel::OnFrame() {
    if (label) label->SetText(Text());
}
