/*
 * Runs clothing sprites and atlas regions through the loading sequence and then hangs the
 * resulting pieces on a character skeleton. The catalogue, its counts and the equipment atlas are
 * static state of SkeletonTools, so the fixtures reset them around each test. Loading has to
 * finish first, because linking looks up its regions in the loaded atlas. The linking tests then
 * use a skeleton dressed in one skin, whose body meshes become the parents of the clothing meshes.
 * The last test loads the shipped atlases instead of the small fixtures.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonAsset.h"
#include "engine/testing/HeadlessApp.h"
#include "game/characters/SkeletonTools.h"

namespace {

using LMU = SkeletonTools::LinkedMeshUtilities;

// Regions of a small skeleton-atlas fixture, in atlas order.
std::shared_ptr<wg::TextureAtlas> SkeletonAtlas(const std::vector<std::string>& pieces) {
    // The regions lie side by side, 40 pixels each, so piece 3 starts at x = 120. The 512-pixel
    // page has room for twelve pieces; a longer list would run past its right edge.
    std::string json = R"({"page": "eq.png", "width": 512, "height": 512, "sprites": [)";
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i) json += ",";
        json += R"({"name": "Equipment/)" + pieces[i] + R"(", "x": )" + std::to_string(i * 40) +
                R"(, "y": 0, "w": 40, "h": 84})";
    }
    json += "]}";
    std::string error;
    return std::shared_ptr<wg::TextureAtlas>(wg::ParseAtlas(json, "fixture", error));
}

// The names carry the "(Clone)" suffix so that the tests also cover its removal: "eyes01(Clone)"
// goes in and the catalogue returns "eyes01".
std::vector<wg::Sprite> AtlasSprites(const std::vector<std::string>& names) {
    std::vector<wg::Sprite> sprites;
    for (const auto& name : names) {
        wg::Sprite s;
        s.name = name + "(Clone)";
        s.rect = {0, 0, 10, 10};
        sprites.push_back(s);
    }
    return sprites;
}

// An empty component, needed only because a sequence has to be started on a component of a game
// object.
class Runner : public wg::Component {};

class SkeletonToolsTest : public ::testing::Test {
protected:
    // A catalogue left by an earlier test would make the next load return at once, and that test
    // would then read the wrong pieces.
    void SetUp() override { SkeletonTools::ResetForTests(); }
    void TearDown() override { SkeletonTools::ResetForTests(); }

    // Steps the app until the sequence has ended, since loading doesn't complete within the call.
    // A failed ASSERT_TRUE leaves only this helper; the calling test carries on.
    void Load(std::vector<wg::Sprite> sprites, std::shared_ptr<wg::TextureAtlas> atlas) {
        auto& runner = wg::GameObject::Create("runner").AddComponent<Runner>();
        auto handle = runner.StartSequence(
            SkeletonTools::LoadAtlasFrom(std::move(sprites), std::move(atlas)));
        ASSERT_TRUE(app.StepUntil([&] { return !handle.IsRunning(); }, 5));
    }
    void LoadSmallCatalogue() {
        Load(AtlasSprites({"hat00", "eyes00", "eyes01", "neck00"}),
             SkeletonAtlas(
                 {"torso00", "arm00", "torso01", "arm01", "belt00", "leg00", "foot00", "foot01"}));
    }

    wg::harness::HeadlessApp app;
};

TEST_F(SkeletonToolsTest, CountsItemsByTheirCountedPieces) {
    LoadSmallCatalogue();
    // Four shirt pieces give two shirts and belt00 with leg00 gives one pair of trousers, because
    // only one kind of piece per garment raises the count.
    EXPECT_EQ(SkeletonTools::equipmentCounts, (std::array<int, 6>{2, 1, 2, 1, 2, 1}));
    ASSERT_TRUE(SkeletonTools::equipmentAtlas);
    // The digits of a name are the key within its type, so torso01 and arm01 meet under shirt 1.
    const auto& shirt1 = SkeletonTools::sortedEquipment.at(Equipment::Shirt).at(1);
    ASSERT_EQ(shirt1.size(), 2u);
    EXPECT_EQ(shirt1[0].image.name, "torso01");
    EXPECT_EQ(shirt1[1].image.name, "arm01");
    EXPECT_EQ(SkeletonTools::sortedEquipment.at(Equipment::Shoes).at(1).size(), 1u);
    EXPECT_EQ(SkeletonTools::GetSingleSprite(Equipment::Eyepiece, 1).name, "eyes01");
    // An index that isn't in the catalogue gives an invalid sprite, not an exception, so callers
    // have to check IsValid.
    EXPECT_FALSE(SkeletonTools::GetSingleSprite(Equipment::Hat, 5).IsValid());

    // Built once: a second load returns at once and counts nothing again.
    Load(AtlasSprites({"hat01"}), SkeletonAtlas({"torso02"}));
    // Had the second load been counted, hat01 would have made two hats and torso02 three shirts.
    EXPECT_EQ(SkeletonTools::equipmentCounts, (std::array<int, 6>{2, 1, 2, 1, 2, 1}));
}

TEST_F(SkeletonToolsTest, PieceWordsSetTypeIndexAndButtonLayout) {
    wg::harness::LogCapture log;
    // The indices have gaps on purpose: pieces are filed under the number in their name, not under
    // their position, so shirt 5 exists without shirts 0 to 4.
    Load(AtlasSprites({"capexx"}), SkeletonAtlas({"arm05", "belt07", "leg12"}));
    const CustomizerData& arm = SkeletonTools::sortedEquipment.at(Equipment::Shirt).at(5).at(0);
    EXPECT_EQ(arm.image.name, "arm05");
    EXPECT_EQ(arm.type, Equipment::Shirt);
    EXPECT_FALSE(arm.isSingle);
    EXPECT_EQ(arm.offset, wg::Vec2(68, 20));
    EXPECT_EQ(arm.rotZ, 58);
    const CustomizerData& belt = SkeletonTools::sortedEquipment.at(Equipment::Pants).at(7).at(0);
    EXPECT_TRUE(belt.isSingle);
    EXPECT_EQ(belt.offset, wg::Vec2(0, 53));
    const CustomizerData& leg = SkeletonTools::sortedEquipment.at(Equipment::Pants).at(12).at(0);
    EXPECT_EQ(leg.rotZ, 12);
    // An unknown word is reported and filed as a shirt piece; a name without digits as index 0.
    const CustomizerData& cape = SkeletonTools::sortedEquipment.at(Equipment::Shirt).at(0).at(0);
    EXPECT_EQ(cape.image.name, "capexx");
    EXPECT_TRUE(cape.isSingle);
    EXPECT_TRUE(log.Contains(wg::LogLevel::Warning, "Equipment Type not found: cape"));
    // Four pieces were filed but just one was counted. Trousers have the keys 7 and 12 with a
    // count of 1, and the two shirt entries leave their count at 0, so a count equals the number
    // of keys only when the pieces of each garment are complete.
    EXPECT_EQ(SkeletonTools::equipmentCounts, (std::array<int, 6>{0, 1, 0, 0, 0, 0}));
}

class LinkingTest : public SkeletonToolsTest {
protected:
    // The slots take their attachments from the skin, so the skin is chosen before the slots are
    // put into the setup pose. A fatal failure here keeps the test body from running, which lets
    // the tests dereference the skeleton without checking it.
    void SetUp() override {
        SkeletonToolsTest::SetUp();
        LoadSmallCatalogue();
        data = wg::LoadSkeletonData("Characters/Chibi");
        ASSERT_TRUE(data);
        skeleton = std::make_unique<wg::Skeleton>(data);
        skeleton->SetSkin("Cat_M");
        skeleton->SetSlotsToSetupPose();
    }
    std::shared_ptr<const wg::SkeletonData> data;
    std::unique_ptr<wg::Skeleton> skeleton;
};

TEST_F(LinkingTest, LinkMeshFollowsTheBodyMesh) {
    // The short form derives the target from the body slot: "Torso" supplies the parent mesh and
    // "Eq_Torso" receives the new one.
    auto torso = SkeletonTools::LinkMesh(*skeleton, "Torso", "torso00");
    ASSERT_TRUE(torso);
    EXPECT_EQ(skeleton->FindSlot("Eq_Torso")->GetAttachment(), torso);
    EXPECT_EQ(torso->Name(), "Eq_Torso");
    EXPECT_EQ(torso->path, "Eq_Torso");
    EXPECT_EQ(torso->region->name, "Equipment/torso00");
    EXPECT_EQ(torso->ParentMesh(), skeleton->FindSlot("Torso")->GetAttachment());
    EXPECT_TRUE(torso->inheritDeform);
    // The linked mesh uses its parent's geometry and differs in its picture, which is what makes
    // the shirt move with the body.
    EXPECT_EQ(torso->Geometry(), torso->ParentMesh()->Geometry());

    // The long form names the target slot itself. The belt follows the torso mesh too, but must
    // not replace the shirt in Eq_Torso.
    auto belt = SkeletonTools::LinkMesh(*skeleton, "Torso", "Eq_Belt", "belt00");
    ASSERT_TRUE(belt);
    EXPECT_EQ(skeleton->FindSlot("Eq_Belt")->GetAttachment(), belt);

    // A swap links a new picture to the clothing mesh, into the slot of the mesh's name.
    SkeletonTools::SwapMesh(*skeleton, torso, "torso01");
    auto swapped = std::static_pointer_cast<wg::MeshAttachment>(
        skeleton->FindSlot("Eq_Torso")->GetAttachment());
    EXPECT_EQ(swapped->region->name, "Equipment/torso01");
    // The links now form a chain: the new mesh has the old shirt as its parent, and that has the
    // body mesh. Deformation is still read from the body at the end of the chain, not from the
    // shirt in between.
    EXPECT_EQ(swapped->ParentMesh(), torso);
    EXPECT_EQ(swapped->DeformSource(), torso->ParentMesh().get());
}

TEST_F(LinkingTest, LinkMeshRefusesAParentThatIsNoMesh) {
    wg::harness::LogCapture log;
    // A known attachment is put into the target slot first, so the test can tell a slot left alone
    // from one that was cleared.
    auto keep = std::make_shared<wg::RegionAttachment>("kept");
    skeleton->FindSlot("Eq_Torso")->SetAttachment(keep);
    skeleton->FindSlot("Torso")->SetAttachment(std::make_shared<wg::RegionAttachment>("picture"));
    EXPECT_FALSE(SkeletonTools::LinkMesh(*skeleton, "Torso", "torso00"));
    EXPECT_TRUE(log.Contains(wg::LogLevel::Error, "Torso in [Cat_M] is not a MeshAttachment."));
    EXPECT_EQ(skeleton->FindSlot("Eq_Torso")->GetAttachment(), keep);
}

TEST_F(LinkingTest, LinkSpriteMakesRegionAttachmentsAndReportsMissingRegions) {
    // The piece is looked up with the "Equipment/" prefix, and the attachment takes that full
    // region name, unlike a linked mesh, which is named after its slot.
    auto shoe = SkeletonTools::LinkSprite(*skeleton, "Eq_FootL", "foot01");
    EXPECT_EQ(skeleton->FindSlot("Eq_FootL")->GetAttachment(), shoe);
    EXPECT_EQ(shoe->Name(), "Equipment/foot01");
    EXPECT_FLOAT_EQ(shoe->width, 0.4f);  // 40 pixels at 0.01 units per pixel
    EXPECT_EQ(shoe->rotation, 0);
    try {
        SkeletonTools::LinkSprite(*skeleton, "Eq_FootR", "foot09");
        FAIL() << "expected an argument error";
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(),
                     "Region not found in atlas: Equipment/foot09 (region attachment: foot09)");
    }
    // The exception comes before the slot is changed, so a missing region leaves it empty.
    EXPECT_FALSE(skeleton->FindSlot("Eq_FootR")->GetAttachment());
}

TEST_F(LinkingTest, NewLinkedMeshAttachmentChecksItsArguments) {
    auto parent =
        std::static_pointer_cast<wg::MeshAttachment>(skeleton->FindSlot("ArmL")->GetAttachment());
    auto region = SkeletonTools::equipmentAtlas->FindRegion("Equipment/arm00");
    // Each row breaks one argument, except the third, which breaks two: with region and parent
    // both null, the error must name the region, which fixes the order of the checks. A null
    // message means that only the parameter name is compared.
    const struct {
        std::string name;
        std::shared_ptr<wg::AtlasRegion> region;
        std::shared_ptr<wg::MeshAttachment> parent;
        const char* param;
        const char* message;
    } cases[] = {
        {"", region, parent, "attachmentName", "attachmentName can't be null or empty."},
        {"Eq_ArmL", nullptr, parent, "region", nullptr},
        {"Eq_ArmL", nullptr, nullptr, "region", nullptr},
        {"Eq_ArmL", region, nullptr, "parentMesh", nullptr},
    };
    for (const auto& c : cases) {
        try {
            LMU::NewLinkedMeshAttachment(c.name, c.region, c.parent, true);
            // This failure isn't fatal, so the remaining rows still run.
            ADD_FAILURE() << "no error for " << c.param;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.paramName, c.param);
            if (c.message) {
                EXPECT_STREQ(e.what(), c.message);
            }
        }
    }
    // Without inherited deformation the mesh is its own deform source, though it still has a
    // parent.
    auto mesh = LMU::NewLinkedMeshAttachment("Eq_ArmL", region, parent, false);
    EXPECT_EQ(mesh->color, wg::Color(1, 1, 1, 1));
    EXPECT_FALSE(mesh->inheritDeform);
    EXPECT_EQ(mesh->DeformSource(), mesh.get());
    // Picture coordinates mapped into the arm00 region (first column of the fixture page).
    EXPECT_LE(mesh->TextureCoordinates()[0], 40.0f / 512);
}

TEST_F(LinkingTest, FindAttachmentLooksInTheNamedOrDefaultSkin) {
    EXPECT_EQ(LMU::FindAttachment(*skeleton, "Torso", "", "torso"),
              data->DefaultSkin()->GetAttachment(skeleton->FindSlotIndex("Torso"), "torso"));
    // This lookup and the next differ only in the skin. An empty skin name means the default skin,
    // and the head isn't found there because other skins aren't searched.
    EXPECT_TRUE(LMU::FindAttachment(*skeleton, "Head", "Duck_F", "head"));
    EXPECT_FALSE(LMU::FindAttachment(*skeleton, "Head", "", "head"));
    EXPECT_FALSE(LMU::FindAttachment(*skeleton, "Tail", "Ape_M", "tail"));
    EXPECT_FALSE(LMU::FindAttachment(*skeleton, "Wing", "Duck_F", "head"));
}

// Uses no fixture, so it resets the static catalogue itself at both ends.
TEST(ClothingCatalogue, TheShippedAtlasesHoldEveryTypeWithContiguousIndices) {
    SkeletonTools::ResetForTests();
    wg::harness::HeadlessApp app;
    auto& runner = wg::GameObject::Create("runner").AddComponent<Runner>();
    auto handle = runner.StartSequence(SkeletonTools::LoadAtlas());
    ASSERT_TRUE(app.StepUntil([&] { return !handle.IsRunning(); }, 10));
    EXPECT_EQ(app.Logs().Errors(), 0u);
    for (int t = 0; t < kEquipmentTypeCount; ++t) {
        const auto type = static_cast<Equipment>(t);
        const int count = SkeletonTools::equipmentCounts[t];
        // A lower bound, so that adding clothes to the atlases doesn't break the test.
        EXPECT_GE(count, 8) << EquipmentName(type);
        const auto& items = SkeletonTools::sortedEquipment.at(type);
        // As many keys as the count, together with each index from 0 to count - 1 being present,
        // leaves no room for gaps: a count of 8 means exactly the keys 0 to 7.
        EXPECT_EQ(static_cast<int>(items.size()), count) << EquipmentName(type);
        for (int i = 0; i < count; ++i) {
            // Fatal, because the at() below would throw on a missing index.
            ASSERT_TRUE(items.count(i)) << EquipmentName(type) << " " << i;
            EXPECT_TRUE(items.at(i).front().image.IsValid());
        }
    }
    // Shirts and trousers come as two pieces each.
    EXPECT_EQ(SkeletonTools::sortedEquipment.at(Equipment::Shirt).at(0).size(), 2u);
    EXPECT_EQ(SkeletonTools::sortedEquipment.at(Equipment::Pants).at(0).size(), 2u);
    SkeletonTools::ResetForTests();
}

}  // namespace
