/*
 * Announces a new level by swapping the old number for the new one in mid-pulse, and picks a
 * random reward when the popup closes. Init raises the shared reward flag and starts the number's
 * animation; OnClose runs once and hands over to ExitAndDestroy. The reward is not drawn until the
 * backdrop has faded, and it may open a further prize popup. ChooseReward tries a skin or a
 * clothing item first and falls back to coins.
 */
#include "game/progression/LevelUp.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/characters/SkinSettings.h"
#include "game/core/PlayerData.h"
#include "game/core/StaticData.h"
#include "game/menus/MenuController.h"
#include "game/menus/StoreController.h"
#include "game/presentation/Clip.h"
#include "game/presentation/SoundController.h"
#include "game/progression/RewardPopupParts.h"
#include "game/progression/UserController.h"

namespace {

SoundController* Sound() {
    return SoundController::Instance.Get();
}

void SetScale(wg::GameObject& obj, float s) {
    obj.GetTransform().localScale = {s, s, s};
}

}  // namespace

// For r spread evenly over 0 to 1, the amounts come up 50, 25, 20 and 5 percent of the time, an
// average of 450 coins. Each bound belongs to the lower amount, so 0.75 gives 500.
int LevelUp::CoinReward(float r) {
    if (r <= 0.5f) return 250;
    if (r <= 0.75f) return 500;
    if (r <= 0.95f) return 750;
    return 1000;
}

void LevelUp::Init(int newLevel) {
    StaticData::IS_REWARDING_PLAYER = true;
    holdsRewardFlag_ = true;
    StartSequence(FadeRewardBackdrop(blackFade, 0.7f));
    if (levelText) {
        StartSequence(ScaleUpDown(&levelText->GetGameObject(), newLevel));
        // The label opens on the previous level; ScaleUpDown puts in the new one about 1.4 s
        // later.
        levelText->SetText(std::to_string(newLevel - 1));
    }
}

void LevelUp::OnStart() {
    if (Sound()) Sound()->BlendSnapshots(false);
    PlayLoadSounds();
}

void LevelUp::OnDestroy() {
    // Torn down with its scene before closing: the end panel must not wait for ever.
    if (holdsRewardFlag_) StaticData::IS_REWARDING_PLAYER = false;
}

void LevelUp::PlayLoadSounds() {
    if (!Sound()) return;
    for (float delay : {0.0f, 0.25f, 0.5f})
        Sound()->PlayClip(Clip("WHOOSH", 0.2f, 0.2f, delay, pitchedSource));
    Sound()->PlayClip(Clip("LEVEL UP", 0.45f, 0, 0.6f, noPitchSource));
    Clip chime("ADD TIME", 0.5f, 0, 1.2f, pitchedSource);
    chime.pitch = 2;
    Sound()->PlayClip(chime);
}

// Grows the object to 1.3 times its size in 0.15 s, changes the number at the peak and shrinks it
// back in the same time. The object is tested before each use because it may disappear during the
// waits.
wg::Sequence LevelUp::ScaleUpDown(wg::Ref<wg::GameObject> obj, int newLevel) {
    constexpr float kDuration = 0.15f, kTop = 1.3f;
    co_await wg::WaitSeconds(1.25f);
    double start = wg::Time::GameTime();
    for (;;) {
        const float t = static_cast<float>((wg::Time::GameTime() - start) / kDuration);
        if (t >= 1) break;
        if (obj) SetScale(*obj, wg::Smoothstep(1, kTop, t));
        co_await wg::NextFrame();
    }
    if (levelText) levelText->SetText(std::to_string(newLevel));
    start = wg::Time::GameTime();
    for (;;) {
        const float t = static_cast<float>((wg::Time::GameTime() - start) / kDuration);
        if (t >= 1) break;
        // Running t backwards retraces the growth, from 1.3 down towards 1.
        if (obj) SetScale(*obj, wg::Smoothstep(1, kTop, 1 - t));
        co_await wg::NextFrame();
    }
    // The loop leaves at t >= 1 without drawing that step, so the exact resting scale is set here.
    if (obj) SetScale(*obj, 1);
}

void LevelUp::OnClose() {
    if (closing_) return;
    closing_ = true;
    BeginRewardPopupClose(emitter);
    StartSequence(ExitAndDestroy());
}

wg::Sequence LevelUp::ExitAndDestroy() {
    PlayAnimatorState(animator, "ZoomOut");
    co_await FadeRewardBackdrop(blackFade, 0);
    // The flag goes down before the reward, so that a prize popup the reward opens keeps it up
    // for as long as that popup is on screen.
    StaticData::IS_REWARDING_PLAYER = false;
    // A prize popup opened by ChooseReward raises the flag for itself; giving up the claim first
    // keeps OnDestroy from lowering it under that popup.
    holdsRewardFlag_ = false;
    ChooseReward();
    HideAnimatorObject(animator);
    HideCanvasOf(blackFade);
    co_await wg::WaitSeconds(6);
    wg::Destroy(GetGameObject());
}

void LevelUp::ChooseReward() {
    MenuController* menus = MenuController::Instance.Get();
    // A skin draw only when one is left to win: with names the registry does not know in the
    // profile, counting alone could offer a draw that finds nothing.
    const bool skinLeft = std::any_of(
        SkinSettings::ALL_SKINS.begin(), SkinSettings::ALL_SKINS.end(), [](const std::string& n) {
            const auto& owned = PlayerData::UNLOCKED_SKINS;
            return std::find(owned.begin(), owned.end(), n) == owned.end();
        });
    // At a chance of 0 the comparison below cannot succeed, which sends the draw on to the
    // clothing branch.
    const float skinChance = StoreController::OwnsAllSkins() || !skinLeft ? 0.0f : kSkinChance;
    // The two draws exclude each other: a skin draw that finds nothing goes straight to coins,
    // without trying a clothing item. Without a MenuController neither can open, so the reward is
    // coins.
    if (menus && wg::Random::Value() < skinChance) {
        if (menus->OpenMysterySkin(0)) return;
    } else if (menus && !PlayerData::IsAllEquipmentUnlocked()) {
        if (menus->OpenMysteryBox(0).type) return;
    }
    // Coins, also when a draw found nothing to give after all.
    const int coins = CoinReward(wg::Random::Value());
    if (UserController::Instance) {
        UserController::Instance->AddCoinsToPlayerAccount(coins);
    } else {
        wg::Log::Warning("Level-up reward credited without a status bar");
        PlayerData::AddCoins(coins);
    }
}
