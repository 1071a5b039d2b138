// Repeating layers kept in a picture: the frames look exactly as if every layer were drawn,
// while the layers underneath are filled only once.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerCache.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessApp.h"

using namespace wg;

namespace {

constexpr ScreenSize kScreen{270, 480};

SpriteRenderer& Place(const Sprite& sprite, Vec3 at, float scale, int order) {
    auto& object = GameObject::Create(sprite.name);
    object.GetTransform().localPosition = at;
    object.GetTransform().localScale = {scale, scale, 1};
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = order;
    return renderer;
}

TEST(LayerCache, KeptLayersLookTheSameAsDrawnOnesWhileWhatIsOnTopMoves) {
    harness::HeadlessApp app;
    auto& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.orthographicSize = 9.6f;
    camera.isMainCamera = true;
    auto background = SpriteAtlas::Load("Sprites/Background");
    const Sprite& sky = *background->Find("sky");
    Place(sky, {0, 0, 0}, 0.76f, -500).material =
        Material::Gradient(sky.NormalizedTextureRect(), {0.6f, 0.8f, 1, 1}, {0.2f, 0.5f, 1, 1});
    Place(*background->Find("ground"), {0, -3, 0}, 1.35f, -100);
    auto ui = SpriteAtlas::Load("Sprites/UI");
    SpriteRenderer& moving = Place(*ui->Find("tile_standard"), {0, 0, 0}, 3, 10);
    auto& fading = Place(*ui->Find("panel"), {2, 4, 0}, 2, 20);
    fading.color.a = 0;  // wholly transparent: never drawn at all

    auto kept = SdlRenderer::Offscreen(kScreen);
    double drawnPixels = 0, keptPixels = 0;
    for (int frame = 0; frame < 5; ++frame) {
        if (frame >= 3) moving.GetTransform().localPosition.x = 0.5f * frame;
        app.Step();
        DrawList list;
        RenderSystem::BuildDrawList(app.GetEngine(), kScreen, list);
        auto drawn = SdlRenderer::Offscreen(kScreen);
        drawn->KeepRepeatingLayers(false);
        drawn->Render(list);
        kept->Render(list);
        const Image expected = *drawn->ReadPixels();
        const Image actual = *kept->ReadPixels();
        ASSERT_EQ(actual.rgba, expected.rgba) << "frame " << frame;
        drawnPixels = drawn->LastFrameStats().pixelsFilled;
        keptPixels = kept->LastFrameStats().pixelsFilled;
    }
    EXPECT_LT(keptPixels, drawnPixels * 0.75) << "the sky and the ground were filled again";
}

TEST(LayerCache, KeepsOnlyALeadingRunThatRepeatedAndCostsMoreThanItsCopy) {
    auto quad = [](DrawList& list, float size, uint8_t shade) {
        const Rgba8 c{shade, shade, shade, 255};
        const Vertex corners[4] = {{{0, 0}, c, {0, 0}},
                                   {{size, 0}, c, {0, 0}},
                                   {{size, size}, c, {0, 0}},
                                   {{0, size}, c, {0, 0}}};
        list.AddQuad(nullptr, corners);
    };
    const double screen = 100 * 100;
    auto frame = [&](uint8_t top) {
        DrawList list;
        list.ClearArea({0, 0, 100, 100}, Color::White());
        quad(list, 100, 10);
        list.PushClip({0, 0, 50, 50});  // a clip splits the batches
        quad(list, 100, top);
        list.PopClip();
        return list;
    };
    LayerCache cache;
    EXPECT_EQ(cache.Next(frame(1), screen).fromCache, 0u) << "nothing repeated yet";
    LayerCache::Plan plan = cache.Next(frame(2), screen);
    EXPECT_EQ(plan.fromCache, 2u);
    EXPECT_TRUE(plan.redraw);
    plan = cache.Next(frame(3), screen);
    EXPECT_EQ(plan.fromCache, 2u);
    EXPECT_FALSE(plan.redraw);
    // Once the top layer rests too, the kept run grows to take it.
    cache.Next(frame(3), screen);
    plan = cache.Next(frame(3), screen);
    EXPECT_EQ(plan.fromCache, 3u);
    EXPECT_FALSE(plan.redraw);

    // A changed layer underneath starts over.
    DrawList changed;
    changed.ClearArea({0, 0, 100, 100}, Color::Black());
    EXPECT_EQ(cache.Next(changed, screen).fromCache, 0u);
    // Small layers are cheaper to draw than to copy.
    DrawList small;
    small.ClearArea({0, 0, 10, 10}, Color::Black());
    cache.Next(small, screen);
    EXPECT_EQ(cache.Next(small, screen).fromCache, 0u);
}

}  // namespace
