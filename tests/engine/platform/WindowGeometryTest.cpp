/*
 * Checks that a window's place and size survive being turned into text and back, and that unusable
 * text gives no geometry at all. One test stays in memory with Format and Parse, the other goes
 * through a file with Save and Load. Both pass 360 and 640 as the smallest size accepted.
 */
#include "engine/platform/WindowGeometry.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(WindowGeometry, ReadsWhatItWritesAndRefusesTheRest) {
    const wg::WindowGeometry g{-40, 25, 540, 960, true};
    const auto back = wg::WindowGeometry::Parse(g.Format(), 360, 640);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, -40);
    EXPECT_EQ(back->y, 25);
    EXPECT_EQ(back->width, 540);
    EXPECT_EQ(back->height, 960);
    EXPECT_TRUE(back->maximized);

    // The last entry has 2 as its fifth field, which must be 0 or 1.
    for (const char* bad : {"", "10 10 540", "10 10 540 960 1 extra", "a b c d e",
                            "10 10 200 960 0",     // narrower than the smallest window
                            "10 10 540 99999 0",   // taller than any screen
                            "99999 10 540 960 0",  // far off every display
                            "10 10 540 960 2"})
        EXPECT_FALSE(wg::WindowGeometry::Parse(bad, 360, 640)) << bad;
}

TEST(WindowGeometry, ADamagedFileIsIgnoredAndASaveReplacesIt) {
    const wg::test::ScratchFolder folder;
    const auto file = folder / "window.txt";
    std::ofstream(file) << "\x01\x02 not numbers";
    EXPECT_FALSE(wg::WindowGeometry::Load(file, 360, 640));
    EXPECT_FALSE(wg::WindowGeometry::Load(folder / "missing.txt", 360, 640));
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    ASSERT_TRUE((wg::WindowGeometry{100, 80, 600, 1000, false}.Save(file)));
    const auto loaded = wg::WindowGeometry::Load(file, 360, 640);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 600);
    EXPECT_FALSE(loaded->maximized);
}

}  // namespace
