// The largest text size on five screen shapes: the labels grow where their rectangles leave
// room, and no text of the title, the level select, the settings menu, a round or the end panel
// reaches out of the screen or out of its own rectangle further than at the layout's own size.
#include <map>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "game/core/PlayerComfort.h"
#include "tests/e2e/ContrastProbe.h"
#include "tests/e2e/RoundWorld.h"
#include "tests/e2e/ScreenRects.h"

namespace {

struct Shape {
    const char* name;
    wg::ScreenSize size;
};

// How far the label's laid-out text reaches past its rectangle, in canvas units.
float Spill(const wg::ui::Label& label) {
    const wg::Rect& r = label.GetGameObject().GetTransform().rect;
    const wg::Rect& b = label.TextBounds();
    return std::max({0.0f, r.x - b.x, r.y - b.y, (b.x + b.width) - (r.x + r.width),
                     (b.y + b.height) - (r.y + r.height)});
}

class TextSizeTest : public RoundWorld, public testing::WithParamInterface<Shape> {
protected:
    TextSizeTest() { app.Platform().SetSize(GetParam().size); }
    void TearDown() override {
        wg::ui::Label::TEXT_SCALE = 1;
        RoundWorld::TearDown();
    }
    bool ShowsScene(const char* name) {
        return app.StepUntil([&] { return app.Scenes().ActiveScene().Name() == name; }, 20);
    }

    // Lays the screen out at 100 % and at 150 % and compares every visible label.
    void Check(const std::string& screen) {
        SCOPED_TRACE(screen);
        std::map<const wg::ui::Label*, float> ownSpill;
        PlayerComfort::SetTextSizePercent(100);
        app.StepFrames(2);
        for (wg::ui::Label* label : contrast::VisibleLabels(app))
            ownSpill[label] = Spill(*label);
        PlayerComfort::SetTextSizePercent(150);
        app.StepFrames(2);
        for (wg::ui::Label* label : contrast::VisibleLabels(app)) {
            const std::string path = label->GetGameObject().Path();
            if (ownSpill.count(label)) EXPECT_LE(Spill(*label), ownSpill[label] + 0.5f) << path;
            if (label->LayoutResult().fontSize > label->fontSize * 1.2f) ++grown;
        }
    }
    int grown = 0;
};

TEST_P(TextSizeTest, TextsGrowAsFarAsTheirRoomAllowsAndNothingSpills) {
    ASSERT_TRUE(ShowsScene("title"));
    app.StepFrames(60);
    Check("title");
    ASSERT_TRUE(ui.Click("Canvas/PlayAsGuest"));
    ASSERT_TRUE(ShowsScene("levelselect"));
    app.StepFrames(60);
    Check("levelselect");
    ASSERT_TRUE(ui.Click("Canvas/Settings"));
    app.StepFrames(60);
    Check("settings");
    ASSERT_TRUE(ui.Click("SceneController/MenuCanvas/Menus/Settings/Panel/Close"));
    app.StepFrames(60);
    ASSERT_TRUE(ui.Click("Canvas/Carousel/StartGame"));
    ASSERT_TRUE(ShowsScene("game"));
    app.StepFrames(30);
    Check("game");
    ASSERT_TRUE(app.StepUntil([&] { return Hud()->EndPanelOpen(); }, 90));
    app.StepFrames(60);
    Check("endpanel");
    EXPECT_GT(grown, 10) << "texts that took the larger size";
}

INSTANTIATE_TEST_SUITE_P(Shapes, TextSizeTest,
                         testing::Values(Shape{"1080x1920", {1080, 1920}},
                                         Shape{"540x960", {540, 960}},
                                         Shape{"1080x2340", {1080, 2340}},
                                         Shape{"1536x2048", {1536, 2048}},
                                         Shape{"1920x1080", {1920, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
