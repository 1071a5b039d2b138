// The end-of-round panel of HUDController: waits for reward popups, shows the round's results
// and found words, then fades its buttons in; closing fades it out and clears the list.
#include "engine/core/ObjectPool.h"
#include "engine/core/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/core/ModalLayer.h"
#include "game/core/Modes.h"
#include "game/core/PlayerData.h"
#include "game/core/StaticData.h"
#include "game/presentation/SoundController.h"
#include "game/round/HUDController.h"
#include "game/round/RoundPulse.h"
#include "game/round/RoundTexts.h"
#include "game/round/ScoreController.h"
#include "game/round/WinWord.h"

namespace {

// A null object gives a null group instead of being dereferenced, so callers can pass their refs
// unchecked.
wg::Ref<wg::ui::CanvasGroup> GroupOf(const wg::Ref<wg::GameObject>& object) {
    return object ? object->GetComponent<wg::ui::CanvasGroup>() : nullptr;
}

}  // namespace

// The result is kept in a member because it is read long after this call returns: EndPanel waits
// for the reward popups, and the coin sequence reads the coins a second later still.
void HUDController::LaunchEndPanel(RoundResult result) {
    shown = std::move(result);
    StartSequence(StartEndPanel(true));
}

void HUDController::CloseEndPanel() {
    ShowClockOrEndButton();
    StartSequence(StartEndPanel(false));
}

wg::Sequence HUDController::FadeCanvasGroup(wg::Ref<wg::ui::CanvasGroup> group, float startAlpha,
                                            float endAlpha, float duration) {
    return wg::ui::FadeGroup(std::move(group), startAlpha, endAlpha, duration,
                             wg::TweenEnd::InLastFrame);
}

// Opening sets endPanelOpen as its last step and closing clears it as its first, so the flag does
// not cover the fades. With a button panel, opening takes 0.4 + 0.5 + 0.4 = 1.3 seconds once the
// popups have gone.
wg::Sequence HUDController::StartEndPanel(bool fadeIn) {
    if (fadeIn) {
        curOpenBotPanel = endNoLoginPanel;
        co_await WaitUntilNothingModal(Modal::Reward);
        EndPanel();
        co_await FadeCanvasGroup(GroupOf(endContainer), 0, 1, 0.4f);
        co_await wg::WaitSeconds(0.5f);
        if (curOpenBotPanel) {
            curOpenBotPanel->SetActive(true);
            co_await FadeCanvasGroup(GroupOf(curOpenBotPanel), 0, 1, 0.4f);
        }
        endPanelOpen = true;
        co_return;
    }

    endPanelOpen = false;
    if (StaticData::GAMETYPE_SELECTED == StaticData::GAMETYPE::Combos && combosRect) {
        combosRect->GetTransform().localScale = {combosRectMinSize, combosRectMinSize, 0};
    }
    // The new round's clock runs from the press: its header shows its own score and combo
    // from the first frame of the fade, not the last round's until the panel has gone.
    if (score && scoreText) scoreText->SetText(RoundTexts::GroupedWhole(score->GameScore()));
    if (score && combosText) combosText->SetText(RoundTexts::ComboText(score->NumCombos()));
    // Started but not awaited, so the buttons and the container fade together in 0.4 seconds;
    // awaiting both would take 0.8.
    StartSequence(FadeCanvasGroup(GroupOf(curOpenBotPanel), 1, 0, 0.4f));
    co_await FadeCanvasGroup(GroupOf(endContainer), 1, 0, 0.4f);
    // The entries go back to the pool only after the fade, so the words stay visible while it
    // runs. Clearing the lists keeps the next close from returning the same entries twice.
    for (auto* spawns : {&submittedWordSpawns, &missedWordSpawns}) {
        for (const wg::Ref<wg::GameObject>& spawn : *spawns) {
            if (spawn) wg::ObjectPool::Return(*spawn);
        }
        spawns->clear();
    }
    if (endContainer) endContainer->SetActive(false);
    if (curOpenBotPanel) curOpenBotPanel->SetActive(false);
    if (StaticData::GAMETYPE_SELECTED == StaticData::GAMETYPE::DailyWord) {
        StaticData::GAMETYPE_SELECTED = StaticData::GAMETYPE::Normal;
    }
}

void HUDController::EndPanel() {
    const int32_t coins = shown.coins;
    const bool practice = IsPractice(shown.mode);
    const size_t found = shown.found.size();

    // The cheer is only the default. A round with no coins swaps it for the losing sound, but
    // practice is judged by words instead: 3 found and 0 coins still cheers.
    Clip sound("CHEER", 1, 0, 0.3f, noPitchSource);
    if (endContainer) endContainer->SetActive(true);
    // A practice round earns no coins by design; what it has to show is the words found.
    if (practice ? found == 0 : coins <= 0) sound.name = "CHALLENGE LOSE";
    if (endTitle) {
        endTitle->SetText(practice && found > 0 ? RoundTexts::kPracticeEndTitle
                                                : RoundTexts::EndTitle(coins));
    }
    if (endCoinsColumn) endCoinsColumn->SetActive(!practice);
    if (endPracticeNote) endPracticeNote->SetActive(practice);
    // Checked after the win-or-lose choice, so it overrides both: a Daily Word round that earned
    // nothing still plays this clip.
    if (StaticData::GAMETYPE_SELECTED == StaticData::GAMETYPE::DailyWord) {
        sound.name = "GAME WIN 2";
        sound.volume = 0.5f;
    }
    if (SoundController* s = wg::Current<SoundController>::Get()) s->PlayClip(sound);

    if (endStartWord) endStartWord->SetText(RoundTexts::EndStartWord(shown.startWord));
    if (endWordCount) endWordCount->SetText(RoundTexts::EndWordCount(found));
    if (endHintsUsed) endHintsUsed->SetText(RoundTexts::HintsUsedText(shown.hintsUsed));
    if (endScore) endScore->SetText(std::to_string(shown.score));
    if (coinsEarned) coinsEarned->SetText(RoundTexts::CoinsEarnedText(coins));
    // Not awaited, so the word lists below are filled without waiting for the coin animation.
    if (coins > 0) StartSequence(AddCoinsEarnedToTotal());

    if (endPanel) {
        const auto& words = shown.found;
        const auto& points = shown.points;
        // Stops at the shorter list, so 5 words with 4 points show 4 entries and neither index
        // runs past its end.
        for (size_t i = 0; i < words.size() && i < points.size(); ++i) {
            wg::GameObject* entry = wg::ObjectPool::Spawn(kWinWordPrefab, endPanel.Get());
            if (!entry) break;
            // Recorded before the component lookup, so an entry without a WinWord is still
            // returned on close.
            submittedWordSpawns.emplace_back(entry);
            if (WinWord* win = entry->GetComponent<WinWord>()) {
                win->Initialize(words[i], points[i]);
                win->onTap = DefineOnTap(words[i]);
            }
        }
    }
    // Runs after the found words so its lines are spawned below them. With no start word it is
    // skipped, since an empty missed list would announce that every word was found.
    if (!shown.startWord.empty()) FillMissedWords(shown.missed);
    if (endPanel && initializeScroll) initializeScroll(*endPanel);
}

// The new total is written 0.15 seconds into the pulse, just as ScaleUpDown reaches its peak of
// 1.3.
wg::Sequence HUDController::AddCoinsEarnedToTotal() {
    co_await wg::WaitSeconds(1);
    if (SoundController* s = wg::Current<SoundController>::Get()) {
        s->PlayCoinsJingle(shown.coins);
    }
    wg::ui::Label* total = totalCoinsLabel ? totalCoinsLabel() : nullptr;
    if (total) StartSequence(ScaleUpDown(&total->GetGameObject()));
    co_await wg::WaitSeconds(0.15f);
    // Looked up again because the label may have gone during the wait; the earlier raw pointer
    // must not be used across it.
    total = totalCoinsLabel ? totalCoinsLabel() : nullptr;
    if (total) total->SetText(std::to_string(PlayerData::GetCoinTotal()));
}
