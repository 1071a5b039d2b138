/*
 * Checks the skeleton and atlas loaders from both sides: good text must give the expected objects,
 * and faulty text must be refused with a message that names the fault. Skeleton faults are made by
 * swapping one fragment of the fixture text, so that everything around it stays valid and only
 * that fault can cause the refusal. Atlas faults are short texts of their own.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"
#include "tests/engine/skeleton/SkeletonFixture.h"

namespace wg {
namespace {

using testing::FixtureAtlas;
using testing::kFixtureSkeleton;

TEST(SkeletonJson, ReadsBonesSlotsSkinsAndAnimations) {
    auto data = testing::FixtureData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->bones.size(), 3u);
    // Parents are stored as indices: head is bone 2 and hangs on hip, bone 1.
    EXPECT_EQ(data->bones[2].parent, 1);
    ASSERT_EQ(data->slots.size(), 3u);
    EXPECT_EQ(data->slots[1].attachment, "head");
    EXPECT_EQ(data->slots[1].material, "face");
    ASSERT_TRUE(data->FindSkin("Cat"));
    ASSERT_TRUE(data->FindAnimation("nod1"));
    EXPECT_FLOAT_EQ(data->FindAnimation("nod1")->Duration(), 1);
    EXPECT_EQ(data->FindAnimation("nod1")->Events().size(), 2u);
    // The clip states no duration, so it comes from the last key, at 0.2.
    EXPECT_FLOAT_EQ(data->FindAnimation("blink1")->Duration(), 0.2f);

    // The cast is unchecked and relies on the fixture declaring this attachment as a linked mesh.
    auto catTorso =
        std::static_pointer_cast<MeshAttachment>(data->FindSkin("Cat")->GetAttachment(0, "torso"));
    auto torso = data->DefaultSkin()->GetAttachment(0, "torso");
    EXPECT_EQ(catTorso->ParentMesh(), torso);
    EXPECT_EQ(catTorso->Geometry(), std::static_pointer_cast<MeshAttachment>(torso)->Geometry());
    // Own region: the picture coordinates land in the cat's part of the page.
    EXPECT_FLOAT_EQ(catTorso->TextureCoordinates()[0], 0.6f);
    // The first vertex has UV (0, 1). The cat's picture covers x 60 to 100 and y 0 to 40 of the
    // page, which gives 0.6 and 0.4.
    EXPECT_FLOAT_EQ(catTorso->TextureCoordinates()[1], 0.4f);
}

// One fault: the first match of find in the fixture text becomes replace, and the error must
// contain message. The label ends up in the test's name, so it must be unique and made of letters,
// digits or underscores.
struct DamageCase {
    const char* label;
    const char* find;
    const char* replace;
    const char* message;
};

class SkeletonJsonDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(SkeletonJsonDamage, RefusesWithOneLineNamingTheFault) {
    const DamageCase& c = GetParam();
    std::string text = kFixtureSkeleton;
    const size_t at = text.find(c.find);
    // Stops when the fixture text no longer holds the fragment; without a position the replacement
    // below would throw.
    ASSERT_NE(at, std::string::npos) << c.find;
    text.replace(at, std::string(c.find).size(), c.replace);
    const SkeletonLoadResult result = ParseSkeletonData(text, "chibi.json", FixtureAtlas());
    EXPECT_FALSE(result.data);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(result.error.rfind("Skeleton \"chibi.json\"", 0), 0u) << result.error;
    EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
}

// The first case removes a key and leaves a stray colon, so the text no longer parses. The others
// stay valid JSON and must fail on content: the mesh has vertices 0 to 3, so a triangle naming 4
// is one too far, and a key at -1 after one at 0 runs backwards.
INSTANTIATE_TEST_SUITE_P(
    Faults, SkeletonJsonDamage,
    ::testing::Values(
        DamageCase{"truncated", "\"animations\"", "", "is not valid JSON"},
        DamageCase{"slotBone", "\"bone\": \"head\"", "\"bone\": \"neck\"", "missing bone \"neck\""},
        DamageCase{"boneParent", "\"parent\": \"hip\", \"y\": 2", "\"parent\": \"chest\"",
                   "missing bone \"chest\""},
        DamageCase{"region", "\"path\": \"catHead\"", "\"path\": \"dogHead\"",
                   "missing region \"dogHead\""},
        DamageCase{"linkParent", "\"parent\": \"torso\"", "\"parent\": \"chest\"",
                   "missing mesh \"chest\""},
        DamageCase{"triangle", "2,3,0]", "2,3,4]", "missing vertex"},
        DamageCase{"uvRange", "[0,1, 0,0,", "[0,7, 0,0,", "UVs must lie in 0..1"},
        DamageCase{"keyOrder", "{\"time\": 1, \"angle\": 90}", "{\"time\": -1, \"angle\": 90}",
                   "out of time order"},
        DamageCase{"deformSize", "[0,0, 0,1, 0,1, 0,0]", "[0,0]", "do not match its vertices"},
        DamageCase{"keyedAttachment", "\"name\": \"closed\"", "\"name\": \"wink\"",
                   "missing attachment \"wink\""},
        DamageCase{"keyedSlot", "\"Head\": {\"attachment\"", "\"Hand\": {\"attachment\"",
                   "missing slot \"Hand\""},
        DamageCase{"skinSlot", "\"Torso\": {\"torso\": {\"type\": \"linkedmesh\"",
                   "\"Belly\": {\"torso\": {\"type\": \"linkedmesh\"", "missing slot \"Belly\""},
        DamageCase{"wrongType", "\"y\": 1}", "\"y\": \"one\"}", "is damaged"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SkeletonJson, MissingAtlasRegionsAreReportedNotCrashed) {
    // Without an atlas no region can be found, which must end in the ordinary error.
    const SkeletonLoadResult result = ParseSkeletonData(kFixtureSkeleton, "chibi.json", nullptr);
    EXPECT_FALSE(result.data);
    EXPECT_NE(result.error.find("missing region"), std::string::npos);
}

TEST(Atlas, ReadsRegionsInOrderAndRefusesDamage) {
    auto atlas = FixtureAtlas();
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->Regions().size(), 5u);
    EXPECT_EQ(atlas->Regions()[1]->name, "catHead");
    auto torso = atlas->FindRegion("torso");
    // torso starts at pixel 20 and is 40 wide on a page of 100, hence 0.2 to 0.6.
    EXPECT_FLOAT_EQ(torso->u, 0.2f);
    EXPECT_FLOAT_EQ(torso->u2, 0.6f);
    EXPECT_FLOAT_EQ(torso->v2, 0.4f);
    EXPECT_FALSE(atlas->FindRegion("nothing"));
    // The page is named after its picture file without the extension.
    EXPECT_EQ(torso->page->name, "p");
    EXPECT_TRUE(torso->layers[AtlasRegion::kFill].present);
    EXPECT_FALSE(torso->layers[AtlasRegion::kSecondary].present);
    // Layers are kept as shifts from the sprite's own place: the outline lies at (60, 40) and the
    // sprite at (20, 0), so both shifts are 40 pixels, or 0.4.
    EXPECT_FLOAT_EQ(torso->layers[AtlasRegion::kOutline].du, 0.4f);
    EXPECT_FLOAT_EQ(torso->layers[AtlasRegion::kOutline].dv, 0.4f);
    EXPECT_FLOAT_EQ(atlas->FindRegion("hat")->pivotY, 0);

    // The two bounds faults overrun a page of 8: the sprite ends at 4 + 8 = 12, the layer at 6 + 4
    // = 10. The last text lacks its height and sprites.
    const struct {
        const char* json;
        const char* message;
    } faults[] = {
        {"{", "is not valid JSON"},
        {R"({"page": "p.png", "width": 0, "height": 8, "sprites": []})", "no usable size"},
        {R"({"page": "p.png", "width": 8, "height": 8, "sprites": [{"name": "a", "x": 4, "y": 0, "w": 8, "h": 1}]})",
         "outside its page"},
        {R"({"page": "p.png", "width": 8, "height": 8, "sprites": [{"name": "a", "x": 0, "y": 0, "w": 4, "h": 4,
             "layers": {"fill": {"x": 6, "y": 0, "w": 4, "h": 4}}}]})",
         "a layer of \"a\" lies outside"},
        {R"({"page": "p.png", "width": 8})", "is damaged"},
    };
    for (const auto& f : faults) {
        // Fresh for each text, so a message from the case before cannot satisfy the checks.
        std::string error;
        EXPECT_FALSE(ParseAtlas(f.json, "Equipment/EquipmentAtlas", error));
        EXPECT_NE(error.find("Atlas \"Equipment/EquipmentAtlas\""), std::string::npos) << error;
        EXPECT_NE(error.find(f.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace wg
