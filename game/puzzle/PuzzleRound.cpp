#include "game/puzzle/PuzzleRound.h"

#include "game/core/StaticData.h"
#include "game/puzzle/TodaysPuzzle.h"
#include "game/round/HUDController.h"
#include "game/round/ScoreController.h"
#include "game/round/TileController.h"

void PuzzleRound::OnFrame() {
    ScoreController* numbers = score.Get();
    const TileController* table = board.Get();
    if (!numbers || !table) return;
    // A new round sets its clock back to the full length.
    const float remaining = numbers->GameTimeRemaining();
    if (!begun || remaining > lastRemaining + 0.5f) {
        TodaysPuzzle::BeginRound();
        begun = true;
        sent = false;
        wordsSeen = 0;
    }
    lastRemaining = remaining;
    // The seconds that have run off the round's clock: what the server scores the times by.
    const double elapsed = numbers->GameDuration() - remaining;
    const auto& found = table->SubmittedWords();
    for (; wordsSeen < found.size(); ++wordsSeen)
        TodaysPuzzle::OnAcceptedWord(found[wordsSeen], elapsed);
    if (!sent && StaticData::IS_PAUSED && remaining <= 0) {
        sent = true;
        TodaysPuzzle::SendRound();
    }
    // Another round in this scene is practice, once this one's results are shown.
    if (sent && !madePractice && hud && hud->EndPanelOpen()) {
        madePractice = true;
        StaticData::GAMETYPE_SELECTED = StaticData::GAMETYPE::Practice;
    }
}
