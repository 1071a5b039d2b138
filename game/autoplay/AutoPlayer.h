#pragma once
// A bot that plays the game by itself through its real scenes and buttons: it taps through
// the title and the mode selection, spells words that the start word really holds (and now
// and then a word it does not, a short one or a repeat), submits them at a human pace,
// finishes rounds (a practice round with its End button), prints a summary of each and starts
// the next, then quits. The soak test and the source of the frame-time figures.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/autoplay/FrameTimeSummary.h"
#include "game/autoplay/MetaGameVisit.h"
#include "game/core/StaticData.h"

class AutoPlayer : public wg::Component {
public:
    struct Summary {
        int round = 0;
        StaticData::GAMETYPE mode = StaticData::GAMETYPE::Normal;
        std::string startWord;
        int wordsFound = 0;
        int32_t score = 0;
        int32_t coins = 0;
        int32_t experience = 0;
        int level = 1;
        int invalidTries = 0;
        int hintsUsed = 0;
    };

    int roundsToPlay = 1;
    StaticData::GAMETYPE mode = StaticData::GAMETYPE::Normal;
    // Sign in on the title (answering yes to play on if it fails), and at the end check that
    // the cloud holds the profile's coins.
    bool signIn = false;
    // Called with each finished round; the program prints it.
    std::function<void(const Summary&)> onRound;
    // Called with the closing lines of a signed-in run.
    std::function<void(const std::string&)> onReport;

    // What this run did to the coins and experience by its own play, counted where it happens
    // (never from the balance, which a sync also moves): the rounds' earnings, the coins that
    // reward popups paid out, hints and store purchases.
    struct Ledger {
        int64_t experience = 0;
        int64_t roundCoins = 0;
        int64_t rewardCoins = 0;  // of level-ups and the like
        int64_t dailyCoins = 0;   // of the daily reward popup
        int64_t hintCoins = 0;
        int64_t storeCoins = 0;
        int prizes = 0;
    };
    Ledger Totals() const;
    // One line for machines: "autoplay totals {...}" with the ledger and the profile's coins,
    // experience, level, skins and clothing as the run ends.
    std::string DescribeTotals() const;

    const std::vector<Summary>& Rounds() const { return rounds; }
    // Wall-clock milliseconds of the frames since the bot started, summarised.
    const FrameTimeSummary& FrameTimes() const { return frameTimes; }
    bool Finished() const { return finished; }

    // "round 3 Normal: start word GARDEN, 12 words found (2 invalid tries, 1 hint), score 143,
    // coins 62, experience 78, level 4"
    static std::string Describe(const Summary& summary);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    // Waits out and closes an interstitial over the game; false when there is none.
    bool CloseAdvert();
    void PlayTitle();
    void End();
    // Waits for the uploads to settle, compares the cloud's coins with the profile's, quits.
    wg::Sequence CheckCloudAndQuit();
    // Opens `scene` without a button, when the current scene offers none to press.
    void SkipTo(const char* scene);
    bool StuckInScene() const;
    void PlayLevelSelect();
    void PlayCreator();
    void PlayRound();
    void PlanRound();
    void PlanNextAttempt();
    // The word a hint would lead to from a blank row now, when the bot can pay for one and has
    // taken none this round; empty otherwise.
    std::string HintedWord() const;
    // For a step that waits on the game: true, and the step is run again next time, until
    // `done` or a few seconds have passed.
    bool KeepWaiting(bool done);
    void FinishRound();
    // Taps the middle of a UI element through the event system; false when it is not on a
    // canvas or not active.
    bool Tap(wg::GameObject* element);
    void Wait(float minSeconds, float maxSeconds);
    wg::GameObject* FindInScene(std::string_view nameFragment) const;

    struct Step {
        // Hint taps the hint button; AnswerYes waits for its question and says yes;
        // AwaitHint waits until the hinted letter is in the row.
        enum class Kind {
            Letter,
            TakeBack,
            Submit,
            Clear,
            Shuffle,
            Hint,
            AnswerYes,
            AwaitHint,
            End
        } kind = Kind::Letter;
        char letter = 0;
    };

    double nextActionAt = 0;
    std::string plannedFor;  // the start word the plan was made for
    std::vector<std::string> words;
    size_t nextWord = 0;
    size_t practiceWords = 0;  // the real words to try before ending a practice round
    std::vector<Step> steps;
    size_t nextStep = 0;
    double stepWaitingSince = -1;  // game time a waiting step first ran; -1: none waiting
    int32_t hintsBeforeHint = 0;
    bool roundOver = false;
    bool finished = false;
    bool signInPressed = false;
    double sceneSince = 0;
    std::string sceneName;
    Summary current;
    std::vector<Summary> rounds;
    FrameTimeSummary frameTimes;
    std::chrono::steady_clock::time_point lastFrame;
    // Game and wall-clock time of the last finished round; a run that stops finishing rounds
    // ends itself. Both must have run long: headless steps race game time far ahead of the
    // network, whose answers and time-outs come in real time.
    double lastProgressAt = 0;
    std::chrono::steady_clock::time_point lastProgressReal = std::chrono::steady_clock::now();
    std::optional<wg::PointerEvent> pendingUp;
    // Every few rounds the bot shops and dresses up before playing on.
    static constexpr int kRoundsBetweenVisits = 3;
    MetaGameVisit visit{[this](wg::GameObject* element) { return Tap(element); }};
    Ledger ledger;
    // Until this game time, coin credits shown by the status bar ("+N" flying into the counter)
    // are the payout of a reward popup the bot closed.
    double creditWatchUntil = -1;
    bool creditIsDaily = false;
    void CountRewardCredits();
    bool visitDue = false;
    int visits = 0;
    // The last Today's Puzzle the bot went for: each day's once, when it would be entered.
    int64_t puzzleTried_ = 0;
};
