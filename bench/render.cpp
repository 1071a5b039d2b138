// Cost of drawing a busy screen: 300 sprites (a gradient background with mountains and clouds,
// panels, tiles, buttons and icons from the generated atlases) at 1080 × 1920.
//   BuildDrawList:   walking the scene and producing the triangles
//   SoftwareRender:  SDL's software renderer filling the off-screen target from that list
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessApp.h"

namespace {

using namespace wg;

constexpr ScreenSize kScreen{1080, 1920};
constexpr int kElements = 300;

// Every sprite sits at z 0, so what covers what is decided by the sorting order passed here. The
// renderer is returned so that callers can still give it a material; the panels and small elements
// keep the default one.
SpriteRenderer& Place(const Sprite& sprite, Vec2 at, float scale, int order) {
    auto& object = GameObject::Create(sprite.name);
    object.GetTransform().localPosition = {at.x, at.y, 0};
    object.GetTransform().localScale = {scale, scale, 1};
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = order;
    return renderer;
}

// The gradient is built from this sprite's own rectangle within its atlas texture, so the result
// depends on which sprite is passed in.
std::shared_ptr<Material> Gradient(const Sprite& sprite, Color bottom, Color top) {
    return Material::Gradient(sprite.NormalizedTextureRect(), bottom, top);
}

// 100 pixels per unit: the camera shows 10.8 × 19.2 units.
void BuildBusyScreen(Scene&) {
    auto& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.orthographicSize = 9.6f;
    camera.isMainCamera = true;

    // Counts sprites only, not the camera. The fixed parts add 2 + 5 + 15 + 2 = 24, which leaves
    // 276 for the last loop to reach kElements.
    int count = 0;
    auto background = SpriteAtlas::Load("Sprites/Background");
    const Sprite& sky = *background->Find("sky");
    Place(sky, {0, 0}, 0.76f, -500).material =
        Gradient(sky, {0.6f, 0.8f, 1, 1}, {0.25f, 0.6f, 1, 1});
    const Sprite& ground = *background->Find("ground");
    Place(ground, {0, -2}, 1.35f, -100).material =
        Gradient(ground, {0.14f, 0.52f, 0.33f, 1}, {0.6f, 0.8f, 0.4f, 1});
    count += 2;

    auto mountains = LoadAllSprites("Sprites/Mountains");
    // One material, made from the first mountain's rectangle, is shared by all five; the clouds do
    // the same below.
    auto mountainLook = Gradient(mountains[0], {0.5f, 0.7f, 0.4f, 1}, {0.95f, 0.97f, 1, 1});
    // Orders -150 to -146 put the mountains in front of the sky and clouds but behind the ground
    // at -100.
    for (int i = 0; i < 5; ++i, ++count) {
        Place(mountains[i % mountains.size()], {-4.0f + 2 * i, -2}, 1.5f, -150 + i).material =
            mountainLook;
    }
    auto clouds = LoadAllSprites("Sprites/Clouds");
    auto cloudLook = Gradient(clouds[0], {0.8f, 0.9f, 1, 1}, {1, 1, 1, 1});
    for (int i = 0; i < 15; ++i, ++count) {
        // Five columns by three rows; the integer division picks the row. Cloud 7 is column 2, row
        // 1, at (0, 4.6).
        Place(clouds[i % clouds.size()], {-5.0f + (i % 5) * 2.5f, 3.0f + (i / 5) * 1.6f}, 1.5f,
              -300 + i)
            .material = cloudLook;
    }

    auto ui = SpriteAtlas::Load("Sprites/UI");
    Place(*ui->Find("panel"), {0, 2}, 3.5f, 0);
    Place(*ui->Find("panel_inset"), {0, 2}, 5, 1);
    count += 2;
    // The loop below indexes this with i % 8, so the length must stay 8, and each name must exist
    // in the UI atlas because Find's result is dereferenced directly.
    const char* small[] = {"tile_standard", "tile_disabled", "icon_coin",   "icon_star",
                           "button_green",  "icon_lock",     "button_blue", "icon_settings"};
    for (int i = 0; count < kElements; ++i, ++count) {
        // Twelve to a row: 276 elements fill 23 rows, from y -8.6 up to 7.9, inside the camera's
        // ±9.6.
        const Vec2 at{-4.6f + (i % 12) * 0.85f, -8.6f + (i / 12) * 0.75f};
        // Orders cycle through 10, 11 and 12, all above the panels, so neighbours in a row differ
        // in order.
        Place(*ui->Find(small[i % 8]), at, 0.5f, 10 + i % 3);
    }
}

struct BusyScreen {
    harness::HeadlessApp app{{kScreen}};
    BusyScreen() {
        // The scene must be registered under its name before it can be loaded by it.
        app.Scenes().Register("busy", BuildBusyScreen);
        app.LoadScene("busy");
    }
};

void BuildDrawList(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    BusyScreen screen;
    DrawList list;
    for (auto _ : state) {
        RenderSystem::BuildDrawList(screen.app.GetEngine(), kScreen, list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    // Read after the timed loop, so the counters describe the last list built.
    state.counters["triangles"] = double(list.TriangleCount());
    state.counters["batches"] = double(list.Commands().size());
}
BENCHMARK(BuildDrawList)->Unit(benchmark::kMicrosecond);

void SoftwareRender(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    BusyScreen screen;
    DrawList list;
    // Built once outside the loop, so the timing covers rendering alone.
    RenderSystem::BuildDrawList(screen.app.GetEngine(), kScreen, list);
    auto renderer = SdlRenderer::Offscreen(kScreen);
    renderer->Render(list);  // uploads the pages once
    for (auto _ : state)
        renderer->Render(list);
    state.counters["batches"] = double(renderer->LastFrameStats().batches);
}
BENCHMARK(SoftwareRender)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
