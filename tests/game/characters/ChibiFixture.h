/*
 * Prepares and cleans up the shared state that character tests need. SetUp clears the static
 * catalogues, steps a new app until the atlas sequence ends, then swaps in the scripted random
 * source. A test must call Make before State, Skel or the helpers built on them, since these
 * dereference pointers that Make fills.
 */
#pragma once
// A character in a headless app, the clothing catalogue loaded from the shipped atlases, and
// a random source whose draws the test scripts (floats and ints, each in order) and records.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/testing/HeadlessApp.h"
#include "game/characters/Chibi.h"
#include "game/characters/ChibiBuilder.h"
#include "game/characters/SkeletonTools.h"
#include "game/characters/SkinSettings.h"

namespace chibi_testing {

// A scripted value is returned as it is, without a check against the range. An empty queue gives a
// fixed answer: the midpoint for floats, so Range(0, 1) gives 0.5, and the low end for ints.
class RecordingRandom final : public wg::RandomSource {
public:
    std::deque<float> floats;
    std::deque<int> ints;
    std::vector<std::pair<int, int>> intRanges;  // every int draw's [a, b)

    float Range(float a, float b) override {
        if (floats.empty()) return (a + b) / 2;
        const float v = floats.front();
        floats.pop_front();
        return v;
    }
    int Range(int a, int b) override {
        // Recorded before the queue is looked at, so unscripted draws are listed too.
        intRanges.push_back({a, b});
        if (ints.empty()) return a;
        const int v = ints.front();
        ints.pop_front();
        return v;
    }
};

// Gives the atlas sequence a component to run on.
class Loader : public wg::Component {};

class ChibiTest : public ::testing::Test {
protected:
    void SetUp() override {
        SkinSettings::ResetForTests();
        SkeletonTools::ResetForTests();
        app = std::make_unique<wg::harness::HeadlessApp>();
        auto& loader = wg::GameObject::Create("loader").AddComponent<Loader>();
        auto handle = loader.StartSequence(SkeletonTools::LoadAtlas());
        ASSERT_TRUE(app->StepUntil([&] { return !handle.IsRunning(); }, 10));
        random = std::make_shared<RecordingRandom>();
        // Swapped in after the load, so draws made while loading are not recorded.
        previous = wg::Random::SetSource(random);
    }
    void TearDown() override {
        wg::Random::SetSource(previous);
        // The app goes before the catalogues are reset, so its characters do not outlive that
        // data.
        app.reset();
        SkinSettings::ResetForTests();
        SkeletonTools::ResetForTests();
    }

    // Builds a character and runs its scene start.
    Chibi& Make(ChibiRole role = ChibiRole::Preview) {
        wg::GameObject& object = BuildChibi("Chibi", role);
        app->Step();
        chibi = object.GetComponent<Chibi>();
        anim = object.GetComponent<wg::SkeletonAnimation>();
        return *chibi;
    }
    wg::AnimationState& State() { return *anim->State(); }
    wg::Skeleton& Skel() { return *anim->Skel(); }
    static std::string FamilyOf(const wg::TrackEntry* entry) {
        if (!entry) return "";
        const std::string& name = entry->GetAnimation().Name();
        // Drops exactly one character: "cheer1" becomes "cheer", but a two-digit number would keep
        // its first digit.
        return name.substr(0, name.size() - 1);
    }
    std::string Body() { return FamilyOf(State().GetCurrent(Chibi::kActionTrack)); }
    std::string Face() { return FamilyOf(State().GetCurrent(Chibi::kEmotiveTrack)); }
    std::string Pose() { return FamilyOf(State().GetCurrent(Chibi::kPoseTrack)); }
    std::vector<std::string> QueuedBody() {
        std::vector<std::string> out;
        for (const auto* e : State().Queued(Chibi::kActionTrack))
            out.push_back(FamilyOf(e));
        return out;
    }
    void Draw(std::initializer_list<float> values) {
        random->floats.insert(random->floats.end(), values);
    }
    // Returns the atlas region's name, or "" for an empty slot. Whatever is not a Mesh is cast to
    // RegionAttachment, so the slot must exist and hold one of these two kinds.
    std::string SlotPicture(const std::string& slot) {
        const auto& a = Skel().FindSlot(slot)->GetAttachment();
        if (!a) return "";
        if (a->Kind() == wg::AttachmentKind::Mesh)
            return static_cast<const wg::MeshAttachment&>(*a).region->name;
        return static_cast<const wg::RegionAttachment&>(*a).region->name;
    }

    std::unique_ptr<wg::harness::HeadlessApp> app;
    std::shared_ptr<RecordingRandom> random;
    std::shared_ptr<wg::RandomSource> previous;
    Chibi* chibi = nullptr;
    wg::SkeletonAnimation* anim = nullptr;
};

}  // namespace chibi_testing
