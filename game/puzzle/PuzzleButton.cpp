#include "game/puzzle/PuzzleButton.h"

#include "engine/core/GameObject.h"
#include "game/menus/Popup.h"
#include "game/puzzle/TodaysPuzzle.h"

void PuzzleButton::OnStart() {
    // Back on the level select: no puzzle scene is being opened, and the day may have turned.
    TodaysPuzzle::SetPlaying(false);
    TodaysPuzzle::Refresh();
}

std::string PuzzleButton::TitleText() {
    if (TodaysPuzzle::State() != TodaysPuzzle::Status::Ready) return "Today's Puzzle";
    return "Today's Puzzle #" + std::to_string(TodaysPuzzle::Puzzle().number);
}

void PuzzleButton::OnFrame() {
    if (title) title->SetText(TitleText());
    if (tick) {
        tick->SetActive(TodaysPuzzle::State() == TodaysPuzzle::Status::Ready &&
                        TodaysPuzzle::Played());
    }
}

void PuzzleButton::OnClick() {
    switch (TodaysPuzzle::State()) {
        case TodaysPuzzle::Status::Ready:
            TodaysPuzzle::SetPlaying(true);
            if (startRound) startRound(TodaysPuzzle::RoundMode());
            return;
        case TodaysPuzzle::Status::Offline:
            StartSequence(OfferPractice());
            TodaysPuzzle::Refresh();  // the connection may be back by the next tap
            return;
        case TodaysPuzzle::Status::Unknown:
        case TodaysPuzzle::Status::Fetching:
            // The answer is on its way; a tap meanwhile asks again only if none is.
            TodaysPuzzle::Refresh();
            return;
    }
}

wg::Sequence PuzzleButton::OfferPractice() {
    wg::Ref<Popup> popup = ask ? ask(kOfflineTitle, kOfflineBody) : nullptr;
    // Named, not written inside the co_await: see the coroutine lambda hazard in the notes.
    auto answered = wg::WaitUntil([popup] { return !popup || popup->DecisionMade(); });
    co_await answered;
    if (popup && popup->Decision() && startRound) startRound(StaticData::GAMETYPE::Practice);
}
