// Repeating layers kept in a picture: the frames look exactly as if every layer were drawn,
// while the layers underneath are filled only once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DirtyRegion.h"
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

// The layers that repeat: a camera's view of a gradient sky and the ground.
void PlaceCameraSkyAndGround() {
    auto& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.orthographicSize = 9.6f;
    camera.isMainCamera = true;
    auto background = SpriteAtlas::Load("Sprites/Background");
    const Sprite& sky = *background->Find("sky");
    Place(sky, {0, 0, 0}, 0.76f, -500).material =
        Material::Gradient(sky.NormalizedTextureRect(), {0.6f, 0.8f, 1, 1}, {0.2f, 0.5f, 1, 1});
    Place(*background->Find("ground"), {0, -3, 0}, 1.35f, -100);
}

// The next frame's draw list, drawn whole by a renderer that keeps nothing.
std::unique_ptr<SdlRenderer> StepAndDrawWhole(harness::HeadlessApp& app, DrawList& list) {
    app.Step();
    RenderSystem::BuildDrawList(app.GetEngine(), kScreen, list);
    auto drawn = SdlRenderer::Offscreen(kScreen);
    drawn->KeepRepeatingLayers(false);
    drawn->Render(list);
    return drawn;
}

TEST(LayerCache, KeptLayersLookTheSameAsDrawnOnesWhileWhatIsOnTopMoves) {
    harness::HeadlessApp app;
    PlaceCameraSkyAndGround();
    auto ui = SpriteAtlas::Load("Sprites/UI");
    SpriteRenderer& moving = Place(*ui->Find("tile_standard"), {0, 0, 0}, 3, 10);
    auto& fading = Place(*ui->Find("panel"), {2, 4, 0}, 2, 20);
    fading.color.a = 0;  // wholly transparent: never drawn at all

    auto kept = SdlRenderer::Offscreen(kScreen);
    double drawnPixels = 0, keptPixels = 0;
    for (int frame = 0; frame < 5; ++frame) {
        if (frame >= 3) moving.GetTransform().localPosition.x = 0.5f * frame;
        DrawList list;
        auto drawn = StepAndDrawWhole(app, list);
        kept->Render(list);
        const Image expected = *drawn->ReadPixels();
        const Image actual = *kept->ReadPixels();
        ASSERT_EQ(actual.rgba, expected.rgba) << "frame " << frame;
        drawnPixels = drawn->LastFrameStats().pixelsFilled;
        keptPixels = kept->LastFrameStats().pixelsFilled;
    }
    EXPECT_LT(keptPixels, drawnPixels * 0.75) << "the sky and the ground were filled again";
}

// Over kept layers only the part where something moved is drawn again: what lies on top of the
// moving thing, and what it uncovered, come out as in a whole redraw, frame after frame (moving,
// resting, moving back).
TEST(LayerCache, APartRedrawnWhereSomethingMovedLooksTheSameAsAWholeFrame) {
    harness::HeadlessApp app;
    PlaceCameraSkyAndGround();
    auto ui = SpriteAtlas::Load("Sprites/UI");
    SpriteRenderer& moving = Place(*ui->Find("tile_standard"), {0, 0, 0}, 2, 10);
    SpriteRenderer& above = Place(*ui->Find("panel"), {0.8f, 0.3f, 0}, 1.5f, 20);
    above.color.a = 0.7f;                                  // the moving tile shows through it
    Place(*ui->Find("tile_standard"), {-3, 5, 0}, 1, 30);  // far from the rest

    const float path[] = {0, 0, 0.4f, 1.1f, 1.1f, 1.1f, -0.6f, 0.2f, 0.2f};
    auto kept = SdlRenderer::Offscreen(kScreen);
    double wholePixels = 0, leastPixels = 1e12;
    for (int frame = 0; frame < int(std::size(path)); ++frame) {
        moving.GetTransform().localPosition.x = path[frame];
        moving.GetTransform().localPosition.y = 0.5f * path[frame];
        if (frame == 7) above.color.a = 0.4f;  // a change on top of the moving tile
        DrawList list;
        auto drawn = StepAndDrawWhole(app, list);
        kept->Render(list);
        ASSERT_EQ(kept->ReadPixels()->rgba, drawn->ReadPixels()->rgba) << "frame " << frame;
        if (frame == 0) wholePixels = drawn->LastFrameStats().pixelsFilled;
        if (frame >= 3) leastPixels = std::min(leastPixels, kept->LastFrameStats().pixelsFilled);
    }
    EXPECT_LT(leastPixels, wholePixels * 0.75) << "a resting frame was drawn whole";
}

// The part to redraw covers where a changed command is and where it was; nothing when nothing
// changed; the whole output when the frame's shape changed or most of it changed.
TEST(DirtyRegion, CoversWhereAChangedCommandIsAndWasAndOnlyThat) {
    auto frame = [](float x, float size, int extra) {
        DrawList list;
        list.ClearArea({0, 0, 100, 100}, Color::White());
        const Rgba8 c{10, 20, 30, 255};
        auto quad = [&](float x0, float y0, float side) {
            const Vertex corners[4] = {{{x0, y0}, c, {0, 0}},
                                       {{x0 + side, y0}, c, {0, 0}},
                                       {{x0 + side, y0 + side}, c, {0, 0}},
                                       {{x0, y0 + side}, c, {0, 0}}};
            list.AddQuad(nullptr, corners);
        };
        quad(x, 10, size);
        list.PushClip({0, 0, 100, 100});  // separate batches
        quad(70, 70, 5);
        list.PopClip();
        list.PushClip({0, 0, 50, 50});
        for (int i = 0; i < extra; ++i)
            quad(1, 1, 1);
        list.PopClip();
        return list;
    };
    const ScreenSize output{100, 100};
    DirtyRegion dirty;
    EXPECT_FALSE(dirty.Next(frame(10, 10, 0), 1, output)) << "nothing known yet";
    EXPECT_EQ(dirty.Next(frame(10, 10, 0), 1, output), PixelRect{}) << "nothing changed";
    // Moved from x 10..20 to 30..40 (and one pixel of margin all round).
    EXPECT_EQ(dirty.Next(frame(30, 10, 0), 1, output), (PixelRect{9, 9, 32, 12}));
    EXPECT_FALSE(dirty.Next(frame(30, 10, 1), 1, output)) << "a command more";
    EXPECT_FALSE(dirty.Next(frame(30, 10, 1), 0, output)) << "another start";
    EXPECT_FALSE(dirty.Next(frame(0, 90, 1), 0, output)) << "most of the output";
    dirty.Forget();
    EXPECT_FALSE(dirty.Next(frame(0, 90, 1), 0, output));
    const DrawList partly = frame(-50, 60, 0);
    EXPECT_EQ(CommandBounds(partly, partly.Commands()[1], output), (PixelRect{0, 9, 11, 62}))
        << "inside the output";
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

// A window shows what was last presented: the same frame again is neither drawn nor
// presented, while a changed one, or the same one after the window was uncovered, is.
TEST(WindowPresentTest, AnUnchangedFrameIsPresentedOnlyAfterTheWindowWasUncovered) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("present", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto renderer = SdlRenderer::ForWindow(window);
        const auto frame = [](float x) {
            DrawList list;
            const Rgba8 red{255, 0, 0, 255};
            const Vertex corners[4] = {{{x, 0}, red, {}},
                                       {{x, 20}, red, {}},
                                       {{x + 20, 20}, red, {}},
                                       {{x + 20, 0}, red, {}}};
            list.AddQuad(nullptr, corners);
            return list;
        };
        const auto uncover = [&] {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = SDL_WINDOWEVENT_EXPOSED;
            event.window.windowID = SDL_GetWindowID(window);
            SDL_PushEvent(&event);
        };
        struct Step {
            const char* what;
            float x;
            bool uncovered, presents;
        };
        const Step steps[] = {{"the first frame", 0, false, true},
                              {"the same", 0, false, false},
                              {"the same again", 0, false, false},
                              {"a moved square", 5, false, true},
                              {"the same after an uncovering", 5, true, true},
                              {"the same", 5, false, false}};
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            if (step.uncovered) uncover();
            renderer->Render(frame(step.x));
            EXPECT_EQ(renderer->LastFrameStats().unchanged, !step.presents);
        }
        Texture::DecodeAhead(false);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
