// Every text of the screens a player meets, drawn by the software renderer on a fixed date and
// seed at the layout's 1080 x 1920 and at half of it: each stands out from what is behind it by
// at least 4.5:1, a large one by 3:1 (tests/e2e/ContrastProbe.h says how it is measured). The
// table of every reading is written to contrast-<shape>.txt in the test's folder.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "game/autoplay/WordFinder.h"
#include "tests/e2e/ContrastProbe.h"
#include "tests/e2e/RoundWorld.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Walks one session from title to end panel at a given screen size and collects a contrast reading
// for each visible text on the way. The test body moves through the scenes with real button clicks
// and calls Read at each stop, which appends to a list the fixture holds. Low ratios are not
// judged there: TearDown turns the whole list into one table, saves it and fails once with the
// table as message. Each stop steps some frames before it is read, so the order and length of
// those steps decide what is on screen.
struct Shape {
    const char* name;
    wg::ScreenSize size;
};

class ContrastTest : public RoundWorld, public testing::WithParamInterface<Shape> {
protected:
    ContrastTest() {
        app.Platform().SetSize(GetParam().size);
        using namespace std::chrono;
        // The replaced source is kept because the clock is global: the destructor must put it
        // back, or later tests would run on this fixed date.
        previousClock = wg::Clock::SetSource(
            std::make_shared<wg::ManualClockSource>(sys_days{year{2026} / 6 / 15} + hours{10}));
    }
    ~ContrastTest() override { wg::Clock::SetSource(previousClock); }

    bool ShowsScene(const char* name) {
        return app.StepUntil([&] { return app.Scenes().ActiveScene().Name() == name; }, 20);
    }

    // Reads every text of the screen whose path starts with `under` ("" for all of them).
    void Read(const std::string& screen, const std::string& under = "") {
        for (contrast::Reading& r : contrast::Measure(app, ui, screen)) {
            // A match at position 0 is a prefix test, so an empty `under` keeps every reading.
            if (r.path.rfind(under, 0) == 0) readings.push_back(std::move(r));
        }
    }

    void TearDown() override {
        std::ostringstream table;
        table << std::left << std::setw(12) << "screen" << std::setw(70) << "element"
              << std::setw(26) << "text" << std::right << std::setw(6) << "size" << std::setw(8)
              << "ratio" << std::setw(7) << "needs"
              << "\n";
        int failing = 0;
        for (const contrast::Reading& r : readings) {
            // The unrounded ratio is compared, so 4.496 against 4.5 fails although the table
            // prints it as 4.50.
            const bool fails = r.ratio < r.Needed();
            failing += fails;
            table << std::left << std::setw(12) << r.screen << std::setw(70) << r.path
                  << std::setw(26) << r.text << std::right << std::setw(6) << r.fontSize
                  << std::setw(8) << std::fixed << std::setprecision(2) << r.ratio << std::setw(7)
                  << std::setprecision(1) << r.Needed() << (fails ? "  FAILS" : "") << "\n";
        }
        const auto file =
            wg::test::TestRoot() / (std::string("contrast-") + GetParam().name + ".txt");
        std::ofstream(file) << table.str();
        // EXPECT lets the base TearDown below still run; an ASSERT would return before it.
        EXPECT_EQ(failing, 0) << table.str();
        RoundWorld::TearDown();
    }

    std::shared_ptr<wg::WallClockSource> previousClock;
    std::vector<contrast::Reading> readings;
};

TEST_P(ContrastTest, EveryTextStandsOutFromWhatIsBehindIt) {
    const std::string menus = "SceneController/MenuCanvas/Menus/";
    ASSERT_TRUE(ShowsScene("title"));
    app.StepFrames(120);
    Read("title");

    ASSERT_TRUE(ui.Click("Canvas/PlayAsGuest"));
    ASSERT_TRUE(ShowsScene("levelselect"));
    app.StepFrames(90);
    Read("levelselect");

    for (const char* menu : {"Settings", "Store", "Records"}) {
        ASSERT_TRUE(ui.Click(std::string("Canvas/") + menu));
        app.StepFrames(60);
        // The prefix leaves out the level select's own texts, which were read above.
        Read(menu, menus + menu);
        ASSERT_TRUE(ui.Click(menus + menu + "/Panel/Close"));
        app.StepFrames(60);
    }

    ASSERT_TRUE(ui.Click("Canvas/Carousel/StartGame"));
    ASSERT_TRUE(ShowsScene("game"));
    app.StepFrames(90);
    const auto words = FindWordsIn(Board()->SelectedWord(), *StaticData::WORD_HASH);
    ASSERT_GE(words.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        TapLetters(words[i]);
        ASSERT_TRUE(ui.Click("Canvas/Round/Controls/Submit"));
        // The third word gets a short wait so that its floating points are still in flight when
        // the screen is read.
        app.StepFrames(i == 2 ? 20 : 90);
    }
    Read("game");
    ASSERT_TRUE(app.StepUntil([&] { return Score()->GameTimeRemaining() < 8; }, 90));
    Read("lasttime", "Canvas/HUD");

    ASSERT_TRUE(app.StepUntil([&] { return Hud()->EndPanelOpen(); }, 90));
    app.StepFrames(90);
    Read("endpanel");
}

// The shape's name ends up in the test's name, where googletest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, ContrastTest,
                         testing::Values(Shape{"1080x1920", {1080, 1920}},
                                         Shape{"540x960", {540, 960}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
