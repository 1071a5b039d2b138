/*
 * Dresses a skeleton and keeps it moving through four animation tracks that run side by side.
 * OnCreate finds the skeleton and groups its animations into families, and OnStart dresses the
 * character by role, hooks up the handlers and starts the sequences. Reactions pass through React,
 * which draws random numbers and then sets or queues an action, an expression or both, followed by
 * an idle. Completed entries come back through OnEntryComplete, which keeps the sitting state and
 * starts a fidget after enough idles. Without a skeleton the character does nothing.
 */
#include "game/characters/Chibi.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/skeleton/SkeletonAsset.h"
#include "game/characters/SkeletonTools.h"
#include "game/characters/SkinSettings.h"
#include "game/core/PlayerData.h"
#include "game/core/SceneNames.h"
#include "game/presentation/SoundController.h"

namespace {

// Drops exactly one character, so "wave2" belongs to "wave" while "wave10" would belong to
// "wave1". An empty name stays empty.
std::string Family(const std::string& animationName) {
    return animationName.empty() ? animationName
                                 : animationName.substr(0, animationName.size() - 1);
}

// Pads to at least two digits, as the clothing piece names need: 3 gives "03" and 12 gives "12".
std::string TwoDigits(int index) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", index);
    return text;
}

// "happy" -> "eHappy".
std::string EmotiveFamily(const std::string& name) {
    std::string family = "e" + name;
    // An empty name leaves just "e", which has no second letter to raise.
    if (family.size() > 1)
        family[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(family[1])));
    return family;
}

// The cast to unsigned char matters because tolower is undefined for negative char values other
// than EOF.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void Chibi::OnCreate() {
    skAnim = GetGameObject().GetComponent<wg::SkeletonAnimation>();
    src = GetGameObject().GetComponent<wg::AudioSource>();
    skel = skAnim ? skAnim->Skel() : nullptr;
    if (!skel) return;  // the loader has reported why; this character stays empty
    const wg::SkeletonData& data = skel->Data();
    // The skin list is shared between characters, so it is handed over just while it is not yet
    // established. "default" is held back from it.
    if (!SkinSettings::isEstablished) {
        std::vector<std::string> skins;
        for (const auto& skin : data.skins)
            if (skin->Name() != "default") skins.push_back(skin->Name());
        SkinSettings::Init(skins);
    }
    // Filled once per character: running this again over a filled map would list every animation
    // twice.
    if (animDict.empty())
        for (const auto& animation : data.animations)
            animDict[Family(animation->Name())].push_back(animation->Name());
}

// The look goes on first, then the handlers, then the first animations, so that the handlers are
// in place when those animations start and complete.
void Chibi::OnStart() {
    if (!skel) return;
    // The preview flag is tested before isPlayer, which is true by default, so a preview character
    // is not dressed from the profile even if isPlayer was left set. The logo skin needs both of
    // its flags.
    if (!isPreviewChibi) {
        if (isPlayer) {
            SetNewSkin(PlayerData::GetCurrentSkinName(), PlayerData::GetCurrentSkinColorIndex());
            const std::vector<int> outfit = PlayerData::GetEquipment();
            SetCostume(outfit);
        } else {
            SetRandomSkinOutfit();
        }
    } else if (isLogoChibi) {
        SetNewSkin("Bunny_F", 2);
    }
    SetupAnimationCallbacks();
    QueueIdle();
    StartSequence(Blink());
    StartSequence(SetStartAnimations());
}

wg::AnimationState* Chibi::State() const {
    return skAnim ? skAnim->State() : nullptr;
}

// Picks one member of the family at random, so repeated calls can vary the movement. Returns null
// after logging when the family is unknown or there is no animation state. A non-null result
// therefore also tells callers that State() can be used.
const wg::Animation* Chibi::GetAnim(const std::string& animName) const {
    auto family = animDict.find(animName);
    if (family == animDict.end() || family->second.empty() || !State()) {
        wg::Log::Error("No animation of family \"" + animName + "\"");
        return nullptr;
    }
    // The clamp keeps the index inside the family whatever the draw gives: with three members it
    // stays between 0 and 2.
    const int pick = wg::Random::Range(0, static_cast<int>(family->second.size()));
    const auto& name =
        family->second[std::clamp(pick, 0, static_cast<int>(family->second.size()) - 1)];
    return State()->Data().FindAnimation(name);
}

// Changes the skin without undressing the character: the slots reset here leave out the clothing
// ones. A skin the skeleton lacks is logged, and the slots and colours are left alone.
void Chibi::SetNewSkin(const std::string& skinName, int colorIndex) {
    if (!skel) return;
    if (!skel->SetSkin(skinName)) {
        wg::Log::Error("Skin \"" + skinName + "\" not found in skeleton \"" + skel->Data().name +
                       "\"");
        return;
    }
    skAnim->ApplyState();
    SetSlotsToSetupPose(true);
    SetColors(skinName, colorIndex);
}

// The draw order is restored in both cases. With true, the slots whose names do not start with
// "Eq_" also return to their setup pose, so worn clothing stays on. With false, no slot is
// touched.
void Chibi::SetSlotsToSetupPose(bool willIgnoreEquipment) {
    if (!skel) return;
    skel->SetDrawOrderToSetupPose();
    if (!willIgnoreEquipment) return;
    for (auto& slot : skel->Slots())
        if (!slot.Data().name.starts_with("Eq_")) skel->SetSlotToSetupPose(slot);
}

// Each material gets the same skin and palette, and empty entries in the list are skipped.
void Chibi::SetColors(const std::string& skinName, int index) {
    for (const auto& material : chibiMats)
        if (material) SkinSettings::SetColors(*material, skinName, index);
}

// Needs a skeleton, which SetCostume checks first. Shirts, pants and shoes are built from several
// named pieces, so shirt 5 uses "torso05" once and "arm05" for both arms. The other types are a
// single sprite in a single slot. A missing piece may throw ArgumentError, which SetCostume
// catches.
void Chibi::ApplyItem(Equipment type, int index) {
    const std::string nn = TwoDigits(index);
    wg::Skeleton& s = *skel;
    switch (type) {
        case Equipment::Shirt:
            SkeletonTools::LinkMesh(s, "Torso", "torso" + nn);
            SkeletonTools::LinkMesh(s, "ArmL", "arm" + nn);
            SkeletonTools::LinkMesh(s, "ArmR", "arm" + nn);
            break;
        case Equipment::Pants:
            // The belt follows the torso but names its own slot, so it does not compete with the
            // shirt.
            SkeletonTools::LinkMesh(s, "Torso", "Eq_Belt", "belt" + nn);
            SkeletonTools::LinkMesh(s, "LegL", "leg" + nn);
            SkeletonTools::LinkMesh(s, "LegR", "leg" + nn);
            break;
        case Equipment::Shoes:
            SkeletonTools::LinkSprite(s, "Eq_FootL", "foot" + nn);
            SkeletonTools::LinkSprite(s, "Eq_FootR", "foot" + nn);
            break;
        case Equipment::Hat:
        case Equipment::Eyepiece:
        case Equipment::Accessory: {
            const wg::Sprite sprite = SkeletonTools::GetSingleSprite(type, index);
            // Checked before the slot is touched, so a missing item leaves the slot as it was.
            if (!sprite.IsValid()) {
                wg::Log::Error("No " + std::string(EquipmentName(type)) + " item " +
                               std::to_string(index) + " in the catalogue");
                return;
            }
            const char* slotName = type == Equipment::Hat        ? "Eq_Hat"
                                   : type == Equipment::Eyepiece ? "Eq_Eyes"
                                                                 : "Eq_Neck";
            if (wg::Slot* slot = s.FindSlot(slotName))
                slot->SetAttachment(wg::MakeSpriteAttachment(sprite.name, sprite));
            break;
        }
    }
}

// The position in the list is the clothing type. For {4, -1, 2} the first type gets item 4, the
// second keeps what it wears, the third gets item 2 and later types are untouched. Entries beyond
// the known types are ignored.
void Chibi::SetCostume(std::span<const int> index) {
    if (!skel) return;
    for (size_t t = 0; t < index.size() && t < static_cast<size_t>(kEquipmentTypeCount); ++t) {
        if (index[t] < 0) continue;
        try {
            ApplyItem(static_cast<Equipment>(t), index[t]);
        } catch (const ArgumentError& e) {
            // A piece the atlas lacks: that item stays off, the rest of the outfit goes on.
            wg::Log::Error(e.what());
        }
    }
}

// Gives a random skin, one of its palettes and an outfit in which some pieces tend to share a
// number.
void Chibi::SetRandomSkinOutfit() {
    if (!skel || SkinSettings::ALL_SKINS.empty()) return;
    const auto& skins = SkinSettings::ALL_SKINS;
    const int skin = std::clamp(wg::Random::Range(0, static_cast<int>(skins.size())), 0,
                                static_cast<int>(skins.size()) - 1);
    const int palette = wg::Random::Range(0, 4);
    SetNewSkin(skins[skin], palette);
    // Resets the clothing slots too, unlike SetNewSkin. It is needed because SetCostume skips -1
    // entries, so old clothing would otherwise stay on.
    skel->SetSlotsToSetupPose();
    // The smallest count over the types bounds the shared index, so it exists for each of them:
    // counts of 12, 9 and 15 give a shared index from 0 to 8.
    int m = 1000;
    for (int count : SkeletonTools::equipmentCounts)
        m = std::min(m, count);
    const int shared = wg::Random::Range(0, m);
    std::vector<int> outfit(kEquipmentTypeCount);
    for (int t = 0; t < kEquipmentTypeCount; ++t) {
        // About 65% of draws pick the type's own item, with -1 for none among the choices, 5%
        // leave it bare and 30% take the shared index. With 9 items the first case has ten
        // outcomes, so the type ends up bare in about 6.5% + 5% = 11.5% of outfits.
        const float r = wg::Random::Value();
        if (r <= 0.65f)
            outfit[t] = wg::Random::Range(-1, SkeletonTools::equipmentCounts[t]);
        else if (r <= 0.7f)
            outfit[t] = -1;
        else
            outfit[t] = shared;
    }
    SetCostume(outfit);
}

// ---- Animation operations -----------------------------------------------------------------

void Chibi::QueueIdle() {
    // Puts a looping idle behind whatever the body is doing, and the normal face on its own track
    // with a delay of 3 to 4 seconds, so that an expression has time to show.
    if (!State()) return;
    if (const wg::Animation* idle = GetAnim("idle"))
        State()->AddAnimation(kActionTrack, *idle, true, 0);
    const wg::Animation* face = GetAnim("eNormal");
    const float delay = wg::Random::Range(3.0f, 4.0f);
    if (face) State()->AddAnimation(kEmotiveTrack, *face, false, delay);
}

// Looking and waving work from a seat. Any other action asked for while sitting is dropped and the
// character stands up instead, so the caller's action is not played later.
void Chibi::QueueAction(const std::string& animationName) {
    if (isSitting && animationName != "look" && animationName != "wave") {
        SitOrStand();
        return;
    }
    if (const wg::Animation* a = GetAnim(animationName))
        State()->AddAnimation(kActionTrack, *a, false, 0);
}

// Replaces what the body is doing, where QueueAction waits its turn. The caller says whether the
// action needs standing. If it does, a seated character gets up and the action is dropped.
void Chibi::SetAction(const std::string& animationName, bool disallowedWhileSitting) {
    if (disallowedWhileSitting && isSitting) {
        SitOrStand();
        return;
    }
    if (const wg::Animation* a = GetAnim(animationName))
        State()->SetAnimation(kActionTrack, *a, false);
}

void Chibi::QueueEmotive(const std::string& animationName) {
    if (const wg::Animation* a = GetAnim(EmotiveFamily(animationName)))
        State()->AddAnimation(kEmotiveTrack, *a, false, 0);
}

// Plays an expression just when the normal face is showing, so one in progress is not cut short.
// An empty face track counts as not normal, and the request is then ignored.
void Chibi::SetEmotive(const std::string& animationName) {
    if (!CheckIsEmotiveIdle()) return;
    if (const wg::Animation* a = GetAnim(EmotiveFamily(animationName)))
        State()->SetAnimation(kEmotiveTrack, *a, false);
}

// isSitting changes when a pose animation completes, so a second call during the change would
// choose the same direction again. The early return prevents that.
void Chibi::SitOrStand() {
    if (isChangingPose) return;
    if (const wg::Animation* a = GetAnim(isSitting ? "stand" : "sit"))
        State()->SetAnimation(kPoseTrack, *a, false);
}

bool Chibi::CheckIsActionIdle() const {
    const wg::TrackEntry* entry = State() ? State()->GetCurrent(kActionTrack) : nullptr;
    return entry && Family(entry->GetAnimation().Name()) == "idle";
}

bool Chibi::CheckIsEmotiveIdle() const {
    const wg::TrackEntry* entry = State() ? State()->GetCurrent(kEmotiveTrack) : nullptr;
    if (!entry) return false;
    const std::string& name = entry->GetAnimation().Name();
    // Strips the leading "e" and the final member character: "eNormal1" becomes "Normal" and then
    // "normal". The size test comes first so that the subtraction cannot wrap below zero.
    return name.size() >= 2 && Lower(name.substr(1, name.size() - 2)) == "normal";
}

// ---- Sequences ----------------------------------------------------------------------------

wg::Sequence Chibi::Blink() {
    // Runs for the life of the sequence on a track of its own, so blinks do not disturb the face
    // or body. The wait comes first in each round, which keeps a missing blink animation from
    // turning this into a loop without pauses.
    for (;;) {
        co_await wg::WaitSeconds(wg::Random::Range(2.0f, 5.0f));
        if (const wg::Animation* blink = GetAnim("blink"))
            State()->SetAnimation(kBlinkTrack, *blink, false);
    }
}

wg::Sequence Chibi::SetStartAnimations() {
    // isPlayer is tested first here, so the logo and preview branches are reached just with that
    // flag off. The random waits keep several characters from greeting in unison.
    if (isPlayer) {
        co_await wg::WaitSeconds(wg::Random::Range(0.5f, 1.8f));
        Wave();
        QueueIdle();
    } else if (isLogoChibi) {
        if (const wg::Animation* sit = GetAnim("sit")) {
            auto entry = State()->SetAnimation(kPoseTrack, *sit, false);
            // Starts the sit animation at 95% of its length, so the character looks seated almost
            // at once. The last 5% still has to play, because its completion is what sets
            // isSitting. A 2-second animation starts at 1.9.
            entry->SetTrackTime(0.95f * sit->Duration());
        }
        co_await wg::WaitSeconds(2.6f);
        // Passing false lets the seated character wave without standing up.
        SetAction("wave", false);
        QueueIdle();
    } else if (isPreviewChibi) {
        QueueIdle();
    } else {
        co_await wg::WaitSeconds(wg::Random::Range(0.75f, 2.2f));
        // Wave and Taunt each let about 40% of calls through, so each happens in roughly 20% of
        // starts and the rest stay idle.
        if (wg::Random::Value() > 0.5f)
            Wave();
        else
            Taunt();
        QueueIdle();
    }
}

// Calls the actions directly rather than through React, so there is no gate that could skip the
// celebration. A seated character stands up instead of cheering.
wg::Sequence Chibi::AnimateUnlockSkin() {
    co_await wg::WaitSeconds(wg::Random::Range(0.8f, 1.2f));
    SetEmotive("happy");
    SetAction("cheer", true);
    QueueIdle();
}

wg::Sequence Chibi::AnimateUnlockEquipment(bool isUpper) {
    co_await wg::WaitSeconds(wg::Random::Range(0.8f, 1.2f));
    SetEmotive("happy");
    SetAction(isUpper ? "dressUp" : "dressDown", true);
    QueueIdle();
}

// ---- Callbacks ----------------------------------------------------------------------------

void Chibi::SetupAnimationCallbacks() {
    wg::AnimationState* state = State();
    if (!state) return;
    // The state belongs to this object's skeleton component, so it never outlives `this` by
    // more than the object's own teardown; a weak reference guards the handlers anyway.
    wg::Ref<Chibi> self(this);
    state->AddEventHandler([self](wg::TrackEntry&, const wg::Event& e) {
        if (Chibi* chibi = self.Get()) chibi->OnAnimationEvent(e);
    });
    // Raised when a sit or stand begins and lowered by OnEntryComplete. Between the two,
    // SitOrStand refuses new requests.
    state->AddStartHandler([self](wg::TrackEntry& entry) {
        if (Chibi* chibi = self.Get(); chibi && entry.TrackIndex() == kPoseTrack)
            chibi->isChangingPose = true;
    });
    state->AddCompleteHandler([self](wg::TrackEntry& entry) {
        if (Chibi* chibi = self.Get()) chibi->OnEntryComplete(entry);
    });
}

// Turns events placed in the animations into sounds on this character's own audio source. Other
// event names are ignored, and without a sound controller the character is silent.
void Chibi::OnAnimationEvent(const wg::Event& e) {
    SoundController* sound = wg::Current<SoundController>::Get();
    if (!sound) return;
    if (e.name == "thud") {
        sound->PlayClip(Clip(std::vector<std::string>{"JUMP 1", "JUMP 2", "JUMP 3", "JUMP 4"}, 0.9f,
                             0.2f, 0, src));
    } else if (e.name == "growl") {
        Clip clip("GROWL", 1, 0, 0, src);
        // A pitch drawn between 0.7 and 1.0 makes repeated growls differ.
        clip.pitch = wg::Random::Range(0.7f, 1.0f);
        sound->PlayClip(clip);
    } else if (e.name == "sigh") {
        sound->PlayClip(Clip(std::vector<std::string>{"SIGH 1", "SIGH 2"}, 1, 0.15f, 0, src));
    } else if (e.name == "giggle") {
        // About 60% of giggle events are heard.
        if (wg::Random::Value() > 0.4f) {
            Clip clip("GIGGLE", 0.8f, 0, 0, src);
            clip.pitch = wg::Random::Range(0.7f, 1.0f);
            sound->PlayClip(clip);
        }
    }
}

void Chibi::OnEntryComplete(const wg::TrackEntry& entry) {
    const std::string family = Family(entry.GetAnimation().Name());
    // Pose completions settle the sitting state and stop here, so they do not touch the idle
    // count.
    if (entry.TrackIndex() == kPoseTrack) {
        if (family == "sit")
            isSitting = true;
        else if (family == "stand")
            isSitting = false;
        isChangingPose = false;
        return;
    }
    if (entry.TrackIndex() != kActionTrack) return;
    // Any finished action restarts the count, so a fidget needs an unbroken run of idles.
    if (family != "idle") {
        idleCounter = 0;
        return;
    }
    // With maxIdles at 4, the first three completions after a reset just count and the fourth goes
    // on to draw a fidget.
    if (++idleCounter < maxIdles) return;
    // About 70% of draws look around, 20% wave and 10% change the pose.
    const float r = wg::Random::Value();
    if (r < 0.7f) {
        QueueAction("look");
        idleCounter = 2;
    } else if (r < 0.9f) {
        QueueAction("wave");
        idleCounter = 1;
    } else {
        const std::string scene = Lower(wg::SceneManager::Current().ActiveScene().Name());
        // The logo character and characters in the creator scene keep their pose. The count is not
        // reset in that case, so the next completed idle draws again.
        if (!isLogoChibi && scene != kCreatorScene) {
            SitOrStand();
            idleCounter = 0;
        }
    }
    QueueIdle();
}

// ---- Reactions ----------------------------------------------------------------------------

template <typename IdleBranch, typename BusyBranch>
void Chibi::React(float gate, IdleBranch idle, BusyBranch busy) {
    // Two independent draws: the first must exceed the gate, so 0.15 lets about 85% of calls
    // through, and the second chooses within the branch. An idle body reacts at once. The closing
    // idle is queued for either branch, but not when the reaction was turned away.
    if (!State()) return;
    const float p = wg::Random::Value();
    if (!(p > gate)) return;
    const float r = wg::Random::Value();
    if (CheckIsActionIdle()) {
        idle(r);
    } else {
        const wg::TrackEntry* body = State()->GetCurrent(kActionTrack);
        // A busy body takes a reaction just when its current animation ends before skipTime. With
        // 0.4, an end of 0.3 lets it in and 1.2 drops it, so reactions do not pile up behind long
        // actions.
        if (!body || !(body->animationEnd < skipTime)) return;
        busy(r);
    }
    QueueIdle();
}

void Chibi::MakeHappy() {
    React(
        0.15f,
        [this](float r) {
            // Traced through an idle body: 0.9 gives a cheer with a happy face, 0.7 a cheer alone,
            // 0.5 a happy face with a look around and 0.2 the face alone.
            if (r > 0.65f) {
                SetAction("cheer", true);
                if (r > 0.8f) SetEmotive("happy");
            } else {
                SetEmotive("happy");
                if (r > 0.4f) SetAction("look", false);
            }
        },
        [this](float r) {
            QueueAction("cheer");
            if (r > 0.4f) SetEmotive("happy");
        });
}

// The gate passes about 60% of calls. From idle, half of those show frustration, a quarter an
// angry face with a look around and a quarter the face alone.
void Chibi::MakeAngry() {
    React(
        0.4f,
        [this](float r) {
            if (r < 0.5f) {
                SetAction("frustrated", true);
            } else {
                SetEmotive("anger");
                if (r > 0.75f) SetAction("look", false);
            }
        },
        [this](float r) {
            if (r > 0.5f)
                SetEmotive("anger");
            else
                QueueAction("frustrated");
        });
}

// Has the same odds as MakeAngry, with the sad action and the upset face.
void Chibi::MakeDisappointed() {
    React(
        0.4f,
        [this](float r) {
            if (r < 0.5f) {
                SetAction("sad", true);
            } else {
                SetEmotive("upset");
                if (r > 0.75f) SetAction("look", false);
            }
        },
        [this](float r) {
            if (r > 0.5f)
                SetEmotive("upset");
            else
                QueueAction("sad");
        });
}

// Both branches refuse to taunt from a seat, so a seated character that passes the gate stands up
// instead.
void Chibi::Taunt() {
    React(
        0.6f, [this](float) { SetAction("taunt", true); }, [this](float) { QueueAction("taunt"); });
}

// Both branches allow sitting, so a seated character waves where it is.
void Chibi::Wave() {
    React(
        0.6f, [this](float) { SetAction("wave", false); }, [this](float) { QueueAction("wave"); });
}

// Reacts to about 35% of clothing changes. The lambdas may hold `action` by reference because
// React calls them before it returns.
void Chibi::AnimateEquip(bool isUpper) {
    const std::string action = isUpper ? "dressUp" : "dressDown";
    React(
        0.65f,
        [this, &action](float r) {
            if (r > 0.65f) {
                SetAction(action, true);
            } else {
                SetEmotive("happy");
                if (r < 0.4f) SetAction("look", false);
            }
        },
        [this, &action](float r) {
            if (r > 0.5f)
                SetEmotive("happy");
            else
                QueueAction(action);
        });
}

void Chibi::ReactNegatively() {
    const float r = wg::Random::Value();
    if (r < 0.5f)
        MakeAngry();
    else if (r < 0.7f)
        MakeDisappointed();
    else
        Taunt();
}
