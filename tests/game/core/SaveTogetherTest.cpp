/*
 * Checks that Prefs::SaveTogether turns the changes made in its callback into one write: saves
 * asked for inside, even by a nested group, wait for the outermost to end, and a callback that
 * throws leaves the disk as it was.
 */
#include "tests/game/core/ProfileFixture.h"

namespace {

using SaveTogetherTest = ProfileTest;
using wg::test::OnDisk;

TEST_F(SaveTogetherTest, SavesAskedForInsideWaitSoBothValuesLandInOneWrite) {
    Prefs::SetEncryptedInt("Coins", 900);
    Prefs::Save();
    Prefs::SaveTogether([] {
        Prefs::SetEncryptedInt("Coins", 400);
        Prefs::Save();  // someone else saving half way must not write the half
        EXPECT_EQ(OnDisk("Coins"), 900);
        Prefs::SaveTogether([] { Prefs::SetEncryptedInt("Equipment30", 1); });
        EXPECT_EQ(OnDisk("Equipment30"), 0) << "a nested group saves with the outer one";
    });
    EXPECT_EQ(OnDisk("Coins"), 400);
    EXPECT_EQ(OnDisk("Equipment30"), 1);
    EXPECT_FALSE(Prefs::UnsavedData);
    // One upload for the first save and one for the whole group.
    EXPECT_EQ(uploads, 2);
}

TEST_F(SaveTogetherTest, AThrowingGroupSavesNothingAndReleasesLaterSaves) {
    Prefs::SetEncryptedInt("Coins", 900);
    Prefs::Save();
    EXPECT_THROW(Prefs::SaveTogether([] {
                     Prefs::SetEncryptedInt("Coins", 400);
                     throw std::runtime_error("draw failed");
                 }),
                 std::runtime_error);
    EXPECT_EQ(OnDisk("Coins"), 900);
    Prefs::SetEncryptedInt("Coins", 950);
    // A group still counted as open would hold this save back and leave 900.
    Prefs::Save();
    EXPECT_EQ(OnDisk("Coins"), 950);
}

}  // namespace
