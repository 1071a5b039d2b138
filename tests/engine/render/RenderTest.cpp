// Drawing scenes: sorting, cameras, culling, materials, and pixels of an off-screen render
// with the software renderer (colours compared, not alpha: blending leaves alpha below 255).
#include <gtest/gtest.h>


#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessApp.h"
#include "tests/support/ScratchFolder.h"

using namespace wg;

namespace {

testing::AssertionResult ColorNear(Rgba8 actual, Rgba8 expected, int tolerance = 3) {
    auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "colour (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
           << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ")";
}

constexpr ScreenSize kScreen{100, 200};  // orthographic size 5: 20 pixels per unit
constexpr Rgba8 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

class RenderTest : public ::testing::Test {
protected:
    RenderTest() : app_({kScreen}) {}

    // Builds a scene with one camera (blue background) and whatever `build` adds, and loads it.
    template <class Build>
    void Show(Build build) {
        app_.Scenes().Register("scene", [build](Scene&) {
            auto& cameraObject = GameObject::Create("Camera");
            auto& camera = cameraObject.AddComponent<Camera>();
            camera.backgroundColor = {0, 0, 1, 1};
            camera.isMainCamera = true;
            build(camera);
        });
        app_.LoadScene("scene");
    }

    static SpriteRenderer& Square(std::string name, Vec2 at, float scale, Color color,
                                  int order = 0) {
        auto& object = GameObject::Create(std::move(name));
        object.GetTransform().localPosition = {at.x, at.y, 0};
        object.GetTransform().localScale = {scale, scale, 1};
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = Sprite::White();
        renderer.color = color;
        renderer.sortingOrder = order;
        return renderer;
    }

    Image Draw() { return RenderSystem::RenderOffscreen(app_.GetEngine(), kScreen); }

    harness::HeadlessApp app_;
};

TEST_F(RenderTest, SpriteIsDrawnAtItsTransformOverTheCameraBackground) {
    Show([](Camera&) { Square("Red", {1, 2}, 2, {1, 0, 0, 1}); });
    Image image = Draw();
    ASSERT_EQ(image.width, kScreen.x);
    // World (1, 2) is pixel (70, 60); the square spans 2 units = 40 pixels.
    EXPECT_TRUE(ColorNear(image.At(70, 60), kRed));
    EXPECT_TRUE(ColorNear(image.At(52, 42), kRed));
    EXPECT_TRUE(ColorNear(image.At(88, 78), kRed));
    EXPECT_TRUE(ColorNear(image.At(47, 60), kBlue));
    EXPECT_TRUE(ColorNear(image.At(70, 83), kBlue));
    EXPECT_TRUE(ColorNear(image.At(5, 195), kBlue));
}

TEST_F(RenderTest, SortingOrderThenFartherZThenHierarchyDecideWhatIsOnTop) {
    Show([](Camera&) {
        // Left: the first in the hierarchy has the higher order and wins.
        Square("LeftGreen", {-1.5f, 0}, 1, {0, 1, 0, 1}, 5);
        Square("LeftRed", {-1.5f, 0}, 1, {1, 0, 0, 1}, 0);
        // Middle: equal order, the nearer (smaller z) covers the farther.
        auto& nearer = Square("MidGreen", {0, 0}, 1, {0, 1, 0, 1});
        nearer.GetTransform().localPosition.z = -1;
        Square("MidRed", {0, 0}, 1, {1, 0, 0, 1});
        // Right: all equal, the later in the hierarchy is on top.
        Square("RightRed", {1.5f, 0}, 1, {1, 0, 0, 1});
        Square("RightGreen", {1.5f, 0}, 1, {0, 1, 0, 1});
    });
    Image image = Draw();
    EXPECT_TRUE(ColorNear(image.At(20, 100), kGreen));
    EXPECT_TRUE(ColorNear(image.At(50, 100), kGreen));
    EXPECT_TRUE(ColorNear(image.At(80, 100), kGreen));
}

TEST_F(RenderTest, CamerasDrawInDepthOrderInsideTheirViewportsAndCullByLayer) {
    Show([](Camera& main) {
        main.cullingMask = ~(1u << 3);
        auto& hidden = Square("OnLayer3", {-1.25f, 0}, 1, {1, 0, 0, 1});
        hidden.GetGameObject().layer = 3;
        Square("Everywhere", {1.25f, 0}, 1, {1, 0, 0, 1});

        // A second camera over the right half, drawn after the main one, green background.
        auto& side = GameObject::Create("Side").AddComponent<Camera>();
        side.depth = 1;
        side.viewport = {0.5f, 0, 0.5f, 1};
        side.backgroundColor = {0, 1, 0, 1};
        side.cullingMask = 0;  // draws nothing but its background
    });
    Image image = Draw();
    EXPECT_TRUE(ColorNear(image.At(25, 100), kBlue));   // layer 3 culled by the main camera
    EXPECT_TRUE(ColorNear(image.At(75, 100), kGreen));  // covered by the side camera
    EXPECT_TRUE(ColorNear(image.At(49, 10), kBlue));
    EXPECT_TRUE(ColorNear(image.At(51, 10), kGreen));
}

TEST_F(RenderTest, GradientMaterialBlendsBottomColourToTopColourOverTheRect) {
    Show([](Camera&) {
        auto& sky = Square("Sky", {0, 0}, 8, {1, 1, 1, 1});
        auto material = std::make_shared<Material>(Shading::VerticalGradient);
        material->SetColor("_Color", {1, 0, 0, 1});   // bottom
        material->SetColor("_Color2", {0, 0, 1, 1});  // top
        material->SetVector("_Rect", sky.sprite.NormalizedTextureRect());
        sky.material = material;
    });
    Image image = Draw();
    // The square spans pixel rows 20..180.
    EXPECT_TRUE(ColorNear(image.At(50, 178), kRed, 12));
    EXPECT_TRUE(ColorNear(image.At(50, 22), kBlue, 12));
    EXPECT_TRUE(ColorNear(image.At(50, 100), {128, 0, 128}, 8));
}

TEST_F(RenderTest, TheGeneratedInterfaceArtDrawsInItsOwnColours) {
    Show([](Camera&) {
        auto& tile = GameObject::Create("Tile").AddComponent<SpriteRenderer>();
        tile.sprite = *SpriteAtlas::Load("Sprites/UI")->GetSprite("tile_standard");
        tile.GetTransform().localScale = {2, 2, 1};  // 160 px at 100 px per unit = 1.6 units
    });
    Image image = Draw();
    // The middle of the tile's face is cream, not the background and not the placeholder.
    const Rgba8 face = image.At(50, 100);
    EXPECT_GT(face.r, 240);
    EXPECT_GT(face.g, 230);
    EXPECT_GT(face.b, 200);
}

// Full-screen sprites at the reference size: the software renderer must neither skip nor
// tear them (its own triangle code fails on triangles this large unless they are cut up).
TEST(RenderLarge, FullScreenSpritesCoverEveryPixel) {
    harness::HeadlessApp app(harness::HeadlessOptions{.screen = {1080, 1920}});
    app.Scenes().Register("large", [](Scene&) {
        auto& camera = GameObject::Create("Camera").AddComponent<Camera>();
        camera.backgroundColor = {0, 0, 0, 1};
        auto background = SpriteAtlas::Load("Sprites/Background");
        auto& sky = GameObject::Create("Sky").AddComponent<SpriteRenderer>();
        sky.sprite = *background->Find("sky");
        sky.GetTransform().localScale = {0.7f, 0.4f, 1};  // a little larger than the view
        auto gradient = std::make_shared<Material>(Shading::VerticalGradient);
        gradient->SetColor("_Color", {0, 1, 0, 1});
        gradient->SetColor("_Color2", {0, 0, 1, 1});
        gradient->SetVector("_Rect", sky.sprite.NormalizedTextureRect());
        sky.material = gradient;
    });
    app.LoadScene("large");
    Image image = RenderSystem::RenderOffscreen(app.GetEngine(), {1080, 1920});
    int black = 0;
    for (int y = 0; y < 1920; y += 3) {
        for (int x = 0; x < 1080; x += 3) {
            const Rgba8 c = image.At(x, y);
            if (c.g < 40 && c.b < 40) ++black;
        }
    }
    EXPECT_EQ(black, 0);
    EXPECT_TRUE(ColorNear(image.At(540, 1), {0, 0, 255}, 12));
    EXPECT_TRUE(ColorNear(image.At(540, 1918), {0, 255, 0}, 12));
}

TEST_F(RenderTest, RenderSystemKeepsTheFrameAndWritesAScreenshot) {
    auto& render = app_.GetEngine().AddSystem(
        std::make_unique<RenderSystem>(std::make_unique<NullRenderer>(kScreen)));
    Show([](Camera&) { Square("Red", {0, 0}, 2, {1, 0, 0, 1}); });
    app_.Step();
    auto& null = static_cast<NullRenderer&>(render.GetRenderer());
    EXPECT_GT(null.FramesRendered(), 0);
    EXPECT_EQ(null.LastFrameStats().clears, 1u);
    EXPECT_EQ(null.LastFrameStats().triangles, 2u);

    const test::ScratchFolder folder;
    const auto file = folder / "render-screenshot.png";
    ASSERT_TRUE(render.SaveScreenshot(file));
    auto written = LoadPng(file);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->width, kScreen.x);
    EXPECT_TRUE(ColorNear(written->At(50, 100), kRed));
    EXPECT_TRUE(ColorNear(written->At(2, 2), kBlue));
}

}  // namespace

namespace {

std::shared_ptr<Material> Gradient(const Sprite& sprite, Color bottom, Color top) {
    return Material::Gradient(sprite.NormalizedTextureRect(), bottom, top);
}

SpriteRenderer& Piece(const Sprite& sprite, std::shared_ptr<Material> material, int order, Vec3 at,
                      float scale) {
    auto& renderer = GameObject::Create(sprite.name).AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.material = std::move(material);
    renderer.sortingOrder = order;
    renderer.GetTransform().localPosition = at;
    renderer.GetTransform().localScale = {scale, scale, scale};
    return renderer;
}

// The generated landscape art under gradient materials, as the background draws it; the
// picture is left in the build tree for looking at.
TEST(RenderArt, LandscapeTakesTheGradientColours) {
    harness::HeadlessApp app(harness::HeadlessOptions{.screen = {540, 960}});
    app.Scenes().Register("landscape", [](Scene&) {
        auto& camera = GameObject::Create("Camera").AddComponent<Camera>();
        camera.orthographicSize = 12.8f;  // the view the background art is sized for
        auto background = SpriteAtlas::Load("Sprites/Background");
        const Sprite& sky = *background->Find("sky");
        Piece(sky, Gradient(sky, {0.55f, 0.85f, 1, 1}, {0.25f, 0.55f, 1, 1}), -500, {}, 1);
        const Sprite& ground = *background->Find("ground");
        Piece(ground, Gradient(ground, {0.14f, 0.53f, 0.33f, 1}, {0.55f, 0.78f, 0.4f, 1}), -100,
              {0, 3.9f, 0}, 1);

        auto mountains = LoadAllSprites("Sprites/Mountains");
        auto mountainLook = Gradient(mountains[0], {0.5f, 0.72f, 0.42f, 1}, {0.92f, 0.95f, 1, 1});
        for (size_t i = 0; i < mountains.size(); ++i) {
            Piece(mountains[i], mountainLook, -150 + int(i), {-7.2f + 3.6f * i, 2.75f, 1},
                  1.2f + 0.3f * (i % 3))
                .flipX = i % 2 == 1;
        }
        auto clouds = LoadAllSprites("Sprites/Clouds");
        for (int row = 0; row < 3; ++row) {
            auto look = Gradient(clouds[0], {0.82f, 0.92f, 1, 1}, {1, 1, 1, 1});
            for (int i = 0; i < 4; ++i) {
                Piece(clouds[(row + i) % clouds.size()], look, -300 + row * 10 + i,
                      {-6.0f + 4.0f * i + row, 4.2f + 1.6f * row, 1},
                      1.5f + 0.4f * ((row + i) % 3));
            }
        }
    });
    app.LoadScene("landscape");
    Image image = RenderSystem::RenderOffscreen(app.GetEngine(), {540, 960});
    SavePng(image, test::OutputFolder("") / "landscape.png");

    EXPECT_TRUE(ColorNear(image.At(270, 2), {64, 140, 255}, 6));   // sky, top colour
    EXPECT_TRUE(ColorNear(image.At(270, 950), {36, 135, 84}, 8));  // ground, bottom colour
    EXPECT_EQ(app.Logs().Errors(), 0u);
}

}  // namespace

namespace {

struct ViewportCase {
    Rect viewport;
    PixelRect pixels;
};

class CameraViewport : public ::testing::TestWithParam<ViewportCase> {};

// A letterboxed camera keeps its world-to-screen mapping inside its own part of the screen.
TEST_P(CameraViewport, PixelsAndPointsRoundTrip) {
    harness::HeadlessApp app;
    auto& object = GameObject::Create("Camera");
    object.GetTransform().localPosition = {3, -2, -10};
    auto& camera = object.AddComponent<Camera>();
    camera.orthographicSize = 10;
    camera.viewport = GetParam().viewport;
    const ScreenSize screen{1000, 2000};
    EXPECT_EQ(camera.PixelViewport(screen), GetParam().pixels);
    const PixelRect r = GetParam().pixels;
    // The camera's position is the middle of its viewport; its half height is 10 units.
    EXPECT_EQ(camera.WorldToScreenPoint({3, -2}, screen),
              (Vec2{r.x + r.width / 2.0f, r.y + r.height / 2.0f}));
    EXPECT_FLOAT_EQ(camera.WorldToScreenPoint({3, 8}, screen).y, float(r.y));
    const Vec2 back =
        camera.ScreenToWorldPoint(camera.WorldToScreenPoint({-1.5f, 4}, screen), screen);
    EXPECT_NEAR(back.x, -1.5f, 1e-4f);
    EXPECT_NEAR(back.y, 4, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Viewports, CameraViewport,
    ::testing::Values(ViewportCase{{0, 0, 1, 1}, {0, 0, 1000, 2000}},
                      // too tall a screen: bars above and below (y counts up from the bottom)
                      ViewportCase{{0, 0.1f, 1, 0.8f}, {0, 200, 1000, 1600}},
                      ViewportCase{{0, 0.3f, 1, 0.7f}, {0, 0, 1000, 1400}},
                      // too wide: bars left and right
                      ViewportCase{{0.125f, 0, 0.75f, 1}, {125, 0, 750, 2000}}));

TEST(CameraMain, IsTheFirstEnabledCameraMarkedMain) {
    harness::HeadlessApp app;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto& plain = GameObject::Create("Plain").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);
    auto& main = GameObject::Create("Main").AddComponent<Camera>();
    main.isMainCamera = true;
    EXPECT_EQ(Camera::Main(), &main);
    main.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    plain.isMainCamera = true;
    EXPECT_EQ(Camera::Main(), &plain);
}

}  // namespace
