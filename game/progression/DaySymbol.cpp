/*
 * Finds the label and images of one day by their place in the object tree and fades the images in
 * on a staggered timetable. Init must run before StartAnimation, because the sequence works on the
 * references Init stores. A missing part is logged and its step of the animation is skipped. Days
 * that are not started keep the look they were built with.
 */
#include "game/progression/DaySymbol.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/progression/ScalePulse.h"

namespace {

// Accepts null and returns null for a childless object, so the lookups in Init can be chained
// without a check at each level.
wg::GameObject* FirstChild(wg::GameObject* object) {
    return object && object->ChildCount() > 0 ? &object->Child(0) : nullptr;
}

}  // namespace

void DaySymbol::Init(int coinReward) {
    wg::GameObject& day = GetGameObject();
    wg::GameObject* amount = day.Find("Reward/Amount");
    rewardAmount = amount ? amount->GetComponent<wg::ui::Label>() : nullptr;
    if (rewardAmount) {
        rewardAmount->SetText(std::string("+").append(std::to_string(coinReward)));
    } else {
        wg::Log::Error("Daily reward day without Reward/Amount label: " + day.Path());
    }
    wg::GameObject* fillObject = FirstChild(day.Find("Dot_Base"));
    fill = fillObject ? fillObject->GetComponent<wg::ui::Image>() : nullptr;
    wg::GameObject* tickObject = FirstChild(fillObject);
    checkmark = tickObject ? tickObject->GetComponent<wg::ui::Image>() : nullptr;
    if (!fill || !checkmark)
        wg::Log::Error("Daily reward day without fill and tick: " + day.Path());
}

void DaySymbol::StartAnimation(float delay) {
    StartSequence(AnimateDay(delay));
}

wg::Sequence DaySymbol::AnimateDay(float delay) {
    // Both images are switched on but fully transparent before the wait, so nothing shows until
    // the day's turn comes.
    for (const auto& image : {fill, checkmark}) {
        if (!image) continue;
        image->GetGameObject().SetActive(true);
        image->color = wg::Color::White().WithAlpha(0);
    }
    // With a delay of 0.8 the fill starts at 2.05 s, the tick at 2.35 s and the amount's pulse at
    // 2.7 s. The fades are started rather than awaited, so they overlap the later steps.
    co_await wg::WaitSeconds(delay + 1.25f);
    StartSequence(Fade(fill));
    co_await wg::WaitSeconds(0.3f);
    StartSequence(Fade(checkmark));
    if (checkmark) StartSequence(ScalePulse(&checkmark->GetGameObject(), 1.4f, 0.2f));
    co_await wg::WaitSeconds(0.35f);
    if (rewardAmount) co_await ScalePulse(&rewardAmount->GetGameObject(), 1.3f, 0.2f);
}

wg::Sequence DaySymbol::Fade(wg::Ref<wg::ui::Image> image) {
    // Eases from wherever the alpha is now, so the fade slows as it nears full.
    return wg::Tween(
        3,
        [image](float t) {
            // The image may be destroyed during the fade, or may never have been found, so it is
            // tested on each step.
            if (!image) return false;
            image->color = wg::Color::White().WithAlpha(wg::Smoothstep(image->color.a, 1, t));
            return true;
        },
        wg::TweenEnd::FrameAfterLast);
}
