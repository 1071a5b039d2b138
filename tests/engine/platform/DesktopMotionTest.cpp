// The desktop's wish for reduced animation, read from GTK's and KDE's files in a scratch
// configuration folder.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/DesktopMotion.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Parent folders are made first because some cases name a file in a subfolder, such as
// gtk-3.0/settings.ini. The temporary stream closes at the end of its statement, so the text is on
// disk before the caller reads it.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(DesktopMotion, GtkAndKdeSettingsAreReadAndAnythingElseIsNoWish) {
    struct Case {
        const char* file;
        const char* text;
        bool reduced;
    };
    for (const Case& c :
         {Case{"", "", false},
          Case{"gtk-3.0/settings.ini", "[Settings]\ngtk-enable-animations = false\n", true},
          Case{"gtk-4.0/settings.ini", "[Settings]\ngtk-enable-animations=0\n", true},
          Case{"gtk-3.0/settings.ini", "[Settings]\ngtk-enable-animations=true\n", false},
          Case{"kdeglobals", "[KDE]\nAnimationDurationFactor=0\n", true},
          Case{"kdeglobals", "[KDE]\nAnimationDurationFactor=0.5\n", false},
          Case{"kdeglobals", "garbage\n\x01=\n", false}}) {
        // Made inside the loop, so each case reads a folder of its own and not the files of
        // earlier cases.
        wg::test::ScratchFolder folder("config");
        // The first case names no file, which leaves the folder empty.
        if (*c.file) Write(folder.Path() / c.file, c.text);
        EXPECT_EQ(wg::DesktopAsksForReducedMotion(folder.Path()), c.reduced) << c.file << c.text;
    }
}

}  // namespace
