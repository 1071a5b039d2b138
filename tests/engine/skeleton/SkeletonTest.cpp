#include <gtest/gtest.h>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonDrawList.h"
#include "tests/engine/skeleton/SkeletonFixture.h"

namespace wg {
namespace {

class SkeletonTest : public ::testing::Test {
protected:
    std::shared_ptr<SkeletonData> data = testing::FixtureData();
    Skeleton skeleton{data};
    Slot& torso = *skeleton.FindSlot("Torso");
    Slot& head = *skeleton.FindSlot("Head");
    Slot& eqTorso = *skeleton.FindSlot("Eq_Torso");
};

TEST_F(SkeletonTest, WorldTransformComposesParents) {
    skeleton.x = 10;
    skeleton.FindBone("hip")->rotation = 90;
    skeleton.UpdateWorldTransform();
    const Bone& h = *skeleton.FindBone("head");
    // The head sits 2 up the hip, which is turned a quarter to the left.
    EXPECT_NEAR(h.worldX, 8, 1e-5);
    EXPECT_NEAR(h.worldY, 1, 1e-5);
    const Vec2 tip = h.LocalToWorld(1, 0);
    EXPECT_NEAR(tip.x, 8, 1e-5);
    EXPECT_NEAR(tip.y, 2, 1e-5);

    skeleton.scaleX = -1;  // mirrored
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(skeleton.FindBone("head")->worldX, 12, 1e-5);
}

TEST_F(SkeletonTest, SkinSwitchFollowsSkinEntriesButKeepsDirectAttachments) {
    ASSERT_TRUE(head.GetAttachment());
    EXPECT_EQ(std::static_pointer_cast<RegionAttachment>(head.GetAttachment())->region->name,
              "head");
    auto clothing = std::make_shared<RegionAttachment>("Equipment/torso00");
    eqTorso.SetAttachment(clothing);

    EXPECT_FALSE(skeleton.SetSkin("Zebra"));
    ASSERT_TRUE(skeleton.SetSkin("Cat"));
    EXPECT_EQ(skeleton.SkinName(), "Cat");
    EXPECT_EQ(std::static_pointer_cast<RegionAttachment>(head.GetAttachment())->region->name,
              "catHead");
    EXPECT_EQ(torso.GetAttachment(), data->FindSkin("Cat")->GetAttachment(0, "torso"));
    EXPECT_EQ(eqTorso.GetAttachment(), clothing);

    // An entry the skin lacks falls back to the default skin.
    ASSERT_TRUE(skeleton.SetAttachment("Head", "closed"));
    EXPECT_EQ(head.GetAttachment(), data->DefaultSkin()->GetAttachment(1, "closed"));
    EXPECT_FALSE(skeleton.SetAttachment("Head", "wink"));
    EXPECT_FALSE(skeleton.SetAttachment("Tail", "head"));
}

TEST_F(SkeletonTest, SetupPoseOfSlotsAndDrawOrder) {
    skeleton.SetSkin("Cat");
    head.SetAttachment(nullptr);
    head.color = Color(1, 0, 0, 1);
    eqTorso.SetAttachment(std::make_shared<RegionAttachment>("x"));
    std::swap(skeleton.DrawOrder()[0], skeleton.DrawOrder()[2]);

    skeleton.SetDrawOrderToSetupPose();
    EXPECT_EQ(skeleton.DrawOrder(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(head.GetAttachment());

    skeleton.SetSlotToSetupPose(head);
    EXPECT_EQ(head.color, Color::White());
    EXPECT_EQ(std::static_pointer_cast<RegionAttachment>(head.GetAttachment())->region->name,
              "catHead");
    EXPECT_TRUE(eqTorso.GetAttachment());
    skeleton.SetSlotsToSetupPose();
    EXPECT_FALSE(eqTorso.GetAttachment());  // clothing slots are empty in the setup pose
}

TEST_F(SkeletonTest, DrawListEmitsPaletteLayersAndSprites) {
    auto hat = MakeSpriteAttachment("hat00", data->atlas->FindRegion("hat"), 0.01f);
    eqTorso.SetAttachment(hat);
    skeleton.UpdateWorldTransform();
    const Color red(1, 0, 0), blue(0, 0, 1);
    SkeletonPalette palette;
    palette.materials = {{"body", {red, Color(0, 1, 0), blue}}};
    SkeletonDrawList list;
    AppendSkeletonTriangles(skeleton, list, &palette);

    // Torso mesh twice (fill and outline layers), head quad, hat quad; all on one page.
    ASSERT_EQ(list.vertices.size(), 16u);
    ASSERT_EQ(list.indices.size(), 24u);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].indexCount, 24);
    EXPECT_EQ(list.vertices[0].color, red);
    EXPECT_EQ(list.vertices[4].color, blue);
    EXPECT_EQ(list.indices[6], 4u);

    // Torso mesh vertex 1 at (-0.2, 0.2) on the hip (y 1), picture corner (0, 0) of the fill
    // layer; the outline copy samples the outline layer.
    EXPECT_NEAR(list.vertices[1].x, -0.2f, 1e-5);
    EXPECT_NEAR(list.vertices[1].y, 1.2f, 1e-5);
    EXPECT_FLOAT_EQ(list.vertices[1].u, 0.2f);
    EXPECT_FLOAT_EQ(list.vertices[1].v, 0.4f);
    EXPECT_FLOAT_EQ(list.vertices[5].u, 0.6f);
    // Head quad: 20 px at 0.01 units per pixel, centred on the head bone (y 3), drawn as is.
    EXPECT_NEAR(list.vertices[8].x, -0.1f, 1e-5);
    EXPECT_NEAR(list.vertices[8].y, 2.9f, 1e-5);
    EXPECT_FLOAT_EQ(list.vertices[8].v, 0.2f);  // bottom-left corner samples the picture's bottom
    EXPECT_EQ(list.vertices[8].color, Color::White());
    // The hat stands on its pivot (bottom centre) at the hip.
    EXPECT_NEAR(list.vertices[12].y, 1.0f, 1e-5);
    EXPECT_NEAR(list.vertices[13].y, 1.2f, 1e-5);

    head.color.a = 0;  // invisible slots are skipped
    list.Clear();
    AppendSkeletonTriangles(skeleton, list, &palette);
    EXPECT_EQ(list.vertices.size(), 12u);
}

TEST_F(SkeletonTest, WeightedMeshFollowsItsBones) {
    auto geometry = std::make_shared<MeshGeometry>();
    geometry->regionUVs = {0, 0, 1, 0, 0.5f, 1};
    geometry->influenceCounts = {1, 1, 2};
    geometry->influences = {{1, 0, 0, 1}, {2, 0, 0, 1}, {1, 1, 0, 0.5f}, {2, 1, 0, 0.5f}};
    geometry->triangles = {0, 1, 2};
    auto mesh = std::make_shared<MeshAttachment>("w");
    mesh->region = data->atlas->FindRegion("catTorso");
    mesh->SetGeometry(geometry);
    mesh->UpdateUVs();
    eqTorso.SetAttachment(mesh);
    torso.SetAttachment(nullptr);
    head.SetAttachment(nullptr);
    skeleton.FindBone("head")->rotation = 90;
    skeleton.UpdateWorldTransform();
    SkeletonDrawList list;
    AppendSkeletonTriangles(skeleton, list);
    ASSERT_EQ(list.vertices.size(), 3u);
    EXPECT_NEAR(list.vertices[1].y, 3, 1e-5);
    // Half on the hip (1, 1), half on the turned head (0, 4).
    EXPECT_NEAR(list.vertices[2].x, 0.5f, 1e-5);
    EXPECT_NEAR(list.vertices[2].y, 2.5f, 1e-5);
}

}  // namespace
}  // namespace wg
