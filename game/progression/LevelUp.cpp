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
    return wg::Current<SoundController>::Get();
}

void SetScale(wg::GameObject& obj, float s) {
    obj.GetTransform().localScale = {s, s, s};
}

}  // namespace

int LevelUp::CoinReward(float r) {
    if (r <= 0.5f) return 250;
    if (r <= 0.75f) return 500;
    if (r <= 0.95f) return 750;
    return 1000;
}

void LevelUp::Init(int newLevel, Prize prize) {
    prize_ = std::move(prize);
    StaticData::IS_REWARDING_PLAYER = true;
    holdsRewardFlag_ = true;
    StartSequence(FadeRewardBackdrop(blackFade, 0.7f));
    if (levelText) {
        StartSequence(ScaleUpDown(&levelText->GetGameObject(), newLevel));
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
        if (obj) SetScale(*obj, wg::Smoothstep(1, kTop, 1 - t));
        co_await wg::NextFrame();
    }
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
    // The flag goes down before the prize shows, so that a prize popup keeps it up for as long
    // as that popup is on screen.
    StaticData::IS_REWARDING_PLAYER = false;
    holdsRewardFlag_ = false;
    PresentPrize();
    HideAnimatorObject(animator);
    HideCanvasOf(blackFade);
    co_await wg::WaitSeconds(6);
    wg::Destroy(GetGameObject());
}

LevelUp::Prize LevelUp::GrantPrize() {
    // A skin draw only when one is left to win: with names the registry does not know in the
    // profile, counting alone could offer a draw that finds nothing.
    const bool skinLeft = std::any_of(
        SkinSettings::ALL_SKINS.begin(), SkinSettings::ALL_SKINS.end(), [](const std::string& n) {
            const auto& owned = PlayerData::UNLOCKED_SKINS;
            return std::find(owned.begin(), owned.end(), n) == owned.end();
        });
    const float skinChance = StoreController::OwnsAllSkins() || !skinLeft ? 0.0f : kSkinChance;
    Prize prize;
    if (wg::Random::Value() < skinChance) {
        prize.skin = MenuController::DrawMysterySkin();
        if (prize.skin) return prize;
    } else if (!PlayerData::IsAllEquipmentUnlocked()) {
        const MenuController::MysteryItem item = MenuController::DrawMysteryBox();
        if (item.type) {
            prize.type = item.type;
            prize.index = *item.index;
            return prize;
        }
    }
    // Coins, also when a draw found nothing to give after all.
    prize.coins = CoinReward(wg::Random::Value());
    PlayerData::AddCoins(prize.coins);
    return prize;
}

void LevelUp::PresentPrize() {
    MenuController* menus = MenuController::Instance.Get();
    if (prize_.skin || prize_.type) {
        if (!menus) {
            wg::Log::Warning("Level-up prize owned but not shown: no menu controller");
        } else if (prize_.skin) {
            menus->ShowItemUnlocked(*prize_.skin);
        } else {
            menus->ShowItemUnlocked(*prize_.type, prize_.index);
        }
    } else if (prize_.coins > 0 && wg::Current<UserController>::Get()) {
        wg::Current<UserController>::Get()->ShowCoinsArriving(prize_.coins);
    }
}
