/*
 * Derives the end panel's line and Share button each frame from the round state TodaysPuzzle
 * holds, so a result arriving late appears by itself. OnShare boils that result down to a few
 * counts, copies their text and puts a confirmation in the same label, which then holds until the
 * result stops being shareable.
 */
#include "game/puzzle/PuzzleResultView.h"

#include <algorithm>

#include "engine/core/Current.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Clipboard.h"
#include "game/presentation/SoundController.h"
#include "game/puzzle/ShareText.h"
#include "game/puzzle/TodaysPuzzle.h"
#include "game/round/TileController.h"
#include "services/gameservices/GameServicesClient.h"

std::string PuzzleResultView::StandingText() {
    if (!TodaysPuzzle::RoundIsScored()) {
        return wg::services::GameServices::Client().IsSignedIn()
                   ? "Practice: today's entry is in"
                   : "Practice: sign in to enter Today's Puzzle";
    }
    // Tested before the result and the error, so a round in flight reads as being sent. The empty
    // line at the end covers a scored round that has not been sent yet.
    if (TodaysPuzzle::Sending()) return "Sending your round...";
    if (const auto& result = TodaysPuzzle::Result()) {
        return "Rank " + std::to_string(result->standing.rank) + " of " +
               std::to_string(result->standing.players) + " - you beat " +
               std::to_string(result->standing.beatPercent) + "% of players";
    }
    if (!TodaysPuzzle::ResultError().empty()) return "Your round could not be sent";
    return "";
}

void PuzzleResultView::OnFrame() {
    const bool shareable = TodaysPuzzle::RoundIsScored() && TodaysPuzzle::Result();
    // While copied_ is set the line below leaves the label alone; without it the confirmation
    // would be overwritten on the next frame. A following practice round clears it.
    if (!shareable) copied_ = false;
    if (standing && !copied_) standing->SetText(StandingText());
    if (shareButton) shareButton->SetActive(shareable);
}

void PuzzleResultView::OnShare() {
    const auto& result = TodaysPuzzle::Result();
    if (!result) return;
    // A link's click, as the other buttons that hand something outside the game.
    if (SoundController* sound = wg::Current<SoundController>::Get())
        sound->PlayDefaultButtonClick();
    PuzzleShareFacts facts;
    facts.puzzle = result->puzzle;
    facts.score = result->score;
    for (const auto& word : result->words) {
        // Counts only words the server scored, so the shared numbers agree with its score and not
        // with what the board accepted.
        if (word.verdict != "scored") continue;
        ++facts.wordsFound;
        facts.longestWord = std::max(facts.longestWord, static_cast<int32_t>(word.word.size()));
    }
    facts.wordsPossible = board ? board->SelectedWordCombos() : 0;
    wg::Clipboard::Copy(PuzzleShareText(facts));
    copied_ = true;
    if (standing) standing->SetText("Copied! Paste it anywhere to share");
}
