#include "game/startup/LoadingBar.h"

#include <cmath>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"

void LoadingBar::Init(float totalTime) {
    StopSequence(routine);
    slowFillTime = totalTime;
    routine = StartSequence(AnimateLoad(totalTime));
    // A second Init leaves a running loop alone; two loops would turn the icon at double speed.
    if (!spinner.IsRunning()) {
        spinner = StartSequence(SpinAndFadeText());
    }
}

void LoadingBar::Finish() {
    if (finishing) {
        return;  // the final fill and the scene load are already under way
    }
    finishing = true;
    StopSequence(routine);
    StartSequence(AnimateFinish());
}

wg::Sequence LoadingBar::AnimateLoad(float totalTime) {
    float velocity = 0;
    while (CurX() < slowFillTarget) {
        SetCurX(wg::SmoothDamp(CurX(), slowFillTarget, velocity, totalTime, wg::Time::DeltaTime()));
        co_await wg::NextFrame();
    }
}

wg::Sequence LoadingBar::AnimateFinish() {
    const float startX = CurX();
    std::shared_ptr<wg::AsyncSceneLoad> load =
        wg::SceneManager::Current().LoadSceneAsync(nextScene);
    load->allowSceneActivation = false;
    // Real time, from the start of this frame: a stopped game clock does not hold the bar, and
    // its first step is taken at once.
    auto fill = wg::Tween(
        finishSeconds,
        [this, startX](float t) {
            SetCurX(wg::Smoothstep(startX, maxX, t));
            return true;
        },
        wg::TweenEnd::FrameAfterLast, wg::TweenClock::Real);
    co_await fill;
    load->allowSceneActivation = true;
}

wg::Sequence LoadingBar::SpinAndFadeText() {
    for (;;) {
        if (wg::GameObject* icon = spinRect.Get()) {
            float& rotation = icon->GetTransform().localRotation;
            // The remainder keeps the angle between -360 and 360, so it does not lose float
            // precision by growing.
            rotation =
                std::fmod(rotation + spinDegreesPerSecond * wg::Time::UnscaledDeltaTime(), 360.0f);
        }
        if (wg::ui::Label* text = loaderTxt.Get()) {
            text->color.a = wg::PingPong(0.5f * static_cast<float>(wg::Time::GameTime()), 1);
        }
        co_await wg::NextFrame();
    }
}
