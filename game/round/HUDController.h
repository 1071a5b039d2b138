#pragma once
// The round's live display on the game scene's canvas: the countdown (red and with a warning
// loop under ten seconds), the score, the combo badge of Combos, and short floating texts
// that fly from the board to the label they concern or rise and fade (rejections). The same
// controller runs the end-of-round panel (HUDEndPanel.cpp).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/round/RoundResult.h"
#include "game/round/Signal.h"

namespace wg::ui {
class CanvasGroup;
class CanvasScaler;
class Label;
}  // namespace wg::ui
class LowTimeWarning;
class ScoreController;
class WinWord;

class HUDController : public wg::Component {
public:
    static constexpr const char* kPointsPrefab = "Prefabs/PointsPrefab";
    static constexpr const char* kTimePrefab = "Prefabs/TimePrefab";
    static constexpr const char* kFailMessagePrefab = "Prefabs/FailMessagePrefab";
    static constexpr const char* kWinWordPrefab = "Prefabs/WinWordPrefab";
    // The same entry for the missed words' lines, pooled apart from the found words.
    static constexpr const char* kMissedWordPrefab = "Prefabs/MissedWordPrefab";

    // Shows `round`'s numbers and what it publishes, and the board's `messages` as floating
    // lines (see Round.h). Call it while building the scene.
    void Observe(ScoreController& round, Signal<const std::string&>& messages);

    // In-round scene references.
    // The board's row of the spelled word: floating texts rise from a little above it.
    wg::Ref<wg::GameObject> floatOrigin;
    // The board's own source, which the combo's loss sounds through.
    wg::Ref<wg::AudioSource> boardAudio;
    wg::Ref<wg::ui::Label> combosText;
    wg::Ref<wg::ui::Label> scoreText;
    wg::Ref<wg::ui::Label> timeText;
    // The countdown's pill, and the button that ends an untimed round in its place: the HUD
    // shows the one the mode calls for.
    wg::Ref<wg::GameObject> timePanel;
    wg::Ref<wg::GameObject> endRoundButton;
    wg::Ref<wg::AudioSource> timerLowAudioSrc;
    wg::Ref<wg::AudioSource> comboAudioSource;
    // Plays the burst of an accepted word; empty for none.
    std::function<void()> particleSubmit;
    wg::Color timeLowColor{1, 0, 0, 1};
    wg::Ref<LowTimeWarning> lowTimeWarning;  // the last seconds' pill, sign and beat
    float combosRectMaxSize = 1;
    float combosRectMinSize = 0.5f;

    // End-panel scene references.
    wg::Ref<wg::GameObject> endContainer;     // with a CanvasGroup; inactive during play
    wg::Ref<wg::GameObject> endNoLoginPanel;  // the buttons, with a CanvasGroup
    wg::Ref<wg::GameObject> endBottomPanel;
    wg::Ref<wg::GameObject> endDailyPanel;
    wg::Ref<wg::ui::Label> endTitle;
    wg::Ref<wg::ui::Label> endStartWord;
    wg::Ref<wg::ui::Label> endWordCount;
    wg::Ref<wg::ui::Label> endHintsUsed;  // empty when no hint was taken
    wg::Ref<wg::ui::Label> endScore;
    wg::Ref<wg::ui::Label> coinsEarned;
    // The coins' caption, icon and label, and the line that stands in their place after a
    // practice round.
    wg::Ref<wg::GameObject> endCoinsColumn;
    wg::Ref<wg::GameObject> endPracticeNote;
    wg::Ref<wg::AudioSource> noPitchSource;
    // The status bar's total-coins label, which the coin sequence pulses and updates.
    std::function<wg::ui::Label*()> totalCoinsLabel;
    // Makes the found-word list scrollable once it is filled; empty for none.
    std::function<void(wg::GameObject& list)> initializeScroll;

    void OnFailedWord(const std::string& message);
    void UpdateChallengeCombos(bool isPositive);
    void ForceUpdateChallengeCombos(int32_t deductBy);
    // Opens the end panel on `result` once no reward popup is up.
    void LaunchEndPanel(RoundResult result);
    void CloseEndPanel();

    wg::Vec2 StartPos() const { return startPos; }
    wg::GameObject* CombosRect() const { return combosRect.Get(); }
    wg::GameObject* EndPanelList() const { return endPanel.Get(); }
    const std::vector<wg::Ref<wg::GameObject>>& SubmittedWordSpawns() const {
        return submittedWordSpawns;
    }
    // The missed words' heading, words and fold, in list order.
    const std::vector<wg::Ref<wg::GameObject>>& MissedWordSpawns() const {
        return missedWordSpawns;
    }
    // Whether the end panel is up with its buttons faded in.
    bool EndPanelOpen() const { return endPanelOpen; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    // The points of an accepted word fly to the score.
    void OnWordScored(int32_t points);

    // In-round sequences.
    wg::Sequence SpawnText(std::string text, wg::Ref<wg::ui::Label> target, bool isScore);
    wg::Sequence FadeMoveToTarget(wg::Ref<wg::GameObject> spawn, wg::Vec3 endTarget,
                                  std::string text);
    wg::Sequence Rise(wg::GameObject& spawn, wg::ui::Label& label);
    wg::Sequence FadeText(wg::Ref<wg::GameObject> spawn, std::string message);
    wg::Sequence AddTime();
    wg::Sequence SwapColorAndBack(wg::Color flash);
    wg::Sequence ChangeComboSize(bool isPositive);
    // Floating texts shown at once stand apart instead of printing over each other: lane i of
    // a set starts `step` x i from its origin (a 75-unit rise plus a line of text, so a text
    // rising in one lane never reaches the next), and is free again once its text has gone
    // back to the pool. Points and rejections rise over the board, extra seconds under the
    // clock.
    struct FloatLanes {
        wg::Vec2 origin;
        float step = 0;
        std::vector<wg::Ref<wg::GameObject>> held;
        std::size_t Free() const;
    };
    // In the lowest free lane of `lanes`.
    wg::GameObject* SpawnFloating(const char* prefab, FloatLanes& lanes);
    bool RoundIsTimed() const;
    // The countdown for a timed mode, the End button for an untimed one.
    void ShowClockOrEndButton();

    // End-panel sequences.
    wg::Sequence StartEndPanel(bool fadeIn);
    wg::Sequence FadeCanvasGroup(wg::Ref<wg::ui::CanvasGroup> group, float startAlpha,
                                 float endAlpha, float duration);
    wg::Sequence AddCoinsEarnedToTotal();
    void EndPanel();

    // The missed words under the found ones (HUDMissedWords.cpp).
    void FillMissedWords(const MissedWords& missed);
    // Spawns lines for `words` while `room` lasts; returns how many did not fit.
    std::size_t SpawnMissedWords(const std::vector<std::string>& words, std::size_t& room);
    void SayHowManyLeftOut(std::size_t leftOut);
    WinWord* SpawnListLine(const std::string& left, const std::string& right, float pillAlpha);
    static std::function<void()> DefineOnTap(std::string word);

    wg::Ref<ScoreController> score;
    std::vector<Subscription> subscriptions;
    // The result the end panel shows (or is about to).
    RoundResult shown;
    wg::Ref<wg::GameObject> endPanel;
    wg::Ref<wg::GameObject> curOpenBotPanel;
    wg::Ref<wg::GameObject> combosRect;
    wg::Ref<wg::ui::CanvasScaler> canvasScaler;
    std::vector<wg::Ref<wg::GameObject>> submittedWordSpawns;
    std::vector<wg::Ref<wg::GameObject>> missedWordSpawns;
    wg::Vec2 startPos;
    static constexpr float kFloatLaneRise = 140;
    static constexpr float kUnderClock = -190;  // where extra seconds start, from the clock
    FloatLanes boardLanes{{}, kFloatLaneRise, {}};
    FloatLanes clockLanes{{}, -kFloatLaneRise, {}};
    // The rejection on show: a new one replaces it rather than stacking.
    wg::Ref<wg::GameObject> failMessage;
    wg::SequenceHandle failMessageFade;
    wg::Color timeNormalColor = wg::Color::White();
    wg::Color comboOrigColor = wg::Color::White();
    bool endPanelOpen = false;
};
