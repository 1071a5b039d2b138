/*
 * Turns what a ScoreController publishes into label texts, sounds and short animations. Observe
 * subscribes the handlers, which start sequences, while OnFrame polls the clock instead of waiting
 * for a signal. A floating text is spawned from the object pool into a lane, animated, and
 * returned to the pool, which frees the lane for the next one. The score label changes only when
 * the points text has reached it, so it trails the real score for the length of the flight.
 */
#include "game/round/HUDController.h"

#include <algorithm>

#include "engine/core/Current.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Tween.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Label.h"
#include "game/core/Modes.h"
#include "game/core/PlayerSettings.h"
#include "game/core/StaticData.h"
#include "game/presentation/SoundController.h"
#include "game/round/LowTimeWarning.h"
#include "game/round/RoundPulse.h"
#include "game/round/RoundTexts.h"
#include "game/round/ScoreController.h"

namespace {

// One combo level multiplies the badge's scale by this, and a lost level divides by it, so a gain
// and a loss cancel out unless the size limits cut one of them short.
constexpr float kBadgeStep = 1.075f;

void SetUniformScale(wg::GameObject& object, float s, float z = 1) {
    object.GetTransform().localScale = {s, s, z};
}

// A floating text's label, showing `text` and transparent until it rises; none, with the copy
// back in its pool, when the template has no label.
wg::ui::Label* FloatingLabel(wg::GameObject& spawn, std::string text) {
    auto* label = spawn.GetComponentInChildren<wg::ui::Label>();
    if (!label) {
        wg::ObjectPool::Return(spawn);
        return nullptr;
    }
    label->SetText(std::move(text));
    // Only the alpha matters for the start: Rise brings it from 0 to 1. The white tint also
    // replaces whatever colour the label had.
    label->color = {1, 1, 1, 0};
    return label;
}

}  // namespace

void HUDController::Observe(ScoreController& round, Signal<const std::string&>& messages) {
    score = &round;
    // Each handler checks the HUD is alive: a subscription ends with the HUD, but a handler may
    // be running as the scene goes.
    const wg::Ref<HUDController> self = this;
    // Dropping the old subscriptions first means a second call to Observe does not handle an event
    // twice.
    subscriptions.clear();
    subscriptions.push_back(round.wordScored.Subscribe([self](const std::string&, int32_t points) {
        if (self) self->OnWordScored(points);
    }));
    subscriptions.push_back(round.comboStepped.Subscribe([self](bool up) {
        if (self) self->UpdateChallengeCombos(up);
    }));
    subscriptions.push_back(round.combosLost.Subscribe([self](int32_t levels) {
        if (self) self->ForceUpdateChallengeCombos(levels);
    }));
    subscriptions.push_back(round.roundEnded.Subscribe([self](const RoundResult& result) {
        if (self) self->LaunchEndPanel(result);
    }));
    subscriptions.push_back(messages.Subscribe([self](const std::string& message) {
        if (self) self->OnFailedWord(message);
    }));
}

void HUDController::OnCreate() {
    wg::Current<HUDController>::Install(*this);
    // The list of found words is the end container's "EndPanel", or one level down when it
    // scrolls in a window of its own (a masked well); without it the panel shows the results
    // and no list.
    if (endContainer) {
        endPanel = endContainer->Find("EndPanel");
        for (const auto& child : endContainer->Children())
            if (!endPanel) endPanel = child->Find("EndPanel");
        if (!endPanel) wg::Log::Error("The end panel has no \"EndPanel\" list of found words");
    }
    // OnFrame overwrites the label's colour under ten seconds, so the colour set in the scene is
    // kept here to go back to.
    if (timeText) timeNormalColor = timeText->color;
    if (scoreText) scoreText->SetText("0");
}

void HUDController::OnDestroy() {
    wg::Current<HUDController>::Uninstall(*this);
    subscriptions.clear();
}

void HUDController::OnStart() {
    canvasScaler = GetGameObject().GetComponentInParent<wg::ui::CanvasScaler>();
    // combosRect is set in Combos only. In the other modes it stays null, and the methods that
    // resize the badge return early on that.
    if (StaticData::GAMETYPE_SELECTED == StaticData::GAMETYPE::Combos && combosText) {
        combosRect = combosText->GetGameObject().Parent();
        if (combosRect) {
            combosRect->SetActive(true);
            SetUniformScale(*combosRect, combosRectMinSize, 0);
        }
        // score comes from Observe, which therefore has to run before OnStart for the badge to
        // open with the right count.
        if (score) {
            combosText->SetText(RoundTexts::ComboText(score->NumCombos()));
        }
        comboOrigColor = combosText->color;
    }
    // Where floating texts appear: a little above the end row, in this object's space.
    const float height = canvasScaler ? canvasScaler->referenceResolution.y : 1920.0f;
    // The origin's height as a fraction of the canvas, with 0.5 at local y 0. Taking off 0.425
    // rather than 0.5 below lifts the texts by 0.075 of the height: at 1920 units, a row at local
    // y -480 gives v = 0.25 and a start at -336, which is 144 above the row.
    float v = 0.5f;
    if (floatOrigin) {
        const wg::Vec3 world = floatOrigin->GetTransform().WorldPosition();
        const wg::Vec2 local = GetTransform().InverseTransformPoint({world.x, world.y});
        v = local.y / height + 0.5f;
    }
    startPos = {0, (v - 0.425f) * height};
    boardLanes.origin = startPos;
    ShowClockOrEndButton();
    // Starting the loop and pausing it at once leaves OnFrame with nothing but UnPause and Pause
    // to call as the clock crosses ten seconds.
    if (timerLowAudioSrc) {
        timerLowAudioSrc->SetLoop(true);
        timerLowAudioSrc->Play();
        timerLowAudioSrc->Pause();
    }
}

// The observed round decides; the global selection stands in only while no round has been set.
bool HUDController::RoundIsTimed() const {
    const StaticData::GAMETYPE mode = score ? score->Type() : StaticData::GAMETYPE_SELECTED;
    return ScoreRules::SettingsFor(mode).hasClock;
}

void HUDController::ShowClockOrEndButton() {
    const bool timed = RoundIsTimed();
    if (timePanel) timePanel->SetActive(timed);
    if (endRoundButton) endRoundButton->SetActive(!timed);
}

void HUDController::OnFrame() {
    SoundController* sound = wg::Current<SoundController>::Get();
    // Set ahead of the early returns, so a change of the volume setting reaches the loop even
    // while the round is paused.
    if (timerLowAudioSrc && sound) timerLowAudioSrc->SetVolume(sound->SFXVolume() * 0.4f);
    // An untimed round never runs low, nor one whose clock stands for a question.
    if (StaticData::IS_PAUSED || !RoundIsTimed() || (score && score->ClockHeld())) {
        // Without this the warning loop would play on through a pause. The clock label just keeps
        // its last text.
        if (timerLowAudioSrc) timerLowAudioSrc->Pause();
        return;
    }
    if (!score || !timeText) return;
    // The clock may dip below zero on the frame that ends the round; it never reads negative.
    const float remaining = score->GameTimeRemaining();
    timeText->SetText(RoundTexts::GroupedWhole(std::max(0.0f, remaining)));
    // Exactly 10 seconds still counts as normal. Both outcomes are applied every frame, so extra
    // seconds that lift the clock back over the limit restore the colour and silence the loop.
    const bool low = remaining < 10;
    timeText->color = low ? timeLowColor : timeNormalColor;
    if (lowTimeWarning) lowTimeWarning->Show(low, remaining);
    if (timerLowAudioSrc) {
        if (low) {
            timerLowAudioSrc->UnPause();
        } else {
            timerLowAudioSrc->Pause();
        }
    }
}

void HUDController::OnWordScored(int32_t points) {
    if (particleSubmit) particleSubmit();
    // The score label is not touched here; SpawnText writes the new total when the points land on
    // it.
    StartSequence(SpawnText(RoundTexts::PointsText(points), scoreText, true));
}

void HUDController::OnFailedWord(const std::string& message) {
    if (failMessage && failMessage->ActiveSelf()) {
        // The fade has to stop before its object goes back to the pool. Left running, it would go
        // on animating a pooled copy and return it a second time.
        StopSequence(failMessageFade);
        wg::ObjectPool::Return(*failMessage);
    }
    failMessage = SpawnFloating(kFailMessagePrefab, boardLanes);
    if (failMessage) failMessageFade = StartSequence(FadeText(failMessage, message));
}

// Returns held.size() when every lane is taken, which SpawnFloating reads as the cue to append
// one. A lane counts as free when its object is gone or inactive.
std::size_t HUDController::FloatLanes::Free() const {
    for (std::size_t lane = 0; lane < held.size(); ++lane)
        if (!held[lane] || !held[lane]->ActiveSelf()) return lane;
    return held.size();
}

wg::GameObject* HUDController::SpawnFloating(const char* prefab, FloatLanes& lanes) {
    const std::size_t lane = lanes.Free();
    // With a step of 140, board lanes 0, 1 and 2 start at the origin, 140 above it and 280 above
    // it. The clock's step is negative, so its lanes go downwards.
    const wg::Vec2 at{lanes.origin.x, lanes.origin.y + lanes.step * static_cast<float>(lane)};
    wg::GameObject* spawn = wg::ObjectPool::Spawn(prefab, &GetGameObject(), {at.x, at.y, 0});
    // Clearing comes before the new lane is stored, or it would wipe that entry too. A stale entry
    // would make its old lane look taken, because the reused object is active again.
    if (!spawn) return nullptr;
    // A pooled object comes back in a new lane; the old one it held is free.
    for (FloatLanes* set : {&boardLanes, &clockLanes})
        for (auto& held : set->held)
            if (held == spawn) held = {};
    if (lane == lanes.held.size()) lanes.held.emplace_back();
    lanes.held[lane] = spawn;
    wg::Transform& t = spawn->GetTransform();
    // A flight ends at its target with a scale of 0.25, so position and scale are set afresh for a
    // reused copy.
    t.anchoredPosition = at;
    t.localScale = {1, 1, 1};
    spawn->SetAsLastSibling();
    return spawn;
}

// Flies a text to its label, then updates and pulses that label. The parameters are values because
// the sequence outlives the call that started it, and target is tested again after the waits since
// the label may go in the meantime.
wg::Sequence HUDController::SpawnText(std::string text, wg::Ref<wg::ui::Label> target,
                                      bool isScore) {
    if (!target) co_return;
    // Extra seconds rise from just under the clock, away from the points over the board, whose
    // flights they would otherwise cross; more of them at once stand one below the other.
    if (!isScore) {
        const wg::Vec3 clock = target->GetTransform().WorldPosition();
        clockLanes.origin =
            GetTransform().InverseTransformPoint({clock.x, clock.y}) + wg::Vec2{0, kUnderClock};
    }
    wg::Ref<wg::GameObject> spawn =
        isScore ? SpawnFloating(kPointsPrefab, boardLanes) : SpawnFloating(kTimePrefab, clockLanes);
    if (!spawn || !target) co_return;
    co_await FadeMoveToTarget(spawn, target->GetTransform().WorldPosition(), std::move(text));
    // Started without waiting, so the score updates at once while the extra seconds rise. AddTime
    // comes back through SpawnText with isScore false, which keeps this branch from starting
    // another.
    if (isScore && StaticData::GAMETYPE_SELECTED == StaticData::GAMETYPE::RapidFire) {
        StartSequence(AddTime());
    }
    if (isScore && target) {
        if (score) {
            // Reads the current total rather than adding this word's points, so overlapping
            // flights cannot leave a wrong sum on the label.
            target->SetText(RoundTexts::GroupedWhole(score->GameScore()));
        }
    }
    if (target) co_await ScaleUpDown(&target->GetGameObject());
}

// Only shows the added seconds; the clock itself is not changed here.
wg::Sequence HUDController::AddTime() {
    co_await SpawnText(RoundTexts::ExtraTimeText(StaticData::TIMER_ADD), timeText, false);
}

// Lifts the text by 75 units in half a second. Scale and opacity run on 2 * t, so they reach their
// full values halfway through while the text is still climbing. The tween holds references to
// spawn and label, so both must outlive it; callers await it while holding their own Refs.
wg::Sequence HUDController::Rise(wg::GameObject& spawn, wg::ui::Label& label) {
    const float y = spawn.GetTransform().anchoredPosition.y;
    return wg::Tween(
        0.5f,
        [&spawn, &label, y](float t) {
            wg::Transform& tr = spawn.GetTransform();
            tr.anchoredPosition.y = wg::Smoothstep(y, y + 75, t);
            const float s = wg::Smoothstep(0.8f, 1, 2 * t);
            tr.localScale = {s, s, s};
            label.color.a = wg::Smoothstep(0, 1, 2 * t);
            return true;
        },
        wg::TweenEnd::InLastFrame);
}

wg::Sequence HUDController::FadeMoveToTarget(wg::Ref<wg::GameObject> spawn, wg::Vec3 endTarget,
                                             std::string text) {
    wg::Ref<wg::ui::Label> label = FloatingLabel(*spawn, std::move(text));
    if (!label) co_return;
    co_await Rise(*spawn, *label);

    wg::Transform& tr = spawn->GetTransform();
    // Taken after Rise has finished, so the flight begins at the raised position and not at the
    // lane's start.
    const wg::Vec3 from = tr.WorldPosition();
    const float fromScale = tr.localScale.x;
    wg::Transform* parent = tr.Parent();
    auto flight = wg::Tween(
        0.3f,
        [&tr, parent, from, fromScale, endTarget](float t) {
            const float s = wg::Smoothstep(fromScale, 0.25f, t);
            tr.localScale = {s, s, s};
            const wg::Vec2 world{wg::Smoothstep(from.x, endTarget.x, t),
                                 wg::Smoothstep(from.y, endTarget.y, t)};
            // The layout places rect objects from their anchored position every frame.
            tr.anchoredPosition = parent ? parent->InverseTransformPoint(world) : world;
            return true;
        },
        wg::TweenEnd::InLastFrame);
    co_await flight;
    // Makes the object inactive, which is what frees its lane in FloatLanes::Free.
    wg::ObjectPool::Return(*spawn);
}

namespace {

// A press, a tap or a key in this frame: the player has moved on.
bool PlayerActed() {
    const wg::Input& input = wg::Input::Current();
    const auto& pointers = input.PointerEvents();
    return !input.KeyEvents().empty() ||
           std::any_of(pointers.begin(), pointers.end(), [](const wg::PointerEvent& event) {
               // Moves and releases do not count, so letting go of a button is not taken for a new
               // action.
               return event.type == wg::PointerEvent::Type::Down;
           });
}

}  // namespace

// Without relaxed timing a message lasts 1.5 seconds: 0.5 rising, 0.5 standing and 0.5 for the
// fade. OnFailedWord can stop this sequence at any of its waits, and then returns the object
// itself.
wg::Sequence HUDController::FadeText(wg::Ref<wg::GameObject> spawn, std::string message) {
    wg::Ref<wg::ui::Label> label = FloatingLabel(*spawn, std::move(message));
    if (!label) co_return;
    co_await Rise(*spawn, *label);
    if (PlayerSettings::RelaxedTiming()) {
        // The reason stays to be read at the player's own pace, until they act again.
        co_await wg::WaitUntil(PlayerActed);
    } else {
        co_await wg::WaitSeconds(0.5f);
    }
    // label is captured by reference, which holds because this sequence stays suspended at the
    // co_await below, with its locals alive, until the tween ends. The text is fully transparent
    // halfway through, as the alpha runs on 2 * t.
    auto fade = wg::Tween(
        0.5f,
        [&label](float t) {
            label->color.a = wg::Smoothstep(1, 0, 2 * t);
            return true;
        },
        wg::TweenEnd::InLastFrame);
    co_await fade;
    wg::ObjectPool::Return(*spawn);
}

void HUDController::UpdateChallengeCombos(bool isPositive) {
    SoundController* sound = wg::Current<SoundController>::Get();
    if (sound) sound->PlayAddRemoveCombos(isPositive, comboAudioSource);
    if (combosText && score) combosText->SetText(RoundTexts::ComboText(score->NumCombos()));
    // A gain flashes white and pulses the label; a loss flashes red and adds a second sound. Both
    // then resize the badge.
    wg::Color flash = wg::Color::White();
    if (isPositive) {
        if (combosText) StartSequence(ScaleUpDown(&combosText->GetGameObject()));
    } else {
        if (sound) {
            sound->PlayClip("REMOVE COMBO", boardAudio);
        }
        flash = {1, 0, 0, 1};
    }
    StartSequence(SwapColorAndBack(flash));
    StartSequence(ChangeComboSize(isPositive));
}

wg::Sequence HUDController::SwapColorAndBack(wg::Color flash) {
    // Starts from the stored colour, not the label's present one, so a flash that begins during
    // another cannot take a half-blended colour for the normal one.
    const wg::Color orig = comboOrigColor;
    for (const auto& [from, to] : {std::pair{orig, flash}, std::pair{flash, orig}}) {
        auto phase = wg::Tween(
            0.15f,
            [this, from = from, to = to](float t) {
                // The label can go between frames, so it is tested on each step and again after
                // each phase.
                if (!combosText) return false;
                combosText->color = {wg::Smoothstep(from.r, to.r, t),
                                     wg::Smoothstep(from.g, to.g, t),
                                     wg::Smoothstep(from.b, to.b, t), 1};
                return true;
            },
            wg::TweenEnd::InLastFrame);
        co_await phase;
        if (!combosText) co_return;
    }
    // The tween forces alpha to 1, so this last write also brings back the original alpha.
    combosText->color = orig;
}

wg::Sequence HUDController::ChangeComboSize(bool isPositive) {
    if (!combosRect) co_return;
    const float from = combosRect->GetTransform().localScale.x;
    // From 0.5 a gain leads to 0.5375. A loss at 0.5 would give about 0.465 and is held at the
    // default minimum of 0.5.
    const float to = std::clamp(isPositive ? from * kBadgeStep : from / kBadgeStep,
                                combosRectMinSize, combosRectMaxSize);
    auto resize = wg::Tween(
        0.4f,
        [this, from, to](float t) {
            if (!combosRect) return false;
            SetUniformScale(*combosRect, wg::Smoothstep(from, to, t), 0);
            return true;
        },
        wg::TweenEnd::InLastFrame);
    co_await resize;
}

// Applies several lost levels in one jump, without a tween. With the default limits, three levels
// from 0.6 go to about 0.558, then 0.519, then 0.483, which is clamped to 0.5.
void HUDController::ForceUpdateChallengeCombos(int32_t deductBy) {
    if (!combosRect || deductBy <= 0) return;
    float s = combosRect->GetTransform().localScale.x;
    // A long absence can cost many levels; the badge stops shrinking at its minimum.
    for (int32_t i = 0; i < deductBy && s > combosRectMinSize; ++i) {
        s = std::clamp(s / kBadgeStep, combosRectMinSize, combosRectMaxSize);
    }
    SetUniformScale(*combosRect, s, 0);
}
