/*
 * Checks the small presentation components: the text warp, its curve and the viewport rule by
 * direct calls, the rest inside a headless app. A scene test hands a build function to the
 * fixture, which loads it as a scene and steps a frame. The test then finds objects by their path,
 * steps more frames or presses through the driver, and reads back transforms, labels, sprites and
 * cameras. Objects are built inside the scene, so tests look them up again afterwards instead of
 * carrying references out of the build function.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/UiBuild.h"
#include "game/presentation/AppVersion.h"
#include "game/presentation/AtlasTool.h"
#include "game/presentation/FloatingObject.h"
#include "game/presentation/PressHandler.h"
#include "game/presentation/ScaleOnEvent.h"
#include "game/presentation/ScreenFit.h"
#include "game/presentation/UpdateCaller.h"
#include "game/presentation/WarpText.h"

namespace {

namespace ui = wg::ui;

// A 10-unit-wide character centred at x, sitting on the baseline y = 0.
wg::GlyphQuad Glyph(float x) {
    wg::GlyphQuad q;
    q.bl = {x - 5, 0};
    q.tl = {x - 5, 20};
    q.tr = {x + 5, 20};
    q.br = {x + 5, 0};
    q.baseline = 0;
    return q;
}

// Mean height of the two bottom corners. Glyph puts both at 0, so this is the lift itself: a tilt
// about the middle of the bottom edge raises one corner as much as it lowers the other, and the
// mean cancels it.
float Lift(const wg::GlyphQuad& q) {
    return (q.bl.y + q.br.y) / 2;
}
// Angle of the bottom edge in degrees, positive when the right end is the higher one; 57.29578 is
// 180 / pi.
float Tilt(const wg::GlyphQuad& q) {
    return std::atan2(q.br.y - q.bl.y, q.br.x - q.bl.x) * 57.29578f;
}

TEST(WarpTextCurve, DefaultWaveLiftsQuartersAndLeavesMiddleAndEnds) {
    WarpText warp;
    warp.CurveScale = 10;
    // Over the span 0 to 100 a glyph centred at 25 reads the curve at 0.25. The six centres
    // therefore take the start, the first crest, halfway down, the middle, the second crest and
    // the end.
    std::vector<wg::GlyphQuad> glyphs = {Glyph(0),  Glyph(25), Glyph(37.5f),
                                         Glyph(50), Glyph(75), Glyph(100)};
    warp.WarpGlyphs(glyphs, 0, 100);
    EXPECT_NEAR(Lift(glyphs[0]), 0, 1e-3f);
    EXPECT_NEAR(Lift(glyphs[1]), 20, 1e-3f);  // 2 x CurveScale, flat: no tilt
    EXPECT_NEAR(Tilt(glyphs[1]), 0, 0.1f);    // the curve is flat at its crest
    EXPECT_NEAR(Lift(glyphs[3]), 0, 1e-3f);
    EXPECT_NEAR(Lift(glyphs[4]), 20, 1e-3f);
    EXPECT_NEAR(Lift(glyphs[5]), 0, 1e-3f);  // x1 past 1 reads the end value: no tilt
    EXPECT_NEAR(Tilt(glyphs[5]), 0, 0.05f);
    // Between a crest and the middle the wave falls: lifted and tilted clockwise.
    EXPECT_NEAR(Lift(glyphs[2]), 10, 1e-2f);  // the Hermite midpoint of 2 and 0 is 1
    EXPECT_LT(Tilt(glyphs[2]), -1);
    // Size and shape are kept: rotation and lift only.
    EXPECT_NEAR(std::hypot(glyphs[2].br.x - glyphs[2].bl.x, glyphs[2].br.y - glyphs[2].bl.y), 10,
                1e-3f);
}

TEST(WarpTextCurve, HermiteCurveHoldsEndsAndCopiesAreIndependent) {
    AnimationCurve curve = WarpText::DefaultCurve();
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 2);
    // 0.125 lies halfway between the value 0 at the start and the crest of 2 at 0.25. There a
    // Hermite segment weighs both ends by one half and equal tangents cancel out, which leaves 1.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.125f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 0);
    AnimationCurve copy = WarpText::CopyAnimationCurve(curve);
    // The new key has to show up in the copy alone; if the two shared their keys, the original
    // would grow to six as well.
    copy.AddKey({0.5f, 5});
    EXPECT_EQ(curve.Keys().size(), 5u);
    EXPECT_EQ(copy.Keys().size(), 6u);
    // The tangents that matter are the one leaving the first key and the one entering the second,
    // both 1. At the middle that makes 0.5 x 0 + 0.125 x 1 + 0.5 x 1 - 0.125 x 1 = 0.5.
    AnimationCurve sloped({{0, 0, 0, 1}, {1, 1, 1, 0}});
    EXPECT_FLOAT_EQ(sloped.Evaluate(0.5f), 0.5f);  // tangents of a straight line give the line
}

class EffectsTest : public ::testing::Test {
protected:
    // Sets the screen size before loading, so that the components meet the right shape from their
    // first frame. It can be called repeatedly in one test, as the screen shapes do; each call
    // loads the scene afresh.
    template <class Build>
    void Show(Build build, wg::ScreenSize screen = {1080, 1920}) {
        app.Platform().SetSize(screen);
        // The build function is captured by copy because it runs again at every later load of
        // "fx", when Show has long returned.
        app.Scenes().Register("fx", [build](wg::Scene&) { build(); });
        app.LoadScene("fx");
        app.Step();
    }
    wg::harness::HeadlessApp app;
    // Constructed from app, so it must stay declared after it.
    wg::harness::UiDriver driver{app};
};

TEST_F(EffectsTest, WarpTextBendsTheLabelEveryPassAndWaitsOutEmptyText) {
    Show([] {
        wg::GameObject& canvas = ui::CreateCanvas("Canvas");
        ui::LabelDef def;
        def.rect = ui::RectDef::Centered({0, 0}, {1000, 300});
        def.text = "";
        def.fontSize = 120;
        ui::Label& label = ui::CreateLabel(canvas, "Title", def);
        // At a crest of the default curve the lift would be 2 x 30 = 60. A and E only sit near the
        // crests, which is why the checks below ask for no more than 20.
        label.GetGameObject().AddComponent<WarpText>().CurveScale = 30;
    });
    auto& label = *app.Find("Canvas/Title")->GetComponent<ui::Label>();
    app.StepFrames(10);  // nothing to bend; frames go on
    EXPECT_TRUE(label.Glyphs().empty());
    label.SetText("WAVES");
    app.StepFrames(3);
    ASSERT_EQ(label.Glyphs().size(), 5u);
    // The layout result keeps the quads as they were laid out, so subtracting them from Glyphs
    // leaves the effect of the warp alone.
    const auto& laid = label.LayoutResult().quads;
    // W and S near the ends stay low; A and E near the quarters rise.
    EXPECT_GT(label.Glyphs()[1].bl.y - laid[1].bl.y, 20);
    EXPECT_GT(label.Glyphs()[3].bl.y - laid[3].bl.y, 20);
    // Passes do not pile up: later passes put the same letters in the same places.
    const float risen = label.Glyphs()[1].bl.y;
    app.StepFrames(20);
    EXPECT_FLOAT_EQ(label.Glyphs()[1].bl.y, risen);
}

TEST_F(EffectsTest, AtlasToolFindsTheAtlasCopiesByName) {
    Show([] {
        auto& tool = wg::GameObject::Create("Tiles").AddComponent<AtlasTool>();
        tool.spriteAtlas = wg::SpriteAtlas::Load("Sprites/UI");
    });
    const auto& tool = *app.Find("Tiles")->GetComponent<AtlasTool>();
    const wg::Sprite* tile = tool.GetSpriteByName("tile_standard");
    ASSERT_NE(tile, nullptr);
    // The sprites held by the tool are copies whose names end in "(Clone)", yet callers ask by the
    // plain name; the lookup has to bridge the two.
    EXPECT_EQ(tile->name, "tile_standard(Clone)");
    EXPECT_NE(tool.GetSpriteByName("tile_disabled"), nullptr);
    // An unknown name gives null, not some other sprite, so callers must check the result.
    EXPECT_EQ(tool.GetSpriteByName("tile_golden"), nullptr);
    EXPECT_EQ(tool.Sprites().size(), tool.spriteAtlas->SpriteCount());
}

// Aspect is width over height. No viewport means that FitViewport returns nothing for that shape.
struct FitCase {
    float aspect;
    std::optional<wg::Rect> viewport;
};

class FitViewportTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitViewportTest, SupportedShapesAreLeftAlone) {
    const std::optional<wg::Rect> got = FitViewport(GetParam().aspect);
    // Compares presence before any value is read: a mismatch ends the test here, and the return
    // below handles the case where both are empty.
    ASSERT_EQ(got.has_value(), GetParam().viewport.has_value());
    if (!got) return;
    EXPECT_NEAR(got->x, GetParam().viewport->x, 1e-4f);
    EXPECT_NEAR(got->y, GetParam().viewport->y, 1e-4f);
    EXPECT_NEAR(got->width, GetParam().viewport->width, 1e-4f);
    EXPECT_NEAR(got->height, GetParam().viewport->height, 1e-4f);
}

// At aspect 2 the width shrinks to (16 / 9) / 2 = 0.8889 and the remainder is split into side
// margins of 0.0556. A square is narrowed to 3:4, with 0.125 on each side. 9 / 19.5 = 0.4615 is
// slimmer than 9:16, so there the height shrinks to 0.4615 / 0.5625 = 0.8205, leaving 0.0897 at
// either end.
INSTANTIATE_TEST_SUITE_P(Shapes, FitViewportTest,
                         ::testing::Values(FitCase{2, wg::Rect{0.0556f, 0, 0.8889f, 1}},
                                           FitCase{1, wg::Rect{0.125f, 0, 0.75f, 1}},
                                           FitCase{9 / 19.5f, wg::Rect{0, 0.0897f, 1, 0.8205f}},
                                           FitCase{16.0f / 9, std::nullopt},
                                           FitCase{4.0f / 3, std::nullopt},
                                           FitCase{9.0f / 16, std::nullopt},
                                           FitCase{3.0f / 4, std::nullopt}));

// Used as the build function for each screen shape. The camera is flagged as the main one so that
// SelectMainCamera has a camera to give the canvas, which the test checks through worldCamera.
void BuildCameraAndCanvas() {
    wg::GameObject& cam = wg::GameObject::Create("Main Camera");
    auto& camera = cam.AddComponent<wg::Camera>();
    camera.isMainCamera = true;
    camera.orthographicSize = 9;
    cam.AddComponent<CameraAspectResolver>();
    wg::GameObject& canvas = ui::CreateCanvas("Canvas");
    canvas.AddComponent<CanvasScalerResolver>();
    canvas.AddComponent<SelectMainCamera>();
}

struct ShapeFit {
    wg::ScreenSize screen;
    float orthographicSize;  // the camera laid out at 9
    wg::Vec2 reference;      // the canvas laid out at 1080 x 1920
};

// The camera always fills the screen (nothing is left black): a square screen shows more at
// the sides at the layout's height, a tall phone more above and below at the layout's width;
// the canvas's reference grows the same way, so the layout keeps its size in the middle.
TEST_F(EffectsTest, EveryShapeFillsTheScreenAndTheCanvasKeepsTheLayoutAreaInTheMiddle) {
    // The square keeps the size 9 and only widens the reference from 1080 to 1440. The tall phone
    // keeps the width and grows the height by 2340 / 1920 = 1.21875, so 9 becomes about 10.97. The
    // last shape is the layout's own and must change nothing.
    for (const ShapeFit& fit : {ShapeFit{{1000, 1000}, 9, {1440, 1920}},
                                ShapeFit{{1080, 2340}, 9 * 2340 / 1920.0f, {1080, 2340}},
                                ShapeFit{{1080, 1920}, 9, {1080, 1920}}}) {
        SCOPED_TRACE(std::to_string(fit.screen.x) + "x" + std::to_string(fit.screen.y));
        Show(BuildCameraAndCanvas, fit.screen);
        app.Step();
        const auto& main = *app.Find("Main Camera")->GetComponent<wg::Camera>();
        EXPECT_EQ(main.viewport, wg::Rect(0, 0, 1, 1));
        EXPECT_NEAR(main.orthographicSize, fit.orthographicSize, 1e-3f);
        const auto& scaler = *app.Find("Canvas")->GetComponent<ui::CanvasScaler>();
        EXPECT_NEAR(scaler.referenceResolution.x, fit.reference.x, 0.5f);
        EXPECT_NEAR(scaler.referenceResolution.y, fit.reference.y, 0.5f);
        EXPECT_EQ(app.Find("Canvas")->GetComponent<ui::Canvas>()->worldCamera.Get(), &main);
    }
}

TEST_F(EffectsTest, FloatingObjectCirclesWhereItStarted) {
    Show([] {
        wg::GameObject& o = wg::GameObject::Create("Coin");
        o.GetTransform().localPosition = {3, 4, 7};
        o.AddComponent<FloatingObject>().floatStrength = 2;
    });
    app.StepFrames(30);
    // The offset depends on the game time itself, so the expected position is worked out from the
    // same clock. The x swing runs at 0.81 of the y swing's rate, so the path is not a plain
    // circle although both reach 2 units from the start.
    const double t = wg::Time::GameTime();
    const wg::Vec3 p = app.Find("Coin")->GetTransform().WorldPosition();
    EXPECT_NEAR(p.x, 3 + 2 * std::cos(0.81 * t), 1e-4);
    EXPECT_NEAR(p.y, 4 + 2 * std::sin(t), 1e-4);
    EXPECT_FLOAT_EQ(p.z, 7);
}

TEST_F(EffectsTest, ScaleOnEventShrinksTheFirstChildWhileATouchIsDown) {
    Show([] {
        wg::GameObject& canvas = ui::CreateCanvas("Canvas");
        ui::ButtonDef def;
        def.label.text = "Go";
        ui::Button& b = ui::CreateButton(canvas, "Go", def);
        b.GetGameObject().AddComponent<ScaleOnEvent>();
        ui::ButtonDef up = def;
        // Placed away from the centre so that each press reaches the button it is meant for.
        up.rect = ui::RectDef::Centered({0, 400}, {480, 160});
        ui::Button& grow = ui::CreateButton(canvas, "Grow", up);
        grow.GetGameObject().AddComponent<ScaleOnEvent>().scaleUp = true;
    });
    wg::Transform& label = app.Find("Canvas/Go/Label")->GetTransform();
    const wg::Vec2 centre = *driver.Center("Canvas/Go");
    driver.PointerDown(centre, 1);
    EXPECT_NEAR(label.localScale.x, 0.9f, 1e-6f);
    driver.PointerUp(centre, 1);
    // Compared exactly: the release has to restore the scale in full, or repeated presses would
    // slowly shrink the label.
    EXPECT_EQ(label.localScale, wg::Vec3(1, 1, 1));
    driver.PointerDown(*driver.Center("Canvas/Grow"), 1);
    EXPECT_NEAR(app.Find("Canvas/Grow/Label")->GetTransform().localScale.y, 1.1f, 1e-6f);
}

TEST_F(EffectsTest, VersionLabelUpdateCallerAndPressHandler) {
    int calls = 0, presses = 0;
    std::vector<int> order;
    // The counters are captured by reference and have to outlive the scene, which this test loads
    // twice.
    Show([&] {
        wg::GameObject& canvas = ui::CreateCanvas("Canvas");
        ui::LabelDef def;
        // Lets pointer hits land on the label, which the press handler on the same object depends
        // on.
        def.raycastTarget = true;
        ui::Label& version = ui::CreateLabel(canvas, "Version", def);
        version.GetGameObject().AddComponent<AppVersion>();
        version.GetGameObject().AddComponent<PressHandler>().OnPress.AddListener(
            [&] { ++presses; });
    });
    EXPECT_EQ(driver.LabelText("Canvas/Version"), "App Version: " + AppVersion::VersionString());
    EXPECT_FALSE(AppVersion::VersionString().empty());
    driver.PointerDown(*driver.Center("Canvas/Version"));
    EXPECT_EQ(presses, 1);

    UpdateCaller::AddUpdateCallback([&] { order.push_back(1), ++calls; });
    UpdateCaller::AddUpdateCallback([&] { order.push_back(2); });
    // Registering a callback is enough to create the host object; no frame has passed yet.
    ASSERT_NE(app.Find("[Update Caller]"), nullptr);
    app.StepFrames(3);
    // Asks for two calls in three frames, leaving open whether the host already updates in the
    // frame after its creation.
    EXPECT_GE(calls, 2);
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 2);
    // The host belongs to its scene: after a load the next registration makes a new one.
    app.LoadScene("fx");
    app.Step();
    EXPECT_FALSE(wg::Current<UpdateCaller>::Get());
    // The two earlier callbacks must have gone with their host, so the count may not move although
    // frames go on.
    const int before = calls;
    app.StepFrames(2);
    EXPECT_EQ(calls, before);
    UpdateCaller::AddUpdateCallback([] {});
    EXPECT_TRUE(wg::Current<UpdateCaller>::Get());
    // Only the callback just added is listed; nothing is carried over from the previous scene's
    // host.
    EXPECT_EQ(wg::Current<UpdateCaller>::Get()->updateCallback.size(), 1u);
}

}  // namespace
