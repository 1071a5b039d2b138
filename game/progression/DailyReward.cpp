/*
 * Init fills the popup and starts WaitForAnimations, which sets animationsFinished once the ticks
 * and the total's pulse are over. OnClose does nothing until that flag is set, then starts
 * ExitAndDestroy, which shows the coins arriving, gives up the reward hold and destroys the
 * object.
 */
#include "game/progression/DailyReward.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/presentation/Clip.h"
#include "game/presentation/SoundController.h"
#include "game/progression/DaySymbol.h"
#include "game/progression/ScalePulse.h"
#include "game/progression/UserController.h"

namespace {

SoundController* Sound() {
    return wg::Current<SoundController>::Get();
}

}  // namespace

// 1.05946 is about the twelfth root of two, one semitone, and step 8 plays at pitch 1. Day 0 gives
// -8 semitones, about 0.63; day 4 gives +4, about 1.26. A day outside the table makes at() throw.
float DailyReward::NotePitch(int day) {
    return std::pow(1.05946f, static_cast<float>(kNoteSteps.at(day) - 8));
}

void DailyReward::Init(int dayCount) {
    OpenReward();
    // The server chooses the day count; keep the reward within the balance's range.
    const int64_t reward = static_cast<int64_t>(std::max(dayCount, 0)) * COIN_REWARD;
    // The product is taken in 64 bits so that a huge day count is capped here instead of
    // overflowing int. Days past the fifth still count: 7 days give 350.
    coinReward = static_cast<int>(std::min<int64_t>(reward, std::numeric_limits<int32_t>::max()));
    if (totCoinsText) totCoinsText->SetText(std::string("+").append(std::to_string(coinReward)));

    const int days = std::min<int>(kDays, static_cast<int>(dayGOs.size()));
    if (days < kDays) wg::Log::Error("Daily reward popup has " + std::to_string(days) + " days");
    for (int i = 0; i < days; ++i) {
        Clip note("ADD TO SCORE", 0.3f, 0, i * kDaySpacing + 1.7f, pitchedSource);
        if (!dayGOs[i]) continue;
        DaySymbol& day = dayGOs[i]->AddComponent<DaySymbol>();
        day.Init(COIN_REWARD * (i + 1));
        if (i < dayCount) {
            day.StartAnimation(i * kDaySpacing);
            note.pitch = NotePitch(i);
            if (Sound()) Sound()->PlayClip(note);
        }
    }
    // Three days reached wait 3 * 0.8 + 1.25 = 3.65 s before the total pulses.
    StartSequence(WaitForAnimations(std::min(dayCount, kDays) * kDaySpacing + 1.25f));
}

void DailyReward::PlayFanfare() {
    Sound()->PlayClip(Clip("ACHIEVEMENT EARNED", 0.3f, 0, 0.15f));
}

wg::Sequence DailyReward::WaitForAnimations(float delay) {
    co_await wg::WaitSeconds(delay);
    if (totCoinsText) co_await ScalePulse(&totCoinsText->GetGameObject(), 1.5f, 0.2f);
    animationsFinished = true;
}

void DailyReward::OnClose() {
    if (!animationsFinished) return;
    animationsFinished = false;  // one close only
    BeginClose();
    StartSequence(ExitAndDestroy());
}

wg::Sequence DailyReward::ExitAndDestroy() {
    PlayAnimation("ZoomOut");
    co_await FadeBackdrop(0);
    ChooseReward();
    HideAnimation();
    // The clear backdrop stays for the tail; it must not keep taps from the screen below.
    if (blackFade) blackFade->raycastTarget = false;
    // Released before the six-second tail, so the end-of-round panel need not wait for the
    // object's destruction.
    ReleaseReward();
    co_await wg::WaitSeconds(6);
    wg::Destroy(GetGameObject());
}

void DailyReward::ChooseReward() {
    if (UserController* bar = wg::Current<UserController>::Get()) bar->ShowCoinsArriving(coinReward);
    coinReward = 0;
}
