/*
 * Checks what the UI draws and how little work it repeats to draw it. Some tests render whole
 * frames and read pixels; others call Draw directly and compare the resulting draw list with that
 * of a newly made twin, while counters on the component show whether a layout or a set of vertices
 * was made again. The two belong together: a counter alone would accept stale output, and a
 * picture alone would accept needless work. The rest covers the texture made from a glyph page,
 * and bad text or missing art.
 */
#include <functional>
#include <span>
#include <utility>

#include "UiFixture.h"
#include "engine/render/Image.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GlyphTextures.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectMask.h"
#include "tests/support/SameDrawList.h"

namespace wg::ui {
namespace {

class DrawTest : public UiTest {
protected:
    // `wg::Image` is a picture in memory, while plain `Image` in this namespace is the UI
    // component. The position is in pixels from the top left, and fractions are cut off.
    Rgba8 Pixel(const wg::Image& image, Vec2 p) {
        return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Compares colour only and ignores alpha. The channels widen to int before the subtraction, so
    // a negative difference does not wrap.
    bool Near(Rgba8 a, Rgba8 b, int tolerance = 3) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
};

// One change to a drawer that keeps its vertices, and whether it must make them again.
struct KeptStep {
    const char* what;
    std::function<void()> change;
    // True means exactly one remake in the draw that follows the change, not at least one.
    bool remakes;
};

// Applies each step, then checks that the drawer made its vertices again exactly when the step
// says and drew what a fresh twin in its state draws.
template <class Drawer, class Draw, class Twin>
void ExpectKeptVerticesFollow(std::span<const KeptStep> steps, Drawer& drawer, Draw drawnBy,
                              Twin drawnByTwin) {
    // Fills the kept vertices before the first step, so that a step which changes nothing can
    // already expect no remake.
    drawnBy(drawer);
    for (const KeptStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Read after the change and just before the draw, so the difference counts that draw
        // alone.
        const int meshes = drawer.MeshCount();
        const DrawList kept = drawnBy(drawer);
        EXPECT_EQ(drawer.MeshCount() - meshes, step.remakes ? 1 : 0);
        // Two empty lists would compare equal, so the match with the twin means something only if
        // there are vertices.
        EXPECT_FALSE(kept.Vertices().empty());
        EXPECT_TRUE(harness::SameDrawList(kept, drawnByTwin()));
    }
}

TEST_F(DrawTest, SolidImagesGroupsAndMasksShowOnScreen) {
    Show([](GameObject& canvas) {
        ImageDef red;
        red.rect = RectDef::Anchored({0, 1}, {0, 0}, {200, 200});
        red.color = Color(1, 0, 0);
        CreateImage(canvas, "Red", red);
        ImageDef faded = red;
        faded.rect = RectDef::Anchored({1, 1}, {0, 0}, {200, 200});
        CreateImage(canvas, "Faded", faded).GetGameObject().AddComponent<CanvasGroup>().alpha =
            0.5f;
        ImageDef window;
        window.rect = RectDef::Centered({0, 0}, {200, 200});
        window.color = Color(0, 0, 1);
        Image& w = CreateImage(canvas, "Window", window);
        w.GetGameObject().AddComponent<RectMask>();
        ImageDef spill;
        // Wider but lower than its masked parent. With one unit to a pixel it spans x 240 to 840
        // and y 910 to 1010, against the window's 440 to 640 and 860 to 1060. So (700, 960) is
        // inside the spill but masked, and (540, 1040) shows the window below it.
        spill.rect = RectDef::Centered({0, 0}, {600, 100});
        spill.color = Color(0, 1, 0);
        CreateImage(w.GetGameObject(), "Spill", spill);
    });
    const wg::Image frame = driver.Render();
    ASSERT_EQ(frame.width, 1080);
    EXPECT_TRUE(Near(Pixel(frame, {100, 100}), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(Pixel(frame, {980, 100}), {128, 0, 0, 255}));  // half red over black
    EXPECT_TRUE(Near(Pixel(frame, {540, 960}), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(Pixel(frame, {540, 1040}), {0, 0, 255, 255}));  // the window behind
    EXPECT_TRUE(Near(Pixel(frame, {700, 960}), {0, 0, 0, 255}));     // spill clipped away
}

TEST_F(DrawTest, LabelsDrawGlyphsAndLayOutOnlyWhenTheirInputsChange) {
    Show([](GameObject& canvas) {
        LabelDef def;
        def.rect = RectDef::Centered({0, 0}, {1000, 300});
        def.text = "<color=#ffcc62>HHHH</color>";
        def.fontSize = 200;
        CreateLabel(canvas, "Title", def);
    });
    Label& label = *Find("Canvas/Title").GetComponent<Label>();
    const wg::Image frame = driver.Render();
    // The middle of the word is inside the stem of an H or between two; scan the row.
    int lit = 0;
    // Counts pixels near the tag's colour over 480 columns, which avoids depending on where the
    // font puts its stems.
    for (int x = 300; x < 780; ++x)
        lit += Near(frame.At(x, 960), {0xff, 0xcc, 0x62, 255}, 8);
    EXPECT_GT(lit, 40);

    const int layouts = label.LayoutCount();
    label.color = Color(0, 0, 0);
    app.StepFrames(3);
    EXPECT_EQ(label.LayoutCount(), layouts);  // colour and idle frames cost no layout
    label.SetText("HH");
    app.Step();
    EXPECT_EQ(label.LayoutCount(), layouts + 1);
    EXPECT_EQ(label.Glyphs().size(), 2u);
    // A plain field write with no setter call: the label has to notice the new size by itself in
    // the next frame.
    label.fontSize = 100;
    app.Step();
    EXPECT_EQ(label.LayoutCount(), layouts + 2);
}

// A label that has drawn before draws exactly what a new label in its state draws, whatever
// changed in between; a frame with nothing changed makes no vertices.
TEST_F(DrawTest, KeptGlyphVerticesFollowEveryChangeToTheLabel) {
    Show([](GameObject& canvas) {
        LabelDef def;
        def.rect = RectDef::Centered({0, 0}, {800, 200});
        def.text = "Hi <color=#ff3300>there</color>";
        def.fontSize = 90;
        CreateLabel(canvas, "Title", def);
    });
    Label& label = *Find("Canvas/Title").GetComponent<Label>();
    // Turns units with y up from the centre into pixels with y down: (0, 100) becomes (540, 860).
    Affine2 toScreen = Affine2::Translation({540, 960}) * Affine2::Scale({1, -1});
    float alpha = 1;
    // Captures the transform and alpha by reference, so a step that changes either affects the
    // label and its twin alike.
    const auto drawnBy = [&](Label& l) {
        DrawList list;
        l.Draw(list, toScreen, alpha);
        return list;
    };
    // Builds a label that has never drawn, from the state the kept one has now. The steps add up
    // without being undone, so each property they touch must be copied here, or the twin would
    // differ for the wrong reason.
    const auto drawnByTwin = [&] {
        Label& twin = GameObject::Create("Twin").AddComponent<Label>();
        twin.text = label.text;
        twin.fontSize = label.fontSize;
        twin.color = label.color;
        twin.shadowColor = label.shadowColor;
        twin.outlineColor = label.outlineColor;
        twin.outlineWidth = label.outlineWidth;
        twin.GetTransform().rect = label.GetTransform().rect;
        twin.Refresh();
        // One step moves a glyph by hand, which the twin's own layout would not reproduce, so the
        // glyphs are copied after Refresh. The label is read as const so that taking the copy is
        // no edit of it; the last step still expects no remake.
        twin.Glyphs() = std::as_const(label).Glyphs();
        DrawList list = drawnBy(twin);
        Destroy(twin.GetGameObject());
        return list;
    };
    // The order counts, since every step starts from the state the one before left. The text step
    // calls Refresh itself because no frame runs here to lay the new text out. The closing step
    // shows that keeping resumes after a run of changes.
    const KeptStep steps[] = {
        {"nothing", [] {}, false},
        {"colour", [&] { label.color = Color(0.2f, 0.9f, 0.4f, 0.8f); }, true},
        {"alpha", [&] { alpha = 0.5f; }, true},
        {"transform",
         [&] {
             // Multiplying on the left applies the shift after the flip, so the label moves 10
             // pixels right and 20 down.
             toScreen = Affine2::Translation({10, 20}) * toScreen;
         },
         true},
        {"shadow", [&] { label.shadowColor = Color(0, 0, 0, 0.5f); }, true},
        {"outline width", [&] { label.outlineColor = Color(0, 0, 1), label.outlineWidth = 6; },
         true},
        {"a glyph moved", [&] { label.Glyphs()[1].tl.y += 15; }, true},
        {"text", [&] { label.SetText("Bye"), label.Refresh(); }, true},
        {"nothing again", [] {}, false},
    };
    ExpectKeptVerticesFollow(steps, label, drawnBy, drawnByTwin);
}

// An image that has drawn before draws exactly what a new image in its state draws, whatever
// changed in between and under a clip that cuts it; a frame with nothing changed makes no
// vertices.
TEST_F(DrawTest, KeptImageVerticesFollowEveryChangeToTheImage) {
    Image& image = GameObject::Create("Panel").AddComponent<Image>();
    image.sprite.texture = Texture::Create("panel", wg::Image(64, 64));
    image.sprite.rect = {0, 0, 64, 64};
    image.sprite.border = {16, 16, 16, 16};
    image.type = Image::Type::Sliced;
    image.material = std::make_shared<Material>();
    image.GetTransform().rect = {-200, -100, 400, 200};
    Affine2 toScreen = Affine2::Translation({540, 960}) * Affine2::Scale({1, -1});
    float alpha = 1;
    // The image spans y 860 to 1060 at first and 920 to 1120 once moved, so the edge at 1000 cuts
    // it either way.
    const PixelRect clip{0, 0, 1080, 1000};  // cuts the lower part of the moved image
    const auto drawnBy = [&](Image& i) {
        DrawList list;
        list.PushClip(clip);
        i.Draw(list, toScreen, alpha);
        list.PopClip();
        return list;
    };
    const auto drawnByTwin = [&] {
        Image& twin = GameObject::Create("Twin").AddComponent<Image>();
        twin.sprite = image.sprite;
        twin.type = image.type;
        // A copy of the material with its present values, so the twin does not share the object
        // that the steps edit in place.
        twin.material = std::make_shared<Material>(*image.material);
        twin.color = image.color;
        twin.fillAmount = image.fillAmount;
        twin.borderScale = image.borderScale;
        twin.GetTransform().rect = image.GetTransform().rect;
        DrawList list = drawnBy(twin);
        Destroy(twin.GetGameObject());
        return list;
    };
    // The material is edited through an unchanged pointer, so comparing pointers would miss its
    // new colour. Setting the same colour again must cost nothing, which means values decide and
    // not the call. Both border steps come while the type is still Sliced.
    const KeptStep steps[] = {
        {"nothing", [] {}, false},
        {"colour", [&] { image.color = Color(0.2f, 0.9f, 0.4f, 0.8f); }, true},
        {"alpha", [&] { alpha = 0.5f; }, true},
        {"transform",
         [&] {
             toScreen = Affine2::Translation({10, 60}) * toScreen;
         },
         true},
        {"rectangle", [&] { image.GetTransform().rect.width = 300; }, true},
        {"border scale", [&] { image.borderScale = 2; }, true},
        {"material colour", [&] { image.material->SetColor("_Color", Color(1, 0, 0)); }, true},
        {"the same material colour", [&] { image.material->SetColor("_Color", Color(1, 0, 0)); },
         false},
        {"sprite border",
         [&] {
             image.sprite.border = {8, 8, 8, 8};
         },
         true},
        {"simple, half filled", [&] { image.type = Image::Type::Simple, image.fillAmount = 0.5f; },
         true},
        {"nothing again", [] {}, false},
    };
    ExpectKeptVerticesFollow(steps, image, drawnBy, drawnByTwin);
}

// A long list in a masked well: rows out of the well are not laid out below their own rectangle,
// and the picture is the same as when every row is visited, before and after a scroll.
TEST_F(DrawTest, AGridSkipsCellsOutsideItsClipWithoutChangingThePicture) {
    Show([](GameObject& canvas) {
        ImageDef wellDef;
        wellDef.rect = RectDef::Centered({0, 0}, {400, 300});
        wellDef.color = Color(0.1f, 0.2f, 0.3f);
        GameObject& well = CreateImage(canvas, "Well", wellDef).GetGameObject();
        well.AddComponent<RectMask>();
        // The list is only 10 high, but its rows run on below it, 100 each. The well shows 300, so
        // rows 0 to 2 fit and row 3 begins exactly at its lower edge.
        GameObject& list =
            CreateRect(well, "List", RectDef::Anchored({0.5f, 1}, {0, 0}, {400, 10}));
        auto& grid = list.AddComponent<GridLayout>();
        grid.constraint = GridLayout::Constraint::FixedColumns;
        grid.count = 1;
        grid.cellSize = {400, 100};
        grid.spacing = {0, 0};
        grid.skipCellsOutsideClip = true;
        for (int i = 0; i < 10; ++i) {
            GameObject& row = CreateRect(list, "Row" + std::to_string(i), RectDef{});
            LabelDef text;
            text.rect = RectDef::Stretch();
            text.text = "ROW " + std::to_string(i);
            text.fontSize = 60;
            CreateLabel(row, "Text", text);
        }
    });
    GridLayout& grid = *Find("Canvas/Well/List").GetComponent<GridLayout>();
    const auto row = [&](int i) -> Label& {
        return *Find("Canvas/Well/List/Row" + std::to_string(i) + "/Text").GetComponent<Label>();
    };
    // Compares the two pictures byte for byte, then turns skipping back on. While it is off the
    // hidden rows are laid out too, which raises their counts; checks on LayoutCount must
    // therefore come before this call or take a new starting value after it.
    const auto samePictureWithEveryRowVisited = [&] {
        const wg::Image skipping = driver.Render();
        grid.skipCellsOutsideClip = false;
        app.Step();
        const wg::Image visiting = driver.Render();
        grid.skipCellsOutsideClip = true;
        app.Step();
        return skipping.rgba == visiting.rgba;
    };
    EXPECT_EQ(row(2).LayoutCount(), 1);
    EXPECT_EQ(row(3).LayoutCount(), 0) << "below the well";
    EXPECT_TRUE(samePictureWithEveryRowVisited());

    const int layouts = row(1).LayoutCount();
    for (int i = 0; i < 10; ++i)
        row(i).SetText("NEW " + std::to_string(i));
    // Moving up by 550 puts row 5 at -50 to 50 and row 8 at 250 to 350 from the well's top, both
    // partly visible. Row 1 ends 350 above it, so its new text stays without a layout.
    Find("Canvas/Well/List").GetTransform().anchoredPosition.y += 550;  // rows 5 to 8 show
    app.StepFrames(2);
    EXPECT_EQ(row(1).LayoutCount(), layouts) << "above the well now: left as it was";
    EXPECT_EQ(row(6).VisibleText(), "NEW 6");
    EXPECT_EQ(row(6).CharacterCount(), 5);
    EXPECT_TRUE(samePictureWithEveryRowVisited());
}

// A page keeps one byte a pixel; its texture is white with that alpha, made again from the page
// after a renderer dropped its copy, and again (with the new glyph) after an addition.
TEST(GlyphPageTexture, IsWhiteWithThePagesCoverageMadeAgainAfterAReleaseAndAnAddition) {
    GlyphAtlas atlas(16);
    // Two rows of two bytes, with a row length of 2 as the last argument of Add: 20 is right of
    // 10, and 40 is at the lower right.
    const uint8_t first[2 * 2] = {10, 20, 30, 40};
    const AtlasSlot a = atlas.Add(2, 2, first, 2);
    const std::shared_ptr<Texture> texture = GlyphTexture(atlas.Pages().at(0));
    EXPECT_EQ(texture->Pixels().At(a.x + 1, a.y + 1), (Rgba8{255, 255, 255, 40}));
    // The page corner is uncovered, so the glyph is not placed there; uncovered pixels stay white
    // and differ only in alpha.
    EXPECT_EQ(texture->Pixels().At(0, 0), (Rgba8{255, 255, 255, 0}));
    const uint64_t version = texture->Version();
    texture->ReleasePixels();
    EXPECT_EQ(texture->Pixels().rgba.size(), 16u * 16 * 4);
    EXPECT_EQ(texture->Pixels().At(a.x, a.y), (Rgba8{255, 255, 255, 10})) << "made again";

    const uint8_t second[1] = {99};
    const AtlasSlot b = atlas.Add(1, 1, second, 1);
    EXPECT_EQ(GlyphTexture(atlas.Pages().at(0)), texture) << "one texture a page";
    // The texture object stays the same when a glyph is added, so the higher version is what tells
    // a holder that its copy is out of date.
    EXPECT_GT(texture->Version(), version);
    EXPECT_EQ(texture->Pixels().At(b.x, b.y), (Rgba8{255, 255, 255, 99}));
    EXPECT_EQ(texture->Pixels().At(a.x + 1, a.y), (Rgba8{255, 255, 255, 20}));
}

TEST_F(DrawTest, BadTextAndMissingArtStayVisibleWithOneErrorLine) {
    // Starts before the canvas is built, so errors logged during the building are counted as well.
    harness::LogCapture logs;
    Show([](GameObject& canvas) {
        LabelDef def;
        def.text = std::string("\xff\xfe<size=\x80%>ok\xc3", 12);
        CreateLabel(canvas, "Bytes", def);
        def.font = "Missing-Face";
        def.text = "boxes";
        CreateLabel(canvas, "Boxes", def);
        ImageDef image;
        image.sprite = "no_such_sprite";
        CreateImage(canvas, "Art", image);
    });
    // Further frames draw the same faulty items again; the counts of one below show that an error
    // is not repeated each frame.
    app.StepFrames(2);
    EXPECT_EQ(logs.Count(LogLevel::Error, "Missing-Face"), 1u);
    EXPECT_EQ(logs.Count(LogLevel::Error, "no_such_sprite"), 1u);
    // One glyph for each letter of "boxes", although the font is missing.
    EXPECT_EQ(Find("Canvas/Boxes").GetComponent<Label>()->Glyphs().size(), 5u);
    EXPECT_FALSE(Find("Canvas/Bytes").GetComponent<Label>()->Glyphs().empty());
    EXPECT_TRUE(Find("Canvas/Art").GetComponent<Image>()->sprite.IsValid());  // the placeholder
}

}  // namespace
}  // namespace wg::ui
