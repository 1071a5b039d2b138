// Every main screen on the shapes of real phones, tablets and a landscape monitor: the landscape
// fills the whole output (no black row or column anywhere), and what a player must reach is
// inside it. The pictures are left in the test's folder (screens/), where docs/ takes its
// screen-shape pictures from.
#include <filesystem>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "tests/e2e/RoundWorld.h"
#include "tests/e2e/ScreenRects.h"
#include "tests/support/ScratchFolder.h"

namespace {

struct Shape {
    const char* name;
    wg::ScreenSize size;
};

// A line of the picture is black when none of its pixels has any colour: that is a bar left
// where the picture does not reach.
bool BlackLine(const wg::Image& image, bool row, int index) {
    const int length = row ? image.width : image.height;
    for (int i = 0; i < length; ++i) {
        const wg::Rgba8 c = row ? image.At(i, index) : image.At(index, i);
        if (c.r > 12 || c.g > 12 || c.b > 12) return false;
    }
    return true;
}

class ScreenFillTest : public RoundWorld, public testing::WithParamInterface<Shape> {
protected:
    ScreenFillTest() { app.Platform().SetSize(GetParam().size); }

    bool ShowsScene(const char* name) {
        return app.StepUntil([&] { return app.Scenes().ActiveScene().Name() == name; }, 20);
    }

    // The screen drawn, with no black line and with each of `paths` inside it.
    void Check(const std::string& screen, std::initializer_list<const char*> paths) {
        SCOPED_TRACE(screen);
        const wg::Image picture = ui.Render();
        for (int y = 0; y < picture.height; ++y)
            ASSERT_FALSE(BlackLine(picture, true, y)) << "row " << y;
        for (int x = 0; x < picture.width; ++x)
            ASSERT_FALSE(BlackLine(picture, false, x)) << "column " << x;
        for (const char* path : paths) {
            wg::GameObject* object = app.Find(path);
            ASSERT_NE(object, nullptr) << path;
            EXPECT_TRUE(Inside(OnScreen(*object), GetParam().size)) << path;
        }
        wg::SavePng(picture,
                    wg::test::OutputFolder("screens") / (screen + "-" + GetParam().name + ".png"));
    }
};

TEST_P(ScreenFillTest, EveryMainScreenFillsTheOutputWithItsControlsInside) {
    ASSERT_TRUE(ShowsScene("title"));
    app.StepFrames(60);
    Check("title", {"Canvas/PlayAsGuest", "Canvas/Logo", "Canvas/Version"});

    ASSERT_TRUE(ui.Click("Canvas/PlayAsGuest"));
    ASSERT_TRUE(ShowsScene("levelselect"));
    app.StepFrames(60);
    Check("levelselect", {"Canvas/StatusBar", "Canvas/Carousel/StartGame"});

    ASSERT_TRUE(ui.Click("Canvas/Carousel/StartGame"));
    ASSERT_TRUE(ShowsScene("game"));
    app.StepFrames(30);
    Check("game", {"Canvas/StatusBar", "Canvas/HUD/TopBar", "Canvas/Round/Board",
                   "Canvas/Round/Controls/Submit", "Canvas/Round/Controls/Clear"});

    ASSERT_TRUE(app.StepUntil([&] { return Hud()->EndPanelOpen(); }, 90));
    app.StepFrames(60);
    Check("endpanel",
          {"Canvas/EndContainer/Results", "Canvas/EndContainer/Buttons/NewGame",
           "Canvas/EndContainer/Buttons/LevelSelect", "Canvas/EndContainer/Buttons/Creator"});
    // The button tray covers the screen's whole width, so no found word of the round peeks out
    // beside it.
    const wg::Rect tray = OnScreen(*app.Find("Canvas/EndContainer/Buttons"));
    EXPECT_LE(tray.x, 0.5f);
    EXPECT_GE(tray.x + tray.width, GetParam().size.x - 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFillTest,
                         testing::Values(Shape{"1080x2340", {1080, 2340}},
                                         Shape{"1170x2532", {1170, 2532}},
                                         Shape{"1440x3200", {1440, 3200}},
                                         Shape{"1536x2048", {1536, 2048}},
                                         Shape{"1920x1080", {1920, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
