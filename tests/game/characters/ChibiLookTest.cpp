/*
 * Checks what a character looks like: the contents of the rig, the skin registry, recolouring,
 * costumes and random outfits. Most tests make a character, change its look and compare the
 * picture names in its slots or the colours of its materials. The random ones script the draws and
 * also inspect the recorded integer ranges, so the order in which the character draws is part of
 * what they fix. The last test builds its object by hand to cover a skeleton that fails to load.
 */
#include "engine/skeleton/SkeletonAsset.h"
#include "tests/game/characters/ChibiFixture.h"

namespace chibi_testing {
namespace {

// Takes 0xRRGGBB: 0xff73d0 becomes the bytes 255, 115 and 208.
wg::Color Hex(unsigned rgb) {
    return wg::Color::FromBytes((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

// Eleven slots are driven by the six entries of a costume: entry 0 dresses the torso and both
// arms, 1 the belt and legs, 2 the feet, 3 the hat, 4 the eyes and 5 the neck.
const std::vector<std::string> kClothingSlots = {"Eq_Torso", "Eq_ArmL", "Eq_ArmR",  "Eq_Belt",
                                                 "Eq_LegL",  "Eq_LegR", "Eq_FootL", "Eq_FootR",
                                                 "Eq_Hat",   "Eq_Eyes", "Eq_Neck"};

TEST_F(ChibiTest, TheRigCarriesEverythingTheCharacterUses) {
    auto data = wg::LoadSkeletonData(kChibiSkeletonPath);
    ASSERT_TRUE(data);
    // The default skin plus the 18 character skins that the registry lists.
    ASSERT_EQ(data->skins.size(), 19u);
    EXPECT_EQ(data->skins[0]->Name(), "default");
    for (const char* family :
         {"blink", "eNormal", "eHappy", "eAnger", "eUpset", "sit", "stand", "idle", "look", "wave",
          "cheer", "frustrated", "sad", "taunt", "dressUp", "dressDown"}) {
        EXPECT_TRUE(data->FindAnimation(std::string(family) + "1")) << family;
    }
    EXPECT_TRUE(data->FindAnimation("idle2"));  // at least two idles
    std::set<std::string> events;
    for (const auto& animation : data->animations)
        for (const auto& e : animation->Events())
            events.insert(e.name);
    // Compares the whole set, so an extra or renamed event fails just as a missing one does.
    EXPECT_EQ(events, (std::set<std::string>{"thud", "growl", "sigh", "giggle"}));

    wg::Skeleton skeleton(data);
    for (const auto& skin : data->skins) {
        if (skin->Name() == "default") continue;
        skeleton.SetSkin(skin.get());
        // The slots are refilled after each skin change, so the checks below see this skin's
        // attachments and not those of the skin before.
        skeleton.SetSlotsToSetupPose();
        for (const char* body : {"Torso", "ArmL", "ArmR", "LegL", "LegR"}) {
            const auto& a = skeleton.FindSlot(body)->GetAttachment();
            ASSERT_TRUE(a) << skin->Name() << " " << body;
            EXPECT_EQ(a->Kind(), wg::AttachmentKind::Mesh) << skin->Name() << " " << body;
        }
        EXPECT_TRUE(skeleton.FindSlot("Head")->GetAttachment()) << skin->Name();
        // The skins themselves must leave the clothing slots empty, as clothes come only from
        // costumes.
        for (const auto& slot : kClothingSlots)
            EXPECT_FALSE(skeleton.FindSlot(slot)->GetAttachment()) << slot;
    }
}

TEST_F(ChibiTest, TheFirstCharacterRegistersTheSkinsInSkeletonOrder) {
    Make();
    EXPECT_TRUE(SkinSettings::isEstablished);
    ASSERT_EQ(SkinSettings::ALL_SKINS.size(), 18u);
    EXPECT_EQ(SkinSettings::ALL_SKINS.front(), "Ape_M");
    EXPECT_EQ(SkinSettings::ALL_SKINS.back(), "Tiger_F");
    // Keeps the address, not a copy: if the second character rebuilt the registry, the palettes
    // would very likely sit elsewhere, and the log line would appear twice.
    const auto* palettes = SkinSettings::PALETTE_DICT.at("Cat_M").get();
    Make();  // a second character finds the registry built
    EXPECT_EQ(SkinSettings::PALETTE_DICT.at("Cat_M").get(), palettes);
    EXPECT_EQ(app->Logs().Count(wg::LogLevel::Info, "SKIN_DICT Established"), 1u);
}

TEST_F(ChibiTest, ANewSkinRecoloursAndKeepsTheClothingOn) {
    Make();
    const std::vector<int> hatOnly = {-1, -1, -1, 4, -1, -1};
    // The hat goes on before the skin changes, so finding hat04 afterwards shows that SetNewSkin
    // keeps the clothing.
    chibi->SetCostume(hatOnly);
    chibi->SetNewSkin("Tiger_F", 1);
    EXPECT_EQ(Skel().SkinName(), "Tiger_F");
    EXPECT_EQ(SlotPicture("Head"), "tiger_head");
    EXPECT_EQ(SlotPicture("Eq_Hat"), "hat04");
    EXPECT_EQ(SlotPicture("EyeL"), "f_eyeL");  // the female skins have lashes
    const auto& mats = chibi->chibiMats;
    EXPECT_EQ(mats[0]->GetColor("_Color"), Hex(0xfff5ec));           // body
    EXPECT_EQ(mats[1]->GetColor("_ColorSecondary"), Hex(0xff73d0));  // face
    EXPECT_EQ(mats[2]->GetColor("_ColorSecondary"), Hex(0x685f6f));  // attachments: stripes
}

TEST_F(ChibiTest, SetCostumeChangesOnlyTheTypesItIsGiven) {
    Make();
    chibi->SetNewSkin("Dog_M", 0);
    // Holding shared pointers keeps the old attachments alive, so a new attachment cannot reuse an
    // old address and pass as unchanged.
    std::vector<std::shared_ptr<wg::Attachment>> before;
    for (const auto& slot : Skel().Slots())
        before.push_back(slot.GetAttachment());
    const std::vector<int> hatOnly = {-1, -1, -1, 4, -1, -1};
    chibi->SetCostume(hatOnly);
    for (size_t i = 0; i < Skel().Slots().size(); ++i) {
        const auto& slot = Skel().Slots()[i];
        if (slot.Data().name == "Eq_Hat") continue;
        EXPECT_EQ(slot.GetAttachment(), before[i]) << slot.Data().name;
    }
    const auto& hat = Skel().FindSlot("Eq_Hat")->GetAttachment();
    ASSERT_TRUE(hat);
    EXPECT_TRUE(hat->drawAsIs);

    // The hat entry is -1, so hat04 from the costume before must still be on. The single torso
    // entry 3 also picks the picture for both arms.
    const std::vector<int> outfit = {3, 2, 1, -1, 0, 5};
    chibi->SetCostume(outfit);
    EXPECT_EQ(SlotPicture("Eq_Torso"), "Equipment/torso03");
    EXPECT_EQ(SlotPicture("Eq_ArmL"), "Equipment/arm03");
    EXPECT_EQ(SlotPicture("Eq_ArmR"), "Equipment/arm03");
    EXPECT_EQ(SlotPicture("Eq_Belt"), "Equipment/belt02");
    EXPECT_EQ(SlotPicture("Eq_LegR"), "Equipment/leg02");
    EXPECT_EQ(SlotPicture("Eq_FootL"), "Equipment/foot01");
    EXPECT_EQ(SlotPicture("Eq_Hat"), "hat04");
    EXPECT_EQ(SlotPicture("Eq_Eyes"), "eyes00");
    EXPECT_EQ(SlotPicture("Eq_Neck"), "neck05");
    EXPECT_EQ(app->Logs().Errors(), 0u);

    // An item the catalogue lacks is reported and the rest still goes on.
    const std::vector<int> missing = {40, -1, -1, 60, 1, -1};
    // Entries 40 (torso) and 60 (hat) are beyond the catalogue. Each must log an error, the torso
    // keeps its picture 03, and the eyes still change to 01.
    chibi->SetCostume(missing);
    EXPECT_EQ(SlotPicture("Eq_Eyes"), "eyes01");
    EXPECT_EQ(SlotPicture("Eq_Torso"), "Equipment/torso03");
    EXPECT_GE(app->Logs().Errors(), 2u);
}

TEST_F(ChibiTest, TheOpponentsDrawMatchesTypesThatTakeTheSharedIndex) {
    Make();
    // Skin 4 (Cat_M's neighbour order: Ape_M, Ape_F, Bear_M, Bear_F, Bunny_M), palette 3,
    // shared index 3, then the hat's own draw 5.
    random->ints = {4, 3, 3, 5};
    // One float per clothing type, in costume order. The 0.9 draws take the shared index 3, 0.68
    // leaves the feet bare, and 0.2 makes the hat draw an index of its own.
    Draw({0.9f, 0.9f, 0.68f, 0.2f, 0.9f, 0.9f});
    // Forgets the ranges drawn while the character was made, so that entry 0 below is the skin
    // draw.
    random->intRanges.clear();
    chibi->SetRandomSkinOutfit();
    EXPECT_EQ(Skel().SkinName(), "Bunny_M");
    ASSERT_GE(random->intRanges.size(), 4u);
    EXPECT_EQ(random->intRanges[0], std::make_pair(0, 18));
    EXPECT_EQ(random->intRanges[1], std::make_pair(0, 4));
    const int m = *std::min_element(SkeletonTools::equipmentCounts.begin(),
                                    SkeletonTools::equipmentCounts.end());
    EXPECT_EQ(random->intRanges[2], std::make_pair(0, m));
    // The hat's own range starts at -1, so this draw can also come out as no hat.
    EXPECT_EQ(random->intRanges[3], std::make_pair(-1, SkeletonTools::equipmentCounts[3]));
    EXPECT_EQ(SlotPicture("Eq_Torso"), "Equipment/torso03");
    EXPECT_EQ(SlotPicture("Eq_Belt"), "Equipment/belt03");
    EXPECT_EQ(SlotPicture("Eq_FootL"), "");  // 0.65 < r <= 0.7: nothing
    EXPECT_EQ(SlotPicture("Eq_Hat"), "hat05");
    EXPECT_EQ(SlotPicture("Eq_Eyes"), "eyes03");
    EXPECT_EQ(SlotPicture("Eq_Neck"), "neck03");

    // The next look takes everything off first.
    random->ints = {0, 0, 0};
    Draw({0.68f, 0.68f, 0.68f, 0.68f, 0.68f, 0.68f});
    chibi->SetRandomSkinOutfit();
    for (const auto& slot : kClothingSlots)
        EXPECT_EQ(SlotPicture(slot), "") << slot;
}

TEST_F(ChibiTest, TheSharedIndexIsBoundByTheSmallestCount) {
    Make();
    // Unequal counts make the minimum visible: the smallest is 6, for the eyes, so a shared index
    // of 0 to 5 exists in all six types.
    SkeletonTools::equipmentCounts = {12, 9, 10, 8, 6, 7};
    random->intRanges.clear();
    Draw({0.68f, 0.68f, 0.68f, 0.68f, 0.68f, 0.68f});
    chibi->SetRandomSkinOutfit();
    ASSERT_GE(random->intRanges.size(), 3u);
    EXPECT_EQ(random->intRanges[2], std::make_pair(0, 6));
}

TEST_F(ChibiTest, TheLogoCharacterSitsAsTheBunnyAndWaves) {
    Make(ChibiRole::Logo);
    EXPECT_EQ(Skel().SkinName(), "Bunny_F");
    EXPECT_EQ(chibi->chibiMats[0]->GetColor("_Color"), Hex(0xff7aac));
    EXPECT_EQ(Pose(), "sit");
    // The sit pose is already playing after the start, but isSitting is checked only after these
    // frames, when the animation has had time to finish.
    app->StepFrames(10);
    EXPECT_TRUE(chibi->isSitting);
    app->StepFrames(150);  // 2.6 s after the start
    EXPECT_EQ(Body(), "wave");
}

TEST_F(ChibiTest, TheOpponentGetsARandomLookAndGreets) {
    // Must be scripted before Make, because an opponent picks its look during its start.
    random->ints = {7, 2};  // Cat_F, palette 2
    Make(ChibiRole::Opponent);
    EXPECT_EQ(Skel().SkinName(), "Cat_F");
    // The greeting's wait was drawn at the start (the midpoint, 1.475 s); then wave rather
    // than taunt, and pass the wave's gate.
    Draw({0.9f, 0.99f, 0.5f});
    app->StepFrames(100);
    EXPECT_EQ(Body(), "wave");
}

TEST_F(ChibiTest, ACharacterWithoutItsSkeletonStaysEmptyAndQuiet) {
    // Make is not used here, so the fixture's chibi and anim stay null and State() and Skel() must
    // not be called.
    wg::GameObject& object = wg::GameObject::Create("Broken");
    auto& skeleton = object.AddComponent<wg::SkeletonAnimation>();
    skeleton.SetData(wg::LoadSkeletonData("Characters/NoSuchSkeleton"));
    EXPECT_TRUE(app->Logs().Contains(wg::LogLevel::Error, "Characters/NoSuchSkeleton"));
    auto& broken = object.AddComponent<Chibi>();
    broken.isPlayer = false;
    app->StepFrames(3);
    // With no skeleton these calls must return without touching it. Getting to the end of the test
    // is most of the check.
    broken.MakeHappy();
    broken.SetRandomSkinOutfit();
    const std::vector<int> outfit = {1, 1, 1, 1, 1, 1};
    broken.SetCostume(outfit);
    EXPECT_FALSE(broken.skel);
}

}  // namespace
}  // namespace chibi_testing
