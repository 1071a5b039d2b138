/*
 * Runs the numbers of a round. Initialize clears them and takes the mode's settings; after that
 * OnFrame runs down the clock and the combo window, while OnAcceptedWord adds points, time and
 * combo levels. When the clock runs out or EndRound is called, FinishRound pauses the round,
 * credits the rewards and emits the result, in that order. StaticData::IS_PAUSED is shared with
 * the rest of the game and stops both OnFrame and EndRound.
 */
#include "game/round/ScoreController.h"

#include <chrono>

#include "engine/core/Current.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/Modes.h"
#include "game/core/PlayerData.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Prefs.h"
#include "game/progression/Records.h"
#include "game/round/RoundMissedWords.h"

void ScoreController::OnCreate() {
    wg::Current<ScoreController>::Install(*this);
    Initialize();
}

void ScoreController::OnDestroy() {
    wg::Current<ScoreController>::Uninstall(*this);
}

void ScoreController::Initialize() {
    foundWords.clear();
    scoresSubmitted.clear();
    gameScore = 0;
    hintsUsed = 0;
    coinsEarned = 0;
    xpEarned = 0;
    SetGameType(StaticData::GAMETYPE_SELECTED);
}

void ScoreController::SetGameType(StaticData::GAMETYPE newType) {
    type = newType;
    const ScoreRules::ModeSettings settings = ScoreRules::SettingsFor(type);
    settingsRevision = PlayerSettings::Revision();
    // Must be set before ClockFactor() is called on the next line, which reads it.
    relaxedTiming = PlayerSettings::RelaxedTiming();
    gameDuration = settings.gameDuration * ClockFactor();
    scoreMultiplier = settings.scoreMultiplier;
    if (settings.hasCombos) {
        numCombos = 1;
        comboTime = StaticData::COMBO_DECAY;
    }
    gameTimeRemaining = gameDuration;
}

ScoreController::ClockHold::ClockHold(ScoreController& score) : score_(&score) {
    // A count and not a flag, so that overlapping holds can end in any order.
    ++score.clockHolds;
}

ScoreController::ClockHold::~ClockHold() {
    if (score_) --score_->clockHolds;
}

float ScoreController::ClockFactor() const {
    return relaxedTiming ? PlayerSettings::kRelaxedClockFactor : 1.0f;
}

void ScoreController::ApplyTimingSetting() {
    // Stored before the early return, so that a change to some other setting does not bring
    // OnFrame back here on each frame.
    settingsRevision = PlayerSettings::Revision();
    const bool relaxed = PlayerSettings::RelaxedTiming();
    if (relaxed == relaxedTiming) return;
    // Taken before relaxedTiming changes, since the scale is the new factor over the old one. With
    // a relaxed factor of 1.5, for example, 40 seconds left of 60 become 60 of 90, and switching
    // back restores 40 of 60.
    const float before = ClockFactor();
    relaxedTiming = relaxed;
    const float scale = ClockFactor() / before;
    gameDuration *= scale;
    gameTimeRemaining *= scale;
    // The stamp is compared with gameTimeRemaining in CatchUpAbsence, so both must be in the same
    // scale.
    gameTimeStamp *= scale;
}

bool ScoreController::ClockHeld() const {
    // Each callback is tested first because calling an empty std::function throws.
    if (clockHolds > 0 || (advertShowing && advertShowing())) return true;
    return relaxedTiming && menuOrPopupShowing && menuOrPopupShowing();
}

void ScoreController::OnFrame() {
    // Comes before the pause test, so a timing change made while the round is paused rescales the
    // clock straight away.
    if (settingsRevision != PlayerSettings::Revision()) ApplyTimingSetting();
    if (StaticData::IS_PAUSED || ClockHeld()) return;
    const ScoreRules::ModeSettings settings = ScoreRules::SettingsFor(type);
    if (settings.hasClock) {
        gameTimeRemaining -= wg::Time::DeltaTime();
        if (gameTimeRemaining <= 0) EndRound();
    }
    if (settings.hasCombos) UpdateCombo();
}

void ScoreController::EndRound() {
    // A round that stands (over already, under a popup, or never dealt) has nothing to end.
    if (StaticData::IS_PAUSED) return;
    FinishRound();
}

void ScoreController::FinishRound() {
    // Set first, so that an EndRound call made while the rewards are credited or the result is
    // handled does nothing. FinishRound does not test the flag itself: a second call in the same
    // round would credit the rewards again.
    StaticData::IS_PAUSED = true;
    CalculateRewards();
    // Result() reads coinsEarned and xpEarned, so it has to follow CalculateRewards.
    roundEnded.Emit(Result());
}

RoundResult ScoreController::Result() const {
    return {.mode = type,
            .startWord = startWord,
            .score = gameScore,
            .found = foundWords,
            .points = scoresSubmitted,
            .missed = RoundMissedWords::For(startWord, foundWords),
            .coins = coinsEarned,
            .experience = xpEarned,
            .hintsUsed = hintsUsed};
}

void ScoreController::UpdateCombo() {
    comboTime -= wg::Time::DeltaTime();
    // Level 1 is the floor: there the window may run below zero with no effect until the next
    // accepted word refills it.
    if (comboTime < 0 && numCombos >= 2) {
        numCombos -= 1;
        comboTime = StaticData::COMBO_DECAY * 0.5f;
        comboStepped.Emit(false);
    }
}

void ScoreController::OnAcceptedWord(const std::string& word) {
    // Taken before numCombos rises below, so a word is paid at the level reached by the words
    // before it.
    const int32_t score = CalculateWordScore(word);
    gameScore += score;
    foundWords.push_back(word);
    scoresSubmitted.push_back(score);
    wg::Log::Info("Word accepted for " + std::to_string(score) + "; score " +
                  std::to_string(gameScore));
    const ScoreRules::ModeSettings settings = ScoreRules::SettingsFor(type);
    // Only the time left grows; gameDuration keeps the length the round started with.
    if (settings.addsTimePerWord) gameTimeRemaining += static_cast<float>(StaticData::TIMER_ADD);
    if (settings.hasCombos) {
        comboTime = StaticData::COMBO_DECAY;
        numCombos += 1;
        comboStepped.Emit(true);
    }
    wordScored.Emit(word, score);
}

int32_t ScoreController::CalculateWordScore(std::string_view word) const {
    return ScoreRules::WordScore(word, numCombos, scoreMultiplier);
}

void ScoreController::CalculateRewards() {
    // Practice plays for its own sake: nothing is credited, recorded or saved.
    if (IsPractice(type)) return;
    const ScoreRules::RewardFactors factors = ScoreRules::RewardFactorsFor(type);
    // One save for the coins, the experience, a new level's prize (granted as the level is
    // reached) and the record: a game closed at any moment keeps all of them or none.
    Prefs::SaveTogether([&] {
        coinsEarned =
            ScoreRules::RoundCoins(gameScore, factors.coin, PlayerData::TEMP_COIN_MULTIPLIER);
        PlayerData::AddCoins(coinsEarned);
        // With no score, xpEarned keeps the 0 that Initialize gave it.
        if (gameScore >= 1) {
            xpEarned = ScoreRules::RoundExperience(gameScore, factors.experience,
                                                   PlayerData::TEMP_XP_MULTIPLIER);
            PlayerData::AddXP(xpEarned);
        }
        RecordRound();
    });
    wg::Log::Info("Round over: " + std::to_string(coinsEarned) + " coins earned");
}

void ScoreController::RecordRound() const {
    std::vector<ScoredWord> words;
    // One index serves both lists because OnAcceptedWord appends to them together.
    for (std::size_t i = 0; i < foundWords.size(); ++i)
        words.push_back({foundWords[i], scoresSubmitted[i]});
    Records::RecordRound(FindMode(type)->name, gameScore, words, wg::Clock::Now());
}

void ScoreController::OnFocusChanged(bool hasFocus) {
    if (!hasFocus) {
        focusStamp = wg::Clock::Now().instant;
        gameTimeStamp = gameTimeRemaining;
        return;
    }
    if (!focusStamp) return;
    // Reads focusStamp, so it must run before the reset below; the reset keeps the same absence
    // from being charged twice.
    CatchUpAbsence();
    focusStamp.reset();
}

void ScoreController::CatchUpAbsence() {
    const float away = std::chrono::duration<float>(wg::Clock::Now().instant - *focusStamp).count();
    // The negated test also covers a system clock that was set back while the player was away. If
    // the clock is held at the moment of return, the whole absence goes uncharged.
    if (!(away > 0) || !ScoreRules::SettingsFor(type).hasClock || ClockHeld()) return;
    // Frames that ran while away (a window in the background still renders) already took
    // their share off the clock.
    const float missing = away - (gameTimeStamp - gameTimeRemaining);
    // For example, focus lost at 50 seconds, 20 seconds away and 5 already taken by background
    // frames: missing is 20 - (50 - 45) = 15, and 45 - 15 leaves 30. A result at or below zero is
    // not handled here; the next frame that runs the clock ends the round.
    gameTimeRemaining -= missing;
    if (!ScoreRules::SettingsFor(type).hasCombos) return;
    const ScoreRules::ComboCatchUp caught = ScoreRules::CatchUpCombo(numCombos, comboTime, missing);
    comboTime = caught.comboTime;
    numCombos = caught.numCombos;
    // One signal carries the whole loss, where UpdateCombo emits comboStepped for each level.
    if (caught.levelsLost > 0) combosLost.Emit(caught.levelsLost);
}
