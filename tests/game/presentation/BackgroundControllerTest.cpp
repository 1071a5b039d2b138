/*
 * Checks the colour maths of the background and the scene objects built from it. Each fixture test
 * queues the random values first, then calls Build, which loads a small scene and steps it once so
 * that the controller draws them in a fixed order. The resulting colours, positions, sorting
 * orders and materials are then compared with values worked out from those draws. Queue order is
 * therefore part of what is tested: a changed draw order in the controller shifts the later
 * values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/testing/HeadlessApp.h"
#include "game/presentation/BackgroundController.h"

namespace {

using wg::Color;

// Compares channel by channel, so a failure names the channel that differs. Alpha counts too, and
// the tolerance absorbs float rounding from the conversions.
void ExpectColor(const Color& actual, const Color& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// Hue is a fraction of a full turn, so green is 1/3 and blue 2/3. Each row is checked in both
// directions; grey has no hue of its own and must give 0.
TEST(BackgroundColours, HsvConversionsAreStandardAndDoNotClamp) {
    struct Case {
        Color rgb;
        Hsv hsv;
    };
    // In the last row the largest channel is 0.5 and the smallest 0.25, so value is 0.5,
    // saturation is (0.5 - 0.25) / 0.5 = 0.5, and equal green and blue put the hue at 0.5.
    const Case cases[] = {
        {{1, 0, 0, 1}, {0, 1, 1}},
        {{0, 1, 0, 1}, {1.0f / 3, 1, 1}},
        {{0, 0, 1, 1}, {2.0f / 3, 1, 1}},
        {{1, 0, 1, 1}, {5.0f / 6, 1, 1}},
        {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f}},
        {{0.25f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        const Hsv hsv = RgbToHsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.hsv.h, 1e-5f);
        EXPECT_NEAR(hsv.s, c.hsv.s, 1e-5f);
        EXPECT_NEAR(hsv.v, c.hsv.v, 1e-5f);
        ExpectColor(HsvToRgb(c.hsv.h, c.hsv.s, c.hsv.v), c.rgb);
    }
    // The smaller channels come to 1.3 * (1 - 0.5) = 0.65.
    ExpectColor(HsvToRgb(0, 0.5f, 1.3f), {1.3f, 0.65f, 0.65f, 1});  // above 1, kept
    // A hue of -1/3 is the same as 2/3, which is blue.
    ExpectColor(HsvToRgb(-1.0f / 3, 1, 1), {0, 0, 1, 1});           // hue wraps
}

TEST(BackgroundColours, MixAndDesaturateBlendsTowardsTheMixHue) {
    wg::harness::HeadlessApp app;
    auto random = std::make_shared<wg::ScriptedRandom>();
    wg::Random::SetSource(random);
    const Color col{0.2f, 0.6f, 0.2f, 1};  // hue 1/3, saturation 2/3, value 0.6
    // One float per call: 0 keeps the colour's own hue, 0.25 goes a quarter of the way to the mix
    // hue.
    random->PushFloat(0).PushFloat(0.25f);
    // Saturation is multiplied by the factor, 2/3 * 0.75 = 0.5, and value is raised by 0.3, 0.6 +
    // 0.3 = 0.9. Both hues get these same two numbers, and the blend between them is done in RGB,
    // not along the hue circle.
    ExpectColor(BackgroundController::MixAndDesaturate(col, 0.75f, {0, 0, 1, 1}),
                HsvToRgb(1.0f / 3, 0.5f, 0.9f));
    ExpectColor(BackgroundController::MixAndDesaturate(col, 0.75f, {0, 0, 1, 1}),
                wg::Lerp(HsvToRgb(1.0f / 3, 0.5f, 0.9f), HsvToRgb(2.0f / 3, 0.5f, 0.9f), 0.25f));
}

// A background object with a sky and a ground (with the gradient material), as a scene gives it.
class BackgroundTest : public ::testing::Test {
protected:
    // Runs once the members exist and before the test body, so the draws made inside Build come
    // from the script.
    void SetUp() override { wg::Random::SetSource(random); }

    // Queue the draws before calling this, because they are used up before it returns.
    BackgroundController& Build() {
        app.Scenes().Register("bg", [this](wg::Scene&) {
            wg::GameObject& root = wg::GameObject::Create("Background");
            auto& sky = wg::GameObject::Create("Sky", &root).AddComponent<wg::SpriteRenderer>();
            auto& ground =
                wg::GameObject::Create("Ground", &root).AddComponent<wg::SpriteRenderer>();
            auto pictures = wg::SpriteAtlas::Load("Sprites/Background");
            sky.sprite = *pictures->Find("sky");
            ground.sprite = *pictures->Find("ground");
            // Only the ground is handed a material here; the sky is expected to end up with a
            // separate one.
            ground.material = std::make_shared<wg::Material>(wg::Shading::VerticalGradient);
            auto& c = root.AddComponent<BackgroundController>();
            c.sky = sky;
            c.ground = ground;
        });
        app.LoadScene("bg");
        app.Step();  // scene start
        return *app.Find("Background")->GetComponent<BackgroundController>();
    }
    // Sky and Ground are children 0 and 1 and the mountain group comes next, so the cloud rows
    // start at child 3.
    wg::GameObject& Row(int index) { return app.Find("Background")->Child(3 + index); }

    std::shared_ptr<wg::ScriptedRandom> random = std::make_shared<wg::ScriptedRandom>();
    wg::harness::HeadlessApp app;
};

TEST_F(BackgroundTest, ColoursAreDerivedInOrderFromTheDraws) {
    // Floats: ground blend, its top mix, sky blend; then the mountain mix (no mountains).
    random->PushFloat(0.5f).PushFloat(0).PushFloat(1).PushFloat(0).PushFloat(0);
    // The first int is the mountain count, the other three are the cloud counts, one per row.
    random->PushInt(0).PushInt(0).PushInt(0).PushInt(0);  // no mountains, no clouds
    BackgroundController& bg = Build();
    // The first float, 0.5, lands midway: red is (0x24 + 0x74) / 2 = 76 of 255.
    const Color groundColor =
        wg::Lerp(Color::FromBytes(0x24, 0x86, 0x54), Color::FromBytes(0x74, 0xa9, 0x3c), 0.5f);
    ExpectColor(bg.groundColor, groundColor);
    // Made before the sky colour exists: mixing with hue 0 at t = 0 is the desaturated ground.
    const Hsv g = RgbToHsv(groundColor);
    ExpectColor(bg.groundTopColor, HsvToRgb(g.h, g.s * 0.75f, g.v + 0.3f));
    // The third float is 1, so the sky blend ends wholly on this colour.
    const Color sky = Color::FromBytes(0x6e, 0x86, 0xff);
    ExpectColor(bg.skyColor, sky);
    const Hsv s = RgbToHsv(sky);
    // Alpha is scaled along with the other channels, from 1 to 0.95.
    ExpectColor(bg.cloudColors[0], {sky.r * 0.95f, sky.g * 0.95f, sky.b * 0.95f, 0.95f});
    // 1/18 of a turn is 20 degrees.
    ExpectColor(bg.cloudColors[1], HsvToRgb(s.h + 1.0f / 18, 0.17f, s.v));
    // The sky's blue is already 1, so value becomes 1.05 here and relies on the conversion not
    // clamping.
    ExpectColor(bg.cloudColors[2], HsvToRgb(s.h - 0.375f, 0.1f, s.v + 0.05f));
    // The ground's own material: top the ground top colour, bottom the ground colour, its rect.
    const wg::Material& m = *bg.ground->material;
    EXPECT_EQ(m.GetShading(), wg::Shading::VerticalGradient);
    ExpectColor(m.GetColor("_Color2"), bg.groundTopColor);
    ExpectColor(m.GetColor("_Color"), bg.groundColor);
    EXPECT_EQ(m.GetVector("_Rect"), bg.ground->sprite.NormalizedTextureRect());
    ExpectColor(bg.sky->material->GetColor("_Color2"), sky);
    // One shared material could hold only one pair of colours, so the sky's would replace the
    // ground's.
    EXPECT_NE(bg.sky->material, bg.ground->material);
    // Empty groups still exist.
    EXPECT_EQ(app.Find("Background/Mountains")->ChildCount(), 0u);
    EXPECT_EQ(Row(0).Name(), "CloudRow");
    EXPECT_EQ(Row(2).ChildCount(), 0u);
}

TEST_F(BackgroundTest, FiveMountainsSpreadFromTheirBasesAndShareOneMaterial) {
    random->PushFloat(0).PushFloat(0).PushFloat(0).PushFloat(0);  // colours, mountain mix
    random->PushFloat(0).PushFloat(2).PushFloat(0.7f);  // mountain 0: jitter, k, top blend
    // The other four get no top blend, since the material it colours is shared.
    for (int i = 1; i < 5; ++i)
        random->PushFloat(0).PushFloat(1);
    random->PushInt(5);
    random->PushInt(1).PushInt(0);  // mountain 0 mirrored
    for (int i = 1; i < 5; ++i)
        random->PushInt(0).PushInt(i % 5);
    random->PushInt(0).PushInt(0).PushInt(0);  // no clouds
    Build();
    wg::GameObject& range = *app.Find("Background/Mountains");
    ASSERT_EQ(range.ChildCount(), 5u);
    // The step is 14.4 / (5 - 1) = 3.6, and mountain 0 uses the same base as mountain 1. The 7.2
    // subtracted below is half of 14.4, which centres the range on x = 0.
    const float bases[] = {3.6f, 3.6f, 7.2f, 10.8f, 14.4f};
    for (int i = 0; i < 5; ++i) {
        wg::GameObject& m = range.Child(i);
        EXPECT_EQ(m.Name(), "Mountain");
        EXPECT_NEAR(m.GetTransform().WorldPosition().x, bases[i] - 7.2f, 1e-4f) << i;
        // The height is the same for all five, although mountain 0 is twice as large.
        EXPECT_FLOAT_EQ(m.GetTransform().WorldPosition().y, 2.75f);
        auto* r = m.GetComponent<wg::SpriteRenderer>();
        EXPECT_EQ(r->sortingOrder, i - 150);
        EXPECT_EQ(r->material, range.Child(0).GetComponent<wg::SpriteRenderer>()->material);
    }
    // Mirroring negates only x; the scale k = 2 applies to every axis.
    EXPECT_EQ(range.Child(0).GetTransform().localScale, wg::Vec3(-2, 2, 2));
    EXPECT_EQ(range.Child(1).GetTransform().localScale, wg::Vec3(1, 1, 1));
    auto* first = range.Child(0).GetComponent<wg::SpriteRenderer>();
    // The shared material has a single rect, that of the first mountain's sprite.
    EXPECT_EQ(first->material->GetVector("_Rect"), first->sprite.NormalizedTextureRect());
}

TEST_F(BackgroundTest, CloudRowsStackAndFewCloudsDrawTheirOwnBases) {
    random->PushFloat(0).PushFloat(0).PushFloat(0).PushFloat(0);  // colours, sky mix
    random->PushInt(0);                                           // no mountains
    // Row 0: none. Row 1: two clouds with bases 2 and 9. Row 2: three, spaced 7.2.
    random->PushInt(0).PushInt(2).PushInt(0).PushInt(0).PushInt(0).PushInt(0);
    // With fewer than three clouds each takes four floats, the first being its base; the third is
    // added to its height, as the 0.5 of the next cloud shows.
    random->PushFloat(2).PushFloat(0).PushFloat(0).PushFloat(1.5f);
    random->PushFloat(9).PushFloat(0).PushFloat(0.5f).PushFloat(1.5f);
    random->PushInt(3);
    // Evenly spaced clouds draw no base, so three floats each are enough.
    for (int i = 0; i < 3; ++i) {
        random->PushFloat(0).PushFloat(0).PushFloat(2);
        random->PushInt(0).PushInt(0);
    }
    BackgroundController& bg = Build();
    EXPECT_EQ(Row(0).ChildCount(), 0u);
    ASSERT_EQ(Row(1).ChildCount(), 2u);
    EXPECT_NEAR(Row(1).Child(0).GetTransform().WorldPosition().x, 2 - 7.2f, 1e-4f);
    EXPECT_NEAR(Row(1).Child(1).GetTransform().WorldPosition().x, 9 - 7.2f, 1e-4f);
    // Row 0 lies at 4.2 and each row is 1.6 higher, so row 1 is at 5.8.
    EXPECT_NEAR(Row(1).Child(0).GetTransform().WorldPosition().y, 1.6f + 4.2f, 1e-4f);
    EXPECT_NEAR(Row(1).Child(1).GetTransform().WorldPosition().y, 1.6f + 0.5f + 4.2f, 1e-4f);
    ASSERT_EQ(Row(2).ChildCount(), 3u);
    // Same spacing rule as for the mountains: 14.4 / (3 - 1) = 7.2, with the first two clouds on
    // one base.
    const float xs[] = {7.2f, 7.2f, 14.4f};
    for (int i = 0; i < 3; ++i) {
        const wg::GameObject& cloud = Row(2).Child(i);
        EXPECT_NEAR(cloud.GetTransform().WorldPosition().x, xs[i] - 7.2f, 1e-4f);
        EXPECT_NEAR(cloud.GetTransform().WorldPosition().y, 3.2f + 4.2f, 1e-4f);  // 3.2 above row 0
        // This gives -280, -279 and -278, all lower than the mountains, which start at -150.
        EXPECT_EQ(cloud.GetComponent<wg::SpriteRenderer>()->sortingOrder, 20 + i - 300);
    }
    // Row 2 takes cloud colour 2, and its second colour lies nine tenths of the way to white.
    const wg::Material& rowMaterial = *Row(2).Child(0).GetComponent<wg::SpriteRenderer>()->material;
    ExpectColor(rowMaterial.GetColor("_Color"), bg.cloudColors[2]);
    ExpectColor(rowMaterial.GetColor("_Color2"), wg::Lerp(bg.cloudColors[2], Color::White(), 0.9f));
}

}  // namespace
