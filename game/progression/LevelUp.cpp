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
#include "engine/core/Tween.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/characters/SkinSettings.h"
#include "game/core/PlayerData.h"
#include "game/presentation/Clip.h"
#include "game/presentation/SoundController.h"
#include "game/progression/ItemUnlocked.h"
#include "game/progression/Prizes.h"
#include "game/progression/UserController.h"

namespace {

SoundController* Sound() {
    return wg::Current<SoundController>::Get();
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

void LevelUp::Init(int newLevel, Prize prize) {
    prize_ = std::move(prize);
    OpenReward();
    if (levelText) {
        StartSequence(ScaleUpDown(&levelText->GetGameObject(), newLevel));
        levelText->SetText(std::to_string(newLevel - 1));
    }
}

void LevelUp::PlayFanfare() {
    Sound()->PlayClip(Clip("LEVEL UP", 0.45f, 0, 0.6f, noPitchSource));
    Clip chime("ADD TIME", 0.5f, 0, 1.2f, pitchedSource);
    chime.pitch = 2;
    Sound()->PlayClip(chime);
}

wg::Sequence LevelUp::ScaleUpDown(wg::Ref<wg::GameObject> obj, int newLevel) {
    constexpr float kDuration = 0.15f, kTop = 1.3f;
    co_await wg::WaitSeconds(1.25f);
    // Up to the peak, where the number flips, and back; each half's last step lands on its end
    // value in the frame it reaches it.
    auto up = wg::Tween(
        kDuration,
        [obj](float t) {
            if (obj) SetScale(*obj, wg::Smoothstep(1, kTop, t));
            return true;
        },
        wg::TweenEnd::InLastFrame);
    co_await up;
    if (levelText) levelText->SetText(std::to_string(newLevel));
    auto down = wg::Tween(
        kDuration,
        [obj](float t) {
            if (obj) SetScale(*obj, wg::Smoothstep(1, kTop, 1 - t));
            return true;
        },
        wg::TweenEnd::InLastFrame);
    co_await down;
    if (obj) SetScale(*obj, 1);
}

void LevelUp::OnClose() {
    if (!BeginClose()) return;
    StartSequence(ExitAndDestroy());
}

wg::Sequence LevelUp::ExitAndDestroy() {
    PlayAnimation("ZoomOut");
    co_await FadeBackdrop(0);
    // Let go before the prize shows: a prize popup takes its own hold for as long as it is on
    // screen.
    ReleaseReward();
    PresentPrize();
    HideAnimation();
    HideCanvas();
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
    const float skinChance = prizes::OwnsAllSkins() || !skinLeft ? 0.0f : kSkinChance;
    Prize prize;
    if (wg::Random::Value() < skinChance) {
        prize.skin = prizes::GrantSkin();
        if (prize.skin) return prize;
    } else if (!PlayerData::IsAllEquipmentUnlocked()) {
        if (const std::optional<prizes::Outfit> outfit = prizes::GrantOutfit()) {
            prize.type = outfit->type;
            prize.index = outfit->index;
            return prize;
        }
    }
    // Coins, also when a draw found nothing to give after all.
    prize.coins = CoinReward(wg::Random::Value());
    prizes::Grant({.coins = prize.coins});
    return prize;
}

void LevelUp::PresentPrize() {
    if (prize_.skin) {
        ItemUnlocked::Show(*prize_.skin);
    } else if (prize_.type) {
        ItemUnlocked::Show(*prize_.type, prize_.index);
    } else if (prize_.coins > 0 && wg::Current<UserController>::Get()) {
        wg::Current<UserController>::Get()->ShowCoinsArriving(prize_.coins);
    }
}
