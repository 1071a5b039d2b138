#include "game/puzzle/PuzzleRound.h"

#include "game/core/StaticData.h"
#include "game/puzzle/TodaysPuzzle.h"
#include "game/round/HUDController.h"
#include "game/round/ScoreController.h"
#include "game/round/ScoreRules.h"
#include "game/round/TileController.h"

void PuzzleRound::OnFrame() {
    ScoreController* numbers = score.Get();
    const TileController* table = board.Get();
    if (!numbers || !table) return;
    // A round that ended stands the clock; the next one runs it again.
    const bool standing = StaticData::IS_PAUSED;
    if (!begun_ || (ended_ && !standing)) {
        TodaysPuzzle::BeginRound();
        begun_ = true;
        ended_ = false;
        wordsSeen_ = 0;
    }
    const float remaining = numbers->GameTimeRemaining();
    // The seconds that have run off the round's clock: what the server scores the times by.
    const double elapsed = numbers->GameDuration() - remaining;
    const auto& found = table->SubmittedWords();
    for (; wordsSeen_ < found.size(); ++wordsSeen_)
        TodaysPuzzle::OnAcceptedWord(found[wordsSeen_], elapsed);
    const bool clockRanOut = ScoreRules::SettingsFor(numbers->Type()).hasClock && remaining <= 0;
    if (!ended_ && standing && (clockRanOut || (hud && hud->EndPanelOpen()))) {
        ended_ = true;
        TodaysPuzzle::SendRound();  // nothing for a practice round
    }
    // Another round in this scene is practice, once this one's results are shown.
    if (ended_ && !madePractice_ && hud && hud->EndPanelOpen()) {
        madePractice_ = true;
        StaticData::GAMETYPE_SELECTED = StaticData::GAMETYPE::Practice;
    }
}
