// The draw list and the sprite drawing helpers: batching, clipping, shading kinds, nine-slice.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SpriteDrawing.h"
#include "tests/support/SameDrawList.h"

using namespace wg;

namespace {

// A 16 × 4 page holding four 4 × 4 regions side by side.
Sprite LayeredSprite() {
    Sprite s;
    s.name = "layered";
    s.texture = Texture::Create("page", Image(16, 4, {255, 255, 255, 255}));
    s.rect = {0, 0, 4, 4};
    s.pixelsPerUnit = 4;
    for (int i = 0; i < kSpriteLayerCount; ++i)
        s.layers[i] = PixelRect{4 * i, 0, 4, 4};
    return s;
}

Color ColorOf(const Vertex& v) {
    return {v.color.r / 255.0f, v.color.g / 255.0f, v.color.b / 255.0f, v.color.a / 255.0f};
}

// Three quads in a row, 10 pixels wide each, from x = 0 to 30; the middle one is transparent.
std::vector<Vertex> Row() {
    std::vector<Vertex> corners;
    for (int q = 0; q < 3; ++q) {
        const float x = 10.0f * q;
        const Rgba8 c{255, 255, 255, uint8_t(q == 1 ? 0 : 255)};
        corners.insert(corners.end(), {{{x, 10}, c, {0, 1}},
                                       {{x, 0}, c, {0, 0}},
                                       {{x + 10, 0}, c, {1, 0}},
                                       {{x + 10, 10}, c, {1, 1}}});
    }
    return corners;
}

}  // namespace

TEST(DrawList, MergesRunsOfTheSameTextureBlendAndClip) {
    auto a = Texture::Create("a", Image(2, 2)), b = Texture::Create("b", Image(2, 2));
    const Vertex quad[4] = {{{1, 1}, {}, {}}, {{1, 5}, {}, {}}, {{5, 5}, {}, {}}, {{5, 1}, {}, {}}};
    DrawList list;
    list.AddQuad(a, quad);
    list.AddQuad(a, quad);                       // merged
    list.AddQuad(b, quad);                       // new texture
    list.AddQuad(b, quad, BlendMode::Additive);  // new blend
    list.PushClip({0, 0, 10, 10});
    list.AddQuad(b, quad, BlendMode::Additive);  // new clip
    list.PopClip();
    list.AddQuad(b, quad, BlendMode::Additive);  // clip gone again: new batch

    ASSERT_EQ(list.Commands().size(), 5u);
    EXPECT_EQ(list.TriangleCount(), 12u);
    const DrawCommand& first = list.Commands()[0];
    EXPECT_EQ(first.vertexCount, 8u);
    // Indices of a merged batch count from its first vertex.
    EXPECT_EQ(std::vector<int>(list.Indices().begin(), list.Indices().begin() + 12),
              (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(list.Commands()[3].clip, (PixelRect{0, 0, 10, 10}));
    EXPECT_FALSE(list.Commands()[4].clip.has_value());
}

TEST(DrawList, TrianglesWhollyOutsideTheClipAreDropped) {
    DrawList list;
    list.PushClip({0, 0, 100, 100});
    auto quadAt = [](float x, float y) {
        Vertex q[4] = {};
        const Vec2 corners[4] = {{x, y}, {x, y + 10}, {x + 10, y + 10}, {x + 10, y}};
        for (int i = 0; i < 4; ++i)
            q[i].position = corners[i];
        return std::to_array(q);
    };
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (Vec2 at :
         {Vec2{-10, 50}, Vec2{100, 50}, Vec2{50, -10}, Vec2{50, 100}, Vec2{-5, 95}, Vec2{45, 45}}) {
        auto q = quadAt(at.x, at.y);
        list.AddTriangles(nullptr, q, kQuad);
    }
    // Only the last two touch the clip: one across its corner, one inside.
    EXPECT_EQ(list.TriangleCount(), 4u);
}

TEST(DrawList, NestedClipsIntersect) {
    DrawList list;
    list.PushClip({0, 0, 100, 100});
    list.PushClip({50, 80, 100, 100});
    EXPECT_EQ(list.CurrentClip(), (PixelRect{50, 80, 50, 20}));
    list.PushClip({500, 500, 10, 10});
    EXPECT_EQ(list.CurrentClip()->width, 0);
    list.PopClip();
    list.PopClip();
    EXPECT_EQ(list.CurrentClip(), (PixelRect{0, 0, 100, 100}));
}

// A kept run of quads lands in the list exactly as the same quads added one by one would,
// whether the clip holds the run, cuts it, misses it, or there is none.
TEST(DrawList, ARunAddsWhatItsQuadsAddOneByOne) {
    const std::vector<Vertex> row = Row();
    const Rect bounds = VertexBounds(row);
    EXPECT_EQ(bounds, (Rect{0, 0, 30, 10}));
    const std::optional<PixelRect> clips[] = {std::nullopt, PixelRect{0, 0, 100, 100},
                                              PixelRect{15, 0, 100, 100}, PixelRect{0, 0, 10, 100},
                                              PixelRect{40, 0, 10, 10}};
    for (const auto& clip : clips) {
        DrawList run, single;
        for (DrawList* list : {&run, &single}) {
            list->ClearArea({0, 0, 1, 1}, Color::Black());  // a run never merges into a clear
            if (clip) list->PushClip(*clip);
        }
        run.AddQuads(nullptr, row, bounds);
        for (size_t q = 0; q < 3; ++q) {
            const Vertex corners[4] = {row[q * 4], row[q * 4 + 1], row[q * 4 + 2], row[q * 4 + 3]};
            single.AddQuad(nullptr, corners);
        }
        SCOPED_TRACE(clip ? clip->x : -1);
        EXPECT_TRUE(wg::harness::SameDrawList(run, single));
    }
}

TEST(SpriteDrawing, PaletteDrawsEachLayerTintedAndTheAsIsLayerLast) {
    Material palette(Shading::CharacterPalette);
    palette.SetColor("_Color", {1, 0, 0, 1});
    palette.SetColor("_ColorSecondary", {0, 1, 0, 1});
    palette.SetColor("_ColorOutline", {0, 0, 1, 1});
    DrawList list;
    DrawSprite(list, Affine2{}, LayeredSprite(), {Color(1, 1, 1, 0.5f), &palette});

    ASSERT_EQ(list.Vertices().size(), 16u);  // four passes of one quad
    const Color expected[4] = {{1, 0, 0, 0.5f}, {0, 1, 0, 0.5f}, {0, 0, 1, 0.5f}, {1, 1, 1, 0.5f}};
    for (int pass = 0; pass < 4; ++pass) {
        const Vertex& v = list.Vertices()[pass * 4];
        EXPECT_NEAR(ColorOf(v).r, expected[pass].r, 0.01f) << pass;
        EXPECT_NEAR(ColorOf(v).g, expected[pass].g, 0.01f) << pass;
        EXPECT_NEAR(ColorOf(v).b, expected[pass].b, 0.01f) << pass;
        EXPECT_NEAR(ColorOf(v).a, 0.5f, 0.01f) << pass;
        // Each pass samples its own region of the page: x in [4·pass, 4·pass + 4) of 16.
        for (int corner = 0; corner < 4; ++corner) {
            const float u = list.Vertices()[pass * 4 + corner].uv.x * 16;
            EXPECT_GT(u, 4 * pass) << pass;
            EXPECT_LT(u, 4 * pass + 4) << pass;
        }
    }
    // A palette material on a sprite without layers draws it once, tinted by "_Color".
    Sprite plain = LayeredSprite();
    plain.layers = {};
    list.Reset();
    DrawSprite(list, Affine2{}, plain, {Color::White(), &palette});
    ASSERT_EQ(list.Vertices().size(), 4u);
    EXPECT_EQ(list.Vertices()[0].color, (Rgba8{255, 0, 0, 255}));
}

TEST(SpriteDrawing, GradientHoldsItsEndColoursOutsideTheRect) {
    // The rectangle covers only the lower half of the sprite's rows.
    Sprite s = LayeredSprite();
    s.layers = {};
    Material gradient(Shading::VerticalGradient);
    gradient.SetColor("_Color", {0, 0, 0, 1});
    gradient.SetColor("_Color2", {1, 1, 1, 1});
    gradient.SetVector("_Rect", {0, 0, 0.25f, 0.5f});
    DrawList list;
    DrawSprite(list, Affine2{}, s, {Color::White(), &gradient});
    // Corners in order bottom left, top left, top right, bottom right.
    EXPECT_EQ(list.Vertices()[0].color, (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(list.Vertices()[1].color, (Rgba8{255, 255, 255, 255}));
    // A degenerate rectangle gives the bottom colour, not a division by zero.
    gradient.SetVector("_Rect", {0, 0.5f, 1, 0.5f});
    list.Reset();
    DrawSprite(list, Affine2{}, s, {Color::White(), &gradient});
    EXPECT_EQ(list.Vertices()[1].color, (Rgba8{0, 0, 0, 255}));
}

TEST(SpriteDrawing, PivotPlacesTheSpriteAndFlipMirrorsItsTexture) {
    Sprite s = LayeredSprite();
    s.layers = {};
    s.pivot = {0.5f, 0};  // bottom centre, one unit square
    DrawList list;
    DrawSprite(list, Affine2::Scale({10, 10}), s);
    EXPECT_EQ(list.Vertices()[0].position, (Vec2{-5, 0}));
    EXPECT_EQ(list.Vertices()[2].position, (Vec2{5, 10}));
    const float u = list.Vertices()[0].uv.x;
    list.Reset();
    DrawSprite(list, Affine2{}, s, {.flipX = true});
    EXPECT_FLOAT_EQ(list.Vertices()[3].uv.x, u);  // bottom right now samples the left edge
}

TEST(SpriteDrawing, NineSliceKeepsCornersAndShrinksBordersThatDoNotFit) {
    Sprite s = LayeredSprite();
    s.layers = {};
    s.rect = {0, 0, 16, 4};
    s.border = {4, 1, 4, 1};
    DrawList list;
    DrawSlicedSprite(list, Affine2{}, s, {0, 0, 100, 20}, 2);  // 2 units per border pixel
    ASSERT_EQ(list.Vertices().size(), 16u);
    ASSERT_EQ(list.TriangleCount(), 18u);
    auto xs = [&] {
        std::vector<float> v;
        for (int i = 0; i < 4; ++i)
            v.push_back(list.Vertices()[i].position.x);
        return v;
    };
    EXPECT_EQ(xs(), (std::vector<float>{0, 8, 92, 100}));
    EXPECT_EQ(list.Vertices()[4].position.y, 2);
    EXPECT_EQ(list.Vertices()[8].position.y, 18);
    // Narrower than both borders: they shrink in proportion and meet in the middle.
    list.Reset();
    DrawSlicedSprite(list, Affine2{}, s, {0, 0, 10, 20}, 2);
    EXPECT_EQ(xs(), (std::vector<float>{0, 5, 5, 10}));
}

TEST(VertexColour, RoundsLikeTheLibraryAndClampsOutOfRangeAndNaN) {
    // Every float step around each byte's rounding edge, against the library's rounding.
    for (int byte = 0; byte < 255; ++byte) {
        const float edge = (byte + 0.5f) / 255.0f;
        for (float v : {std::nextafter(edge, 0.0f), edge, std::nextafter(edge, 1.0f)}) {
            EXPECT_EQ(ToByte(v), std::lround(v * 255.0f)) << v;
        }
    }
    EXPECT_EQ(ToByte(-0.5f), 0);
    EXPECT_EQ(ToByte(1.0f), 255);
    EXPECT_EQ(ToByte(3.0f), 255);
    EXPECT_EQ(ToByte(std::nanf("")), 0);
}
