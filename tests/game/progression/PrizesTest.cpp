// The prize draws as pure rules: which locked piece or skin a given random answer picks, what
// the lists keep afterwards, and the draws that find nothing.
#include "game/progression/Prizes.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/testing/LogCapture.h"
#include "game/characters/SkinSettings.h"

namespace {

using prizes::Outfit;

constexpr int kShirt = static_cast<int>(Equipment::Shirt);
constexpr int kHat = static_cast<int>(Equipment::Hat);
constexpr int kShoes = static_cast<int>(Equipment::Shoes);

struct OutfitCase {
    const char* name;
    // Locked pieces per type (absent: the list is not built yet).
    std::vector<std::pair<int, std::vector<int>>> locked;
    std::set<std::pair<int, int>> owned;
    std::vector<int> answers;  // the random source's int answers, in order
    std::optional<Outfit> won;
    std::vector<std::pair<int, std::vector<int>>> left;  // the lists afterwards
};

class DrawOutfit : public ::testing::TestWithParam<OutfitCase> {};

TEST_P(DrawOutfit, PicksATypeWithPiecesLeftThenAPieceAndTakesItOff) {
    const OutfitCase& c = GetParam();
    prizes::LockedLists lists;
    for (const auto& [type, pieces] : c.locked)
        lists[type] = pieces;
    wg::ScriptedRandom random;
    for (int answer : c.answers)
        random.PushInt(answer);
    const auto owns = [&](int type, int index) { return c.owned.contains({type, index}); };

    EXPECT_EQ(prizes::DrawOutfit(lists, owns, random), c.won);
    EXPECT_EQ(random.PendingInts(), 0u) << "every answer used, no more";
    for (const auto& [type, pieces] : c.left) {
        ASSERT_TRUE(lists[type].has_value()) << type;
        EXPECT_EQ(*lists[type], pieces) << type;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawOutfit,
    ::testing::Values(
        OutfitCase{
            "OneTypeOnePiece", {{kHat, {4}}}, {}, {0, 0}, Outfit{Equipment::Hat, 4}, {{kHat, {}}}},
        // The second answer counts among the types that have pieces left, not among all six.
        OutfitCase{"TypesWithoutPiecesAreNotInTheDraw",
                   {{kShirt, {}}, {kShoes, {1, 2}}, {kHat, {7}}},
                   {},
                   {1, 0},
                   Outfit{Equipment::Hat, 7},
                   {{kShoes, {1, 2}}, {kHat, {}}}},
        OutfitCase{"APieceByItsPosition",
                   {{kShoes, {5, 6, 9}}},
                   {},
                   {0, 2},
                   Outfit{Equipment::Shoes, 9},
                   {{kShoes, {5, 6}}}},
        // A source answering out of range still lands on a real entry.
        OutfitCase{"AnswersOutOfRangeAreClamped",
                   {{kShoes, {5, 6}}},
                   {},
                   {9, -3},
                   Outfit{Equipment::Shoes, 5},
                   {{kShoes, {6}}}},
        // An entry the profile already owns is dropped and the draw goes on.
        OutfitCase{"AnOwnedEntryIsDroppedAndDrawnAgain",
                   {{kHat, {2, 3}}},
                   {{kHat, 2}},
                   {0, 0, 0, 0},
                   Outfit{Equipment::Hat, 3},
                   {{kHat, {}}}},
        OutfitCase{"OnlyOwnedEntriesLeftGiveNothing",
                   {{kHat, {2}}},
                   {{kHat, 2}},
                   {0, 0},
                   std::nullopt,
                   {{kHat, {}}}},
        OutfitCase{"NothingLockedGivesNothingAndDrawsNothing",
                   {{kShirt, {}}},
                   {},
                   {},
                   std::nullopt,
                   {{kShirt, {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawOutfitLog, ADrawThatFindsNothingSaysWhy) {
    wg::harness::LogCapture log;
    prizes::LockedLists lists;
    lists[kHat] = std::vector<int>{1};
    wg::ScriptedRandom random;
    EXPECT_FALSE(prizes::DrawOutfit(
        lists, [](int, int) { return true; }, random));
    EXPECT_TRUE(log.Contains(wg::LogLevel::Error, "This equipment has already been unlocked."));
    EXPECT_TRUE(log.Contains(wg::LogLevel::Error, "No locked equipment left to draw."));
}

TEST(DrawSkin, GivesTheFirstUnownedSkinOfTheShuffleAndNothingWhenAllAreOwned) {
    const std::vector<std::string> skins = {"CatA", "DogB", "FoxF", "OwlA"};
    std::mt19937 random(7);
    std::mt19937 same(7);
    std::vector<std::string> expected = skins;
    SkinSettings::Shuffle(expected, same);
    const std::vector<std::string> owned = {expected[0], expected[1]};
    EXPECT_EQ(prizes::DrawSkin(skins, owned, random), expected[2]);

    wg::harness::LogCapture log;
    EXPECT_EQ(prizes::DrawSkin(skins, skins, random), std::nullopt);
    EXPECT_TRUE(log.Contains(wg::LogLevel::Error, "No skin found."));
    EXPECT_EQ(prizes::DrawSkin({}, {}, random), std::nullopt);
}

}  // namespace
