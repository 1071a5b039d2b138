#pragma once
// The loader scene's progress bar: a slow fill while the word lists load, then a quick final
// fill, after which the scene "title" replaces the loader scene. Also turns the spinner icon and
// pulses the loading text.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Label.h"
#include "game/core/SceneNames.h"

class LoadingBar : public wg::Component {
public:
    // Full width of the bar.
    static constexpr float maxX = 564;
    // Where the slow fill stops: 87 % of the full width.
    static constexpr float slowFillTarget = 490.68f;
    // Seconds of real time the final fill takes.
    static constexpr float finishSeconds = 0.7f;
    // Degrees per second of real time the spinner turns (clockwise).
    static constexpr float spinDegreesPerSecond = -450;
    static constexpr const char* nextScene = kTitleScene;

    // The spinning icon and the pulsing loading text; set in the scene.
    wg::Ref<wg::GameObject> spinRect;
    wg::Ref<wg::ui::Label> loaderTxt;

    // The bar's current width: the x of its rectangle's size.
    float CurX() const { return GetTransform().sizeDelta.x; }
    void SetCurX(float width) { GetTransform().sizeDelta.x = width; }

    // Starts the slow fill, whose spring takes `totalTime` seconds as its smoothing time, and
    // the spinner. A second call restarts the fill with the new time.
    void Init(float totalTime);
    // Stops the slow fill and runs the final fill; then "title" opens.
    void Finish();

    // The smoothing time of the slow fill since Init; nothing before.
    std::optional<float> SlowFillTime() const { return slowFillTime; }

private:
    wg::Sequence AnimateLoad(float totalTime);
    wg::Sequence AnimateFinish();
    wg::Sequence SpinAndFadeText();

    wg::SequenceHandle routine;
    wg::SequenceHandle spinner;
    std::optional<float> slowFillTime;
    bool finishing = false;
};
