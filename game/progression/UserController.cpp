/*
 * Runs the status bar: coin total, level and progress, the coin award animation and the rebuild of
 * the locked clothing lists. Figures are read from PlayerData whenever they are shown, so the bar
 * keeps no total of its own. Awards run as sequences that credit the profile first and animate
 * afterwards. The rebuild is spread over frames and reports through StaticData::IS_LISTS_DONE,
 * which must end up true even when the rebuild cannot start.
 */
#include "game/progression/UserController.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Tween.h"
#include "engine/ui/Label.h"
#include "game/characters/SkeletonTools.h"
#include "game/core/PlayerData.h"
#include "game/core/StaticData.h"
#include "game/presentation/SoundController.h"
#include "game/progression/ScalePulse.h"

void UserController::OnCreate() {
    wg::Current<UserController>::Install(*this);
}

void UserController::OnStart() {
    // If coinsPrefab stays empty, AddCoinsToTotal leaves out the flying label but still credits
    // the coins, plays the jingle and pulses the counter.
    if (wg::Templates::Has(kCoinsPrefab)) {
        coinsPrefab = kCoinsPrefab;
    } else {
        wg::Log::Error(std::string("Status bar: no template ") + kCoinsPrefab);
    }
    ShowCoinTotal();
    // The profile's level and progress, not only once experience next changes: a new scene's
    // bar would otherwise show level 1 and an empty bar after a level-up.
    UpdateXPInfo();
}

void UserController::OnDestroy() {
    wg::Current<UserController>::Uninstall(*this);
}

void UserController::ShowCoinTotal() {
    if (totalCoins) totalCoins->SetText(std::to_string(PlayerData::GetCoinTotal()));
}

// The level fraction is used directly as the bar's horizontal scale, so 0.25 draws a quarter of
// the width.
void UserController::UpdateXPInfo() {
    if (xpLevelText) xpLevelText->SetText(std::to_string(PlayerData::PLAYER_LEVEL));
    if (xpProgressBar)
        xpProgressBar->GetTransform().localScale = {PlayerData::PLAYER_LEVEL_PERCENT, 1, 1};
}

void UserController::StartCreateLockedEqLists() {
    // A rebuild still under way is stopped first; otherwise two would append to the same lists and
    // enter pieces twice.
    if (createEqListsRoutine.IsRunning()) StopSequence(createEqListsRoutine);
    createEqListsRoutine = StartSequence(CreateLockedEqLists());
    if (!createEqListsRoutine.Valid()) {
        // A disabled status bar cannot run the rebuild; scene changes must not wait on it.
        wg::Log::Warning("Status bar inactive; locked-clothing lists left as they were");
        StaticData::IS_LISTS_DONE = true;
    }
}

// Checks one piece per frame, so 30 pieces take 30 frames, and the lists are incomplete until the
// flag turns true. A piece unlocked after its turn stays listed; prizes::DrawOutfit drops such
// entries when it draws them.
wg::Sequence UserController::CreateLockedEqLists() {
    StaticData::IS_LISTS_DONE = false;
    const auto& counts = SkeletonTools::equipmentCounts;
    for (size_t t = 0; t < counts.size(); ++t) {
        // Replaces the old list with an empty one, so a rebuild starts clean and a type with no
        // locked pieces ends up with an empty list, not an unset one.
        PlayerData::LOCKED_EQ_LISTS[t].emplace();
        for (int i = 0; i < counts[t]; ++i) {
            if (!PlayerData::IsEquipmentUnlocked(static_cast<int>(t), i))
                PlayerData::LOCKED_EQ_LISTS[t]->push_back(i);
            co_await wg::NextFrame();
        }
    }
    StaticData::IS_LISTS_DONE = true;
}

void UserController::AddCoinsToPlayerAccount(int coinsToAdd) {
    StartSequence(AddCoinsToTotal(coinsToAdd));
}

void UserController::DismissMessage(std::string_view, int coinsToAdd) {
    StartSequence(AddCoinsToTotal(coinsToAdd));
}

void UserController::ShowCoinsArriving(int coins) {
    StartSequence(AddCoinsToTotal(coins, false));
}

// With `credit` false only the animation plays and the profile is left alone, as ShowCoinsArriving
// needs.
wg::Sequence UserController::AddCoinsToTotal(int coinsToAdd, bool credit) {
    wg::GameObject* copy = nullptr;
    if (!coinsPrefab.empty()) copy = wg::Instantiate(coinsPrefab, GetGameObject().Parent());
    if (copy && totalCoins) {
        const wg::Vec3 target = totalCoins->GetTransform().WorldPosition();
        StartSequence(FadeMoveToTarget(copy, target.XY(),
                                       std::string("+").append(std::to_string(coinsToAdd))));
    }
    // Credited before the first wait, so the coins are the player's even if the bar is destroyed
    // during the animation.
    if (credit) PlayerData::AddCoins(coinsToAdd);
    co_await wg::WaitSeconds(0.55f);

    if (SoundController* sound = wg::Current<SoundController>::Get()) sound->PlayCoinsJingle(coinsToAdd);
    co_await wg::WaitSeconds(0.45f);

    if (totalCoins)
        StartSequence(ScalePulse(&totalCoins->GetGameObject(), kPulseScale, kPulseSeconds));
    // Waits for one phase of the pulse, so the new total appears as the counter is at its largest,
    // about one second plus kPulseSeconds after the start. The total is read at that moment, so
    // overlapping awards show their combined sum.
    co_await wg::WaitSeconds(kPulseSeconds);

    ShowCoinTotal();
}

// The parameters are taken by value because the sequence outlives the call that starts it. `copy`
// is tested again after each wait, as the object may be destroyed in between.
wg::Sequence UserController::FadeMoveToTarget(wg::Ref<wg::GameObject> copy, wg::Vec2 target,
                                              std::string text) {
    if (!copy) co_return;
    wg::ui::Label* label = copy->GetComponent<wg::ui::Label>();
    if (label) {
        label->SetText(text);
        label->color = wg::Color::White().WithAlpha(0);
    }

    // Rise in the copy's own layout space, fading in and growing to full size.
    const wg::Vec2 riseStart = copy->GetTransform().anchoredPosition;
    // Capturing `copy` by reference is sound because it lives in this sequence, which waits for
    // the tween to finish. The raw `label` belongs to the copy, so it is touched only after the
    // copy has been tested.
    auto rise = wg::Tween(
        kRiseSeconds,
        [&copy, label, riseStart](float t) {
            if (!copy) return false;
            wg::Transform& tr = copy->GetTransform();
            tr.anchoredPosition.y = wg::Smoothstep(riseStart.y, riseStart.y + kRiseHeight, t);
            // Doubling t brings scale and opacity to full at t = 0.5, half way through the rise.
            const float scale = wg::Smoothstep(0.8f, 1.0f, 2 * t);
            tr.localScale = {scale, scale, 1};
            if (label) label->color = wg::Color::White().WithAlpha(wg::Smoothstep(0, 1, 2 * t));
            return true;
        },
        wg::TweenEnd::FrameAfterLast);
    co_await rise;
    if (!copy) co_return;

    // Fly to the counter's world position. The layout places the copy by its anchored
    // position, so the world path is turned into offsets of it in the parent's space.
    wg::Transform& tr = copy->GetTransform();
    wg::Transform* parent = tr.Parent();
    const float startScale = tr.localScale.x;
    const wg::Vec2 fromLocal = tr.localPosition.XY();
    const wg::Vec2 toLocal = parent ? parent->InverseTransformPoint(target) : target;
    const wg::Vec2 fromAnchored = tr.anchoredPosition;
    auto fly = wg::Tween(
        kFlySeconds,
        [&copy, startScale, fromLocal, toLocal, fromAnchored](float t) {
            if (!copy) return false;
            wg::Transform& now = copy->GetTransform();
            const float scale = wg::Smoothstep(startScale, kFlyEndScale, t);
            now.localScale = {scale, scale, 1};
            const wg::Vec2 local{wg::Smoothstep(fromLocal.x, toLocal.x, t),
                                 wg::Smoothstep(fromLocal.y, toLocal.y, t)};
            // From local (10, 0) to (110, 50), the half-way point is (60, 25), so the anchored
            // position moves by (50, 25) from where the flight began.
            now.anchoredPosition = fromAnchored + (local - fromLocal);
            now.localPosition = {local.x, local.y, 0};
            return true;
        },
        wg::TweenEnd::FrameAfterLast);
    co_await fly;
    if (copy) wg::Destroy(*copy);
}
