#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderSystem.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiDriver.h"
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
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        ASSERT_LT(std::fabs(v.position.x), 1e5f) << v.position.x;
        ASSERT_LT(std::fabs(v.position.y), 1e5f) << v.position.y;
        ASSERT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1)
            << v.uv.x << "," << v.uv.y;
    }
    EXPECT_EQ(app.Logs().Errors(), 0u);
    // The sky fills the top of the frame with blue; the play button is green.
    const wg::Image frame = ui.Render();
    const wg::Rgba8 sky = frame.At(540, 20);
    EXPECT_GT(sky.b, sky.r);
    const wg::Vec2 play = *ui.Center("Canvas/Play");
    const wg::Rgba8 button = frame.At(int(play.x) - 120, int(play.y));
    EXPECT_GT(button.g, button.r);
    EXPECT_GT(button.g, button.b);
}

}  // namespace
