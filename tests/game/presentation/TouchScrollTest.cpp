#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiBuild.h"
#include "game/presentation/TouchScroll.h"

namespace {

namespace ui = wg::ui;

// A vertical list: content anchored at the top of a full-screen canvas, `height` units tall,
// with a hit area so that drags reach it.
class TouchScrollTest : public ::testing::Test {
protected:
    void Show(float height) {
        app.Scenes().Register("list", [height](wg::Scene&) {
            wg::GameObject& canvas = ui::CreateCanvas("Canvas");
            ui::ImageDef content;
            content.rect = ui::RectDef{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, height}};
            ui::Image& image = ui::CreateImage(canvas, "Content", content);
            auto& scroll = image.GetGameObject().AddComponent<TouchScroll>();
            scroll.canvas = canvas.GetComponent<ui::CanvasScaler>();
            scroll.Initialize(true);
        });
        app.LoadScene("list");
        app.StepFrames(2);  // laid out, then measured
    }
    TouchScroll& Scroll() { return *app.Find("Canvas/Content")->GetComponent<TouchScroll>(); }
    wg::Transform& Content() { return app.Find("Canvas/Content")->GetTransform(); }

    // Pointer down at (540, 1000), past the drag threshold with a move of 20 pixels (which only
    // starts the drag), then each further move of the list's `moves` in turn: positive is up
    // the screen.
    void DragUp(std::initializer_list<float> moves, bool release = true) {
        wg::Vec2 p{540, 1000};
        driver.PointerDown(p);
        p.y -= 20;
        driver.PointerMove(p);
        for (float m : moves) {
            p.y -= m;
            driver.PointerMove(p);
        }
        if (release) driver.PointerUp(p);
    }

    wg::harness::HeadlessApp app;
    wg::harness::UiDriver driver{app};
};

TEST_F(TouchScrollTest, LimitsFollowTheReferenceHeight) {
    Show(3000);
    const TouchScroll& s = Scroll();
    EXPECT_FLOAT_EQ(s.screenLength, 1920);
    EXPECT_FLOAT_EQ(s.padding, 288);
    EXPECT_FLOAT_EQ(s.startPos, 0);
    EXPECT_FLOAT_EQ(s.startBoundary, -288);
    EXPECT_FLOAT_EQ(s.endBoundary, 288 + 3000 - 0.85f * 1920);
    EXPECT_TRUE(s.isScrollable);
}

TEST_F(TouchScrollTest, ShortContentIgnoresDragsUntilItGrows) {
    Show(1488);  // exactly the limit: not above it
    EXPECT_FALSE(Scroll().isScrollable);
    DragUp({100});
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, 0);
    Content().sizeDelta.y = 1489;
    app.StepFrames(2);
    EXPECT_TRUE(Scroll().isScrollable);
    DragUp({100}, false);
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, 100);
}

TEST_F(TouchScrollTest, AStepThatWouldCrossALimitMovesNothing) {
    Show(3000);
    DragUp({-200, -100, -50}, false);  // down the screen: into the overscroll at the start
    // -200 is inside (> -288); -300 would cross, so it is dropped whole; -250 is inside again.
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, -250);
    EXPECT_FLOAT_EQ(Scroll().dragVelocity.y, -50);
}

TEST_F(TouchScrollTest, ReleaseGlidesThenSpringsBackOverThreeTenths) {
    Show(3000);
    DragUp({-60});  // released at -60 moving down 60 a frame
    // The glide's first step runs at once: the release frame already moved another 60.
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, -120);
    app.StepFrames(60);
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, 0);  // exactly back at the start

    // Past the end of the resting range it springs back to its end.
    Content().anchoredPosition.y = 3000 - 0.85f * 1920 + 100;
    Scroll().CheckForSnapback();
    app.StepFrames(9);
    const float halfway = Content().anchoredPosition.y;
    EXPECT_GT(halfway, 3000 - 0.85f * 1920);
    EXPECT_LT(halfway, 3000 - 0.85f * 1920 + 100);
    app.StepFrames(10);
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, 3000 - 0.85f * 1920);
}

TEST_F(TouchScrollTest, TouchingDuringASpringBackStopsItWhereItIs) {
    Show(3000);
    Content().anchoredPosition.y = -200;
    Scroll().CheckForSnapback();
    app.StepFrames(5);
    driver.PointerDown({540, 1000});
    driver.PointerMove({540, 980});  // begins the drag: no movement yet
    const float held = Content().anchoredPosition.y;
    EXPECT_LT(held, 0);
    app.StepFrames(30);
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, held);
}

TEST_F(TouchScrollTest, InitializeAgainReturnsToTheStart) {
    Show(3000);
    DragUp({150, 150}, false);
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, 300);
    driver.PointerUp({540, 680});
    app.StepFrames(5);
    Scroll().Initialize(true);
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(Scroll().startBoundary, -288);
    EXPECT_FALSE(Scroll().isScrollable);  // until the next frame measures again
    app.Step();
    EXPECT_TRUE(Scroll().isScrollable);
}

TEST_F(TouchScrollTest, ShrinkingContentFollowsItsEndBack) {
    Show(3000);
    DragUp({200, 200}, false);
    driver.PointerUp({540, 580});
    app.StepFrames(40);
    const float before = Content().anchoredPosition.y;
    Content().sizeDelta.y = 2900;
    app.StepFrames(30);
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, before - 100);
    EXPECT_FLOAT_EQ(Scroll().length, 2900);
}

}  // namespace

// The wheel steps the list within the drag's limits and springs back from the overscroll the
// same way a released drag does, and the sign for more rows below follows the position.
TEST_F(TouchScrollTest, TheWheelStepsWithinTheDragLimitsAndSpringsBack) {
    Show(3000);
    const float restingEnd = 3000 - 0.85f * 1920;
    const float step = TouchScroll::kWheelStepShare * 1920;
    EXPECT_TRUE(Scroll().HasMoreAfter());
    driver.Wheel({540, 1000}, -1);  // towards the user: further down the list
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, step);
    driver.Wheel({540, 1000}, 2);
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, -step);  // into the overscroll at the start
    app.StepFrames(20);
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, 0);  // sprung back
    float highest = 0;
    for (int i = 0; i < 40; ++i) {
        driver.Wheel({540, 1000}, -1);
        highest = std::max(highest, Content().anchoredPosition.y);
    }
    EXPECT_LT(highest, Scroll().endBoundary);
    app.StepFrames(20);
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, restingEnd);
    EXPECT_FALSE(Scroll().HasMoreAfter());
}

// A list in a window smaller than the screen (the end panel's well): every row can be brought
// into view, and a list that fits its window does not scroll.
class WindowedScrollTest : public TouchScrollTest {
protected:
    void ShowInWindow(float windowHeight, float height) {
        app.Scenes().Register("well", [=](wg::Scene&) {
            wg::GameObject& canvas = ui::CreateCanvas("Canvas");
            ui::ImageDef well;
            well.rect = ui::RectDef::Anchored({0.5f, 0.5f}, {0, 0}, {900, windowHeight});
            ui::Image& window = ui::CreateImage(canvas, "Well", well);
            ui::ImageDef content;
            content.rect = ui::RectDef::Anchored({0.5f, 1}, {0, -50}, {800, height});
            ui::Image& image = ui::CreateImage(window.GetGameObject(), "Content", content);
            auto& scroll = image.GetGameObject().AddComponent<TouchScroll>();
            scroll.canvas = canvas.GetComponent<ui::CanvasScaler>();
            scroll.windowIsParent = true;
            scroll.Initialize(true);
        });
        app.LoadScene("well");
        app.StepFrames(2);
    }
    wg::GameObject& Well() { return *app.Find("Canvas/Well"); }
    TouchScroll& Scroll() { return *app.Find("Canvas/Well/Content")->GetComponent<TouchScroll>(); }
    wg::Transform& Content() { return app.Find("Canvas/Well/Content")->GetTransform(); }
    void WheelToTheEnd() {
        for (int i = 0; i < 60; ++i)
            driver.Wheel({540, 960}, -1);
        app.StepFrames(30);
    }
};

TEST_F(WindowedScrollTest, TheLastRowReachesTheWindowsEnd) {
    ShowInWindow(700, 2000);
    EXPECT_TRUE(Scroll().isScrollable);
    WheelToTheEnd();
    // The content's far end lines up with the window's: 2000 tall, 700 shown.
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, 2000 - 700);
    EXPECT_FALSE(Scroll().HasMoreAfter());

    // The window grows (a taller screen): the end of the range follows it.
    Well().GetTransform().sizeDelta.y = 900;
    app.StepFrames(30);
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, 2000 - 900);
}

TEST_F(WindowedScrollTest, ContentThatFitsItsWindowStaysPut) {
    ShowInWindow(700, 640);  // 50 below the window's top, 640 tall: 10 to spare
    EXPECT_FALSE(Scroll().isScrollable);
    EXPECT_FALSE(Scroll().HasMoreAfter());
    driver.Wheel({540, 960}, -1);
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, -50);
}
