/*
 * Builds the showcase scene without a window and checks that it produces sane geometry, a
 * plausible picture and working touch input. Both tests load the scene and step a few frames
 * before reading anything, so that its objects have started and been laid out. One then inspects
 * vertices and pixels, the other drives the list and the play button through simulated pointers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderSystem.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiDriver.h"
#include "game/presentation/TouchScroll.h"
#include "game/scenes/ShowcaseScene.h"

namespace {

TEST(Showcase, BuildsRunsAndDrawsFiniteTriangles) {
    wg::harness::HeadlessApp app;
    wg::harness::UiDriver ui(app);
    app.Scenes().Register("showcase", BuildShowcaseScene);
    app.LoadScene("showcase");
    app.StepFrames(10);
    wg::DrawList list;
    wg::RenderSystem::BuildDrawList(app.GetEngine(), {1080, 1920}, list);
    for (const wg::Vertex& v : list.Vertices()) {
        // The size limit catches positions that are finite but far outside any sensible layout.
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        ASSERT_LT(std::fabs(v.position.x), 1e5f) << v.position.x;
        ASSERT_LT(std::fabs(v.position.y), 1e5f) << v.position.y;
        ASSERT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1)
            << v.uv.x << "," << v.uv.y;
    }
    EXPECT_EQ(app.Logs().Errors(), 0u);
    // The sky fills the top of the frame with blue; the play button is green.
    const wg::Image frame = ui.Render();
    // Colours are compared by channel and not by exact value, which leaves room for gradients and
    // shading.
    const wg::Rgba8 sky = frame.At(540, 20);
    EXPECT_GT(sky.b, sky.r);
    const wg::Vec2 play = *ui.Center("Canvas/Play");
    const wg::Rgba8 button = frame.At(int(play.x) - 120, int(play.y));
    EXPECT_GT(button.g, button.r);
    EXPECT_GT(button.g, button.b);
}

TEST(Showcase, TheListScrollsAndTheButtonsPress) {
    wg::harness::HeadlessApp app;
    wg::harness::UiDriver ui(app);
    app.Scenes().Register("showcase", BuildShowcaseScene);
    app.LoadScene("showcase");
    app.StepFrames(3);
    wg::Transform& content = app.Find("Canvas/Panel/View/Content")->GetTransform();
    const wg::Vec2 list = *ui.Center("Canvas/Panel/View");
    // The list is dragged by 300, and the content must follow by more than 200.
    ui.Drag(list, list - wg::Vec2(0, 300), 6, 1);
    EXPECT_GT(content.anchoredPosition.y, 200);
    // Gives the spring time to settle before the resting position is read.
    app.StepFrames(60);
    // Past the end of the resting range (which the screen's length sets), it springs back there.
    const auto& scroll = *content.GetGameObject().GetComponent<TouchScroll>();
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, scroll.endBoundary - scroll.padding);

    // The press effect scales this child, not the button object itself.
    wg::Transform& face = app.Find("Canvas/Play/Visual")->GetTransform();
    const wg::Vec2 play = *ui.Center("Canvas/Play");
    ui.PointerDown(play, 2);
    EXPECT_NEAR(face.localScale.x, 0.9f, 1e-6f);
    ui.PointerUp(play, 2);
    EXPECT_FLOAT_EQ(face.localScale.x, 1);
}

}  // namespace
