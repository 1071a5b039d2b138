#include "game/round/HintController.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Modes.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/core/StaticData.h"
#include "game/menus/MenuController.h"
#include "game/menus/Popup.h"
#include "game/progression/UserController.h"
#include "game/round/ScoreController.h"
#include "game/round/TileController.h"

namespace {

// A tap this soon after a hint belongs to the same press (a double tap).
constexpr float kRepeatGuardSeconds = 0.4f;

// Practice pays no coins, yet a hint costs its price there too (the coins are what limits
// hints): the question says so rather than let the balance drop unexplained.
std::string QuestionText(bool practice) {
    std::string text = "Place the next letter of a word you have not found yet, for " +
                       std::to_string(kHintPriceCoins) + " coins?";
    if (practice) text += " Practice earns no coins, but hints still cost them.";
    return text;
}

}  // namespace

void HintController::OnFrame() {
    const TileController* b = board.Get();
    if (exhausted_ &&
        (!b || b->SelectedWord() != exhaustedWord_ || b->SubmittedWords().size() != exhaustedAt_)) {
        exhausted_ = false;  // another round
    }
    const bool usable = b && b->HasBoard() && !exhausted_;
    if (button) button->interactable = usable;
    if (icon) icon->color.a = usable ? 1.0f : 0.5f;
}

void HintController::OnHint() {
    if (taking_.IsRunning()) return;
    taking_ = StartSequence(TakeHint());
}

bool HintController::RoundRunning() const {
    return board && score && board->HasBoard() && !StaticData::IS_PAUSED;
}

bool HintController::CanAfford() const {
    if (PlayerData::GetCoinTotal() >= kHintPriceCoins) return true;
    if (wg::Current<MenuController>::Get())
        wg::Current<MenuController>::Get()->OnPopupDefault(
            kSorryTitle, "You don't have enough coins for a hint. Rounds earn coins!");
    return false;
}

wg::Sequence HintController::TakeHint() {
    if (!RoundRunning()) co_return;
    std::optional<HintStep> step = board->NextHintStep();
    if (!step) {
        exhausted_ = true;
        exhaustedWord_ = board->SelectedWord();
        exhaustedAt_ = board->SubmittedWords().size();
        co_return;
    }
    if (step->letter == 0) {
        // The row already spells a word still to find: say so, for free.
        board->Prompt("Submit it!");
        co_return;
    }
    if (!CanAfford()) co_return;
    if (score->HintsUsed() == 0) {
        MenuController* menus = wg::Current<MenuController>::Get();
        if (!menus) {
            wg::Log::Error("Hint: no menu controller to confirm a hint");
            co_return;
        }
        // The clock stands while the player decides, until the question has gone.
        const ScoreController::ClockHold deciding(*score);
        wg::Ref<Popup> popup =
            menus->OnPopupDecision(kQuestionTitle, QuestionText(IsPractice(score->Type())));
        // Named, not written inside the co_await: see the coroutine lambda hazard in the notes.
        auto answered = wg::WaitUntil([popup] { return !popup || popup->DecisionMade(); });
        co_await answered;
        if (!popup || !popup->Decision()) co_return;
        // The letter moves once the question has gone, where the player can see it land.
        co_await WaitUntilNothingModal(Modal::Popup);
        // The round may have ended meanwhile (its scene left), or the row changed.
        if (!RoundRunning()) co_return;
        step = board->NextHintStep();
        if (!step || step->letter == 0 || !CanAfford()) co_return;
    }
    // Given first, charged after: a hint the board cannot take costs nothing.
    if (!board->ApplyHint(*step)) co_return;
    Prefs::SaveTogether([] { PlayerData::DeductLocalCoins(kHintPriceCoins); });
    score->OnHintUsed();
    if (UserController* bar = wg::Current<UserController>::Get()) bar->ShowCoinTotal();
    co_await wg::WaitSeconds(kRepeatGuardSeconds);
}
