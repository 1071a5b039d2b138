#pragma once
// An animated animal character: idles, blinks, glances, waves, sits and stands on its own, and
// reacts to the game through random choices gated by probabilities. Animations play on four
// tracks: 0 blink, 1 face, 2 pose (sit and stand), 3 body.
//
// Roles: the player's character (isPlayer) wears the profile's skin and clothing; an opponent
// (neither flag) draws a random look; the logo character (isLogoChibi with isPreviewChibi) is
// the seated "Bunny_F"; a preview character (isPreviewChibi) is dressed by its owner.
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/Material.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/core/Equipment.h"

class Chibi : public wg::Component {
public:
    static constexpr int kBlinkTrack = 0, kEmotiveTrack = 1, kPoseTrack = 2, kActionTrack = 3;

    // Set in the scene.
    std::vector<std::shared_ptr<wg::Material>> chibiMats;
    bool isPlayer = true;
    bool isPreviewChibi = false;
    bool isLogoChibi = false;

    // Run time.
    wg::Ref<wg::AudioSource> src;
    wg::Ref<wg::SkeletonAnimation> skAnim;
    wg::Skeleton* skel = nullptr;  // skAnim's, null when the skeleton failed to load
    bool isSitting = false;
    bool isChangingPose = false;
    int idleCounter = 0;
    int maxIdles = 4;
    float skipTime = 0.4f;

    // Animation family (name without its last character) to the names of its members, from
    // this character's skeleton.
    std::map<std::string, std::vector<std::string>> animDict;

    bool IsPlayer() const { return isPlayer; }

    void SetNewSkin(const std::string& skinName, int colorIndex);
    void SetSlotsToSetupPose(bool willIgnoreEquipment);
    // One entry per clothing type: an item index, or below 0 to leave that type as it is.
    void SetCostume(std::span<const int> index);
    void SetRandomSkinOutfit();

    void MakeHappy();
    void MakeDisappointed();
    void ReactNegatively();
    void MakeAngry();
    void Taunt();
    void Wave();
    void AnimateEquip(bool isUpper);
    wg::Sequence AnimateUnlockSkin();
    wg::Sequence AnimateUnlockEquipment(bool isUpper);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    wg::AnimationState* State() const;
    const wg::Animation* GetAnim(const std::string& animName) const;
    void QueueIdle();
    void QueueAction(const std::string& animationName);
    void SetAction(const std::string& animationName, bool disallowedWhileSitting);
    void QueueEmotive(const std::string& animationName);
    void SetEmotive(const std::string& animationName);
    void SitOrStand();
    bool CheckIsActionIdle() const;
    bool CheckIsEmotiveIdle() const;
    void SetColors(const std::string& skinName, int index);
    void SetupAnimationCallbacks();
    void OnAnimationEvent(const wg::Event& e);
    void OnEntryComplete(const wg::TrackEntry& entry);
    // The frame shared by the reactions: a gate, then the idle or the busy branch, then an idle.
    template <typename IdleBranch, typename BusyBranch>
    void React(float gate, IdleBranch idle, BusyBranch busy);
    void ApplyItem(Equipment type, int index);

    wg::Sequence Blink();
    wg::Sequence SetStartAnimations();
};
