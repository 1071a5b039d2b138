#pragma once
// The numbers of one round in the game scene: the countdown, the score, the decaying combo
// of Combos, the score of each accepted word, and the coins and experience credited when the
// clock reaches zero. Practice has no countdown and credits nothing; it ends when the player
// says so (EndRound). Time spent away from the game (focus lost, app in the background) is
// taken off the clock when the player returns. An advert over the round stands the clock; under
// relaxed timing a menu or popup does too, and the clock is longer (PlayerSettings).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/StaticData.h"
#include "game/round/RoundResult.h"
#include "game/round/ScoreRules.h"
#include "game/round/Signal.h"

// Owns the round's numbers (see Round.h) and publishes their changes; it calls nothing of the
// round itself.
class ScoreController : public wg::Component {
public:
    using LetterValue = ScoreRules::LetterValue;

    // Each is emitted after the numbers it speaks of have changed.
    // An accepted word and the points it scored (the combo's rise, in Combos, comes first).
    Signal<const std::string& /*word*/, int32_t /*points*/> wordScored;
    // The combo counter went up (true) or down (false) by one level.
    Signal<bool> comboStepped;
    // Time away from the game cost this many combo levels at once.
    Signal<int32_t> combosLost;
    // The round is over, its rewards credited and saved.
    Signal<const RoundResult&> roundEnded;

    // What stands over the round, asked each frame; wired where the scene is built.
    std::function<bool()> advertShowing;
    std::function<bool()> menuOrPopupShowing;

    // Prepares a new round of StaticData::GAMETYPE_SELECTED.
    void Initialize();
    void SetGameType(StaticData::GAMETYPE type);
    // The board's start word for the round (empty when none could be dealt): what the round's
    // result counts the missed words of.
    void SetStartWord(std::string word) { startWord = std::move(word); }
    // Scores an accepted word with the combo counter before it counts, then counts it.
    void OnAcceptedWord(const std::string& word);
    // The score `word` earns now, with the combo counter before the word is counted.
    int32_t CalculateWordScore(std::string_view word) const;
    // Ends the round now, as the clock reaching zero does: the untimed mode's End button. Does
    // nothing while the round stands (StaticData::IS_PAUSED: over, under a popup, not dealt).
    void EndRound();
    // Ends the round whatever it stands: the clock stops (StaticData::IS_PAUSED), the rewards
    // are credited and saved, and roundEnded carries the result.
    void FinishRound();
    // Counts a hint taken this round (paid for by whoever took it).
    void OnHintUsed() { ++hintsUsed; }

    // Stands the clock and the combo's decay while the player answers a question the round
    // itself put (whether to pay for a hint): the time spent deciding is not the round's. The
    // clock runs again when every hold is gone; a hold outliving the scorer does nothing.
    class ClockHold {
    public:
        explicit ClockHold(ScoreController& score);
        ClockHold(const ClockHold&) = delete;
        ClockHold& operator=(const ClockHold&) = delete;
        ~ClockHold();

    private:
        wg::Ref<ScoreController> score_;
    };
    // Held, or something stands over the round that the clock waits out.
    bool ClockHeld() const;
    // Credits the round's coins and experience and saves the profile (at round end); nothing
    // for a practice round.
    void CalculateRewards();

    // The words accepted this round, in order, and the points of each (same index).
    const std::vector<std::string>& FoundWords() const { return foundWords; }
    const std::vector<int32_t>& ScoresSubmitted() const { return scoresSubmitted; }
    float GameTimeRemaining() const { return gameTimeRemaining; }
    int32_t CoinsEarned() const { return coinsEarned; }
    int32_t XpEarned() const { return xpEarned; }
    int32_t GameScore() const { return gameScore; }
    int32_t HintsUsed() const { return hintsUsed; }
    int32_t NumCombos() const { return numCombos; }
    float ComboTime() const { return comboTime; }
    float GameDuration() const { return gameDuration; }
    StaticData::GAMETYPE Type() const { return type; }
    const std::string& StartWord() const { return startWord; }
    // What the round has come to so far (the end publishes it).
    RoundResult Result() const;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnFocusChanged(bool hasFocus) override;
    void OnDestroy() override;

private:
    void UpdateCombo();
    // The clock's length for the player's timing setting, read again when the setting changes:
    // a change in the middle of a round stretches or shrinks what is left in proportion.
    void ApplyTimingSetting();
    float ClockFactor() const;
    void CatchUpAbsence();
    // Adds the finished round to its mode's records (saved with the rewards).
    void RecordRound() const;

    int32_t gameScore = 0;
    int32_t hintsUsed = 0;
    int32_t clockHolds = 0;
    int32_t numCombos = 1;
    int32_t coinsEarned = 0;
    int32_t xpEarned = 0;
    float comboTime = 0;
    float gameTimeRemaining = 0;
    float gameDuration = 0;
    float scoreMultiplier = 1;
    float gameTimeStamp = 0;
    bool relaxedTiming = false;
    std::uint64_t settingsRevision = 0;
    std::optional<wg::SystemTime> focusStamp;  // unset: focus has not been lost
    std::vector<std::string> foundWords;
    std::vector<int32_t> scoresSubmitted;
    std::string startWord;
    StaticData::GAMETYPE type = StaticData::GAMETYPE::Normal;
};
