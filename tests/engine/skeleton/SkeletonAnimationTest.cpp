/*
 * Steps an animated skeleton through a headless app and draws it by hand, using the mesh count to
 * tell whether a draw rebuilt the picture or reused the last one. In the loop each draw is also
 * compared with a newly made skeleton posed at the last sampled head angle. Afterwards nothing
 * steps the app, so a further rebuild can only come from the material or the applied pose.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/testing/HeadlessApp.h"
#include "tests/engine/skeleton/SkeletonFixture.h"
#include "tests/support/SameDrawList.h"

namespace wg {
namespace {

// The picture of a moving skeleton is sampled 30 times a second of frame time while its bones
// follow every frame; whatever is drawn is what a fresh skeleton in the drawn pose draws, and a
// change that is not the pose's shows on the next frame.
TEST(SkeletonAnimationTest, ThePictureFollowsThePoseThirtyTimesASecondAndOtherChangesAtOnce) {
    harness::HeadlessApp app;
    const std::shared_ptr<TextureAtlas> atlas = testing::FixtureAtlas();
    atlas->Pages().at(0)->texture = Texture::Create("p", wg::Image(100, 100));
    const auto data = [&] {
        return ParseSkeletonData(testing::kFixtureSkeleton, "fixture.json", atlas).data;
    };
    GameObject& object = GameObject::Create("Character");
    auto& anim = object.AddComponent<SkeletonAnimation>();
    anim.SetData(data());
    anim.State()->SetAnimation(0, "turn1", true);
    auto material = std::make_shared<Material>(Shading::CharacterPalette, "body");
    anim.slotMaterials = {{"body", material}};
    // Puts the world origin mid-screen at 100 pixels per unit with y flipped: (1, 2) lands on
    // (640, 760).
    const Affine2 worldToScreen = Affine2::Translation({540, 960}) * Affine2::Scale({100, -100});
    const auto drawn = [&](SkeletonAnimation& a) {
        DrawList list;
        DrawContext context{list, worldToScreen, nullptr, {0, 0, 1080, 1920}, {1080, 1920}};
        a.Submit(context);
        return list;
    };
    const auto headAngle = [&] { return anim.Skel()->FindBone("head")->rotation; };
    app.StepFrames(2);
    // Builds the first picture, so the counts below start from a known mesh and angle.
    drawn(anim);
    int meshes = anim.MeshCount();
    float drawnAngle = headAngle();
    for (int frame = 0; frame < 6; ++frame) {
        const float before = headAngle();
        app.Step();
        const float angle = headAngle();
        EXPECT_NE(angle, before) << "the bones move every frame";
        const DrawList list = drawn(anim);
        const bool sampled = anim.MeshCount() > meshes;
        meshes = anim.MeshCount();
        EXPECT_EQ(sampled, frame % 2 == 1) << "frame " << frame;
        // Kept across unsampled frames: frame 0 still shows the angle from before the loop, frame
        // 1 takes its own.
        if (sampled) drawnAngle = angle;

        SkeletonAnimation& twin = GameObject::Create("Twin").AddComponent<SkeletonAnimation>();
        twin.SetData(data());
        twin.slotMaterials = anim.slotMaterials;
        twin.Skel()->FindBone("head")->rotation = drawnAngle;
        // The rotation is local; the world transforms must be recomputed before the twin is drawn.
        twin.Skel()->UpdateWorldTransform();
        EXPECT_FALSE(list.Vertices().empty());
        EXPECT_TRUE(harness::SameDrawList(list, drawn(twin))) << "frame " << frame;
        Destroy(twin.GetGameObject());
    }
    material->SetColor("_Color", Color(1, 0, 0));
    drawn(anim);
    EXPECT_EQ(anim.MeshCount(), meshes + 1) << "a material's change shows at once";
    anim.Skel()->SetSkin("Cat");
    anim.ApplyState();
    drawn(anim);
    // The baseline stays at the loop's last count, so this is one rebuild for the material plus
    // one for the pose.
    EXPECT_EQ(anim.MeshCount(), meshes + 2) << "an applied pose shows at once";
    drawn(anim);
    EXPECT_EQ(anim.MeshCount(), meshes + 2) << "nothing changed";
}

}  // namespace
}  // namespace wg
