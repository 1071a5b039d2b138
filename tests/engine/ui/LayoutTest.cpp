/*
 * Checks the arithmetic that turns anchors, pivots, canvas scale and grid settings into positions
 * and sizes. Some tests call LayoutRect or ScaleFactor directly on hand-made values; the canvas
 * tests build a scene through Show and read back transforms or screen pixels. The last test calls
 * Arrange and LayoutRect itself, parent before children, because a child is placed from its
 * parent's finished rect. Local space has y up, while screen pixels count down from the top left.
 */
#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiMath.h"

namespace wg::ui {
namespace {

// The position is where the pivot lands, measured from the parent's pivot. The rect is measured
// from the element's own pivot, so a centred pivot gives x = -width / 2 and a top-left one gives y
// = -height.
struct RectCase {
    const char* name;
    RectDef def;
    Vec2 position;  // expected localPosition
    Rect rect;      // expected own rect
};

class RectLayoutTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectLayoutTest, RectFieldsBecomePositionAndRect) {
    // A 400 x 200 parent whose pivot is at its centre.
    const Rect parent{-200, -100, 400, 200};
    harness::HeadlessApp app;
    GameObject& o = GameObject::Create("o");
    GetParam().def.ApplyTo(o.GetTransform());
    LayoutRect(o.GetTransform(), parent);
    EXPECT_EQ(o.GetTransform().localPosition.XY(), GetParam().position);
    EXPECT_EQ(o.GetTransform().rect, GetParam().rect);
}

// In "stretched_with_margins" the margins run left, bottom, right, top: x from -200..200 shrinks
// to -190..170 and y from -100..100 to -80..60, which is 360 x 140 around (-10, -10). In
// "bottom_strip" the anchors span the width, so -20 is added to it (400 - 20 = 380), while 50 is
// the full height.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        RectCase{"centred", RectDef::Centered({10, 20}, {50, 30}), {10, 20}, {-25, -15, 50, 30}},
        RectCase{
            "top_left", RectDef::Anchored({0, 1}, {5, -5}, {40, 40}), {-195, 95}, {0, -40, 40, 40}},
        RectCase{"stretched_with_margins",
                 RectDef::Stretch(10, 20, 30, 40),
                 {-10, -10},
                 {-180, -70, 360, 140}},
        RectCase{"bottom_strip",
                 RectDef{{0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-20, 50}},
                 {0, -92},
                 {-190, 0, 380, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScalerTest, BlendsWidthAndHeightInLogSpace) {
    CanvasScaler scaler;
    EXPECT_FLOAT_EQ(scaler.ScaleFactor({1080, 1920}), 1);
    EXPECT_FLOAT_EQ(scaler.ScaleFactor({540, 960}), 0.5f);
    scaler.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(scaler.ScaleFactor({2160, 1920}), 2);
    scaler.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(scaler.ScaleFactor({2160, 1920}), 1);
    scaler.matchWidthOrHeight = 0.5f;
    // The width ratio 2 and height ratio 1 mix by logarithm: 2^(0.5 * 1 + 0.5 * 0) = 1.414, where
    // a plain average would give 1.5.
    EXPECT_NEAR(scaler.ScaleFactor({2160, 1920}), std::sqrt(2.0f), 1e-5f);
    scaler.referenceResolution = {0, 0};
    EXPECT_FLOAT_EQ(scaler.ScaleFactor({100, 100}), 1);  // a bad reference falls back to 1:1
}

class CanvasLayoutTest : public UiTest {};

TEST_F(CanvasLayoutTest, ElementsMapToScreenPixelsThroughTheScaler) {
    Show(
        [](GameObject& canvas) {
            CreateRect(canvas, "TopLeft", RectDef::Anchored({0, 1}, {0, 0}, {100, 100}));
            GameObject& panel = CreateRect(canvas, "Panel", RectDef::Centered({0, 0}, {400, 400}));
            panel.GetTransform().localScale = {0.5f, 0.5f, 1};
            CreateRect(panel, "Corner", RectDef::Anchored({1, 0}, {0, 0}, {100, 100}));
        },
        {540, 960});
    EXPECT_FLOAT_EQ(Canvas::Of(Find("Canvas"))->ScaleFactor(), 0.5f);
    EXPECT_EQ(*driver.Center("Canvas/TopLeft"), Vec2(25, 25));
    // The corner of a half-scale 400-unit panel: 100 units right and down of the centre, then
    // half of a 100-unit cell, all at half a pixel per unit.
    EXPECT_EQ(*driver.Center("Canvas/Panel/Corner"), Vec2(270 + 37.5f, 480 + 37.5f));
}

TEST_F(CanvasLayoutTest, GridFillsTwoRowsColumnByColumnAndGrowsToFit) {
    Show([](GameObject& canvas) {
        // A height of 420 holds exactly two 200-unit rows and their gap of 20. The width of 10 is
        // a start value that the layout replaces.
        GameObject& content =
            CreateRect(canvas, "Content", RectDef::Anchored({0, 1}, {0, 0}, {10, 420}));
        auto& grid = content.AddComponent<GridLayout>();
        grid.cellSize = {200, 200};
        grid.spacing = {20, 20};
        grid.paddingLeft = 10;
        for (int i = 0; i < 5; ++i)
            CreateRect(content, "Item" + std::to_string(i), RectDef{});
        content.Child(3).SetActive(false);  // inactive children take no cell
    });
    const Transform& content = Find("Canvas/Content").GetTransform();
    EXPECT_FLOAT_EQ(content.sizeDelta.x, 10 + 2 * 200 + 20);  // two columns after one is hidden
    auto cell = [&](int i) {
        return Find("Canvas/Content/Item" + std::to_string(i)).GetTransform().localPosition.XY();
    };
    // These are cell centres from the content's top left: x = 10 + 100, then 220 further; y =
    // -100, then -320. Item4 gets the cell Item3 would have had.
    EXPECT_EQ(cell(0), Vec2(110, -100));
    EXPECT_EQ(cell(1), Vec2(110, -320));
    EXPECT_EQ(cell(2), Vec2(330, -100));
    EXPECT_EQ(cell(4), Vec2(330, -320));
}

// Whatever the area, every cell that meets it is in the range CellsReaching gives, and the range
// stays a few lines longer than what the area spans: both directions of growth, with padding.
TEST(GridLayoutTest, TheCellsReachingAnAreaHoldEveryCellThatMeetsIt) {
    harness::HeadlessApp app;
    for (const auto constraint :
         {GridLayout::Constraint::FixedColumns, GridLayout::Constraint::FixedRows}) {
        GameObject& list = GameObject::Create("List");
        list.GetTransform().SetRect({0, 1}, {0, 1}, {0, 0}, {800, 100});
        auto& grid = list.AddComponent<GridLayout>();
        grid.constraint = constraint;
        grid.count = 2;
        grid.cellSize = {90, 60};
        grid.spacing = {10, 14};
        grid.paddingTop = 30;
        grid.paddingLeft = 25;
        for (int i = 0; i < 60; ++i)
            GameObject::Create("Cell", &list).GetTransform().SetRect({}, {}, {}, {});
        grid.Arrange();
        LayoutRect(list.GetTransform(), Rect{-540, -960, 1080, 1920});
        std::vector<Rect> cells;
        for (const auto& child : list.Children()) {
            LayoutRect(child->GetTransform(), list.GetTransform().rect);
            const Transform& t = child->GetTransform();
            // The child's rect is relative to its own pivot; adding the local position moves it
            // into the list's space, where the areas are given.
            cells.push_back({t.localPosition.x + t.rect.x, t.localPosition.y + t.rect.y,
                             t.rect.width, t.rect.height});
        }
        const Rect& own = list.GetTransform().rect;
        for (float along = -400; along < 2600; along += 37) {
            for (const float span : {1.0f, 150.0f, 700.0f}) {
                // The offset runs the way the grid grows: down from the top edge for fixed
                // columns, right from the left edge for fixed rows.
                const Rect area = constraint == GridLayout::Constraint::FixedColumns
                                      ? Rect{own.x, own.y + own.height - along - span, 300, span}
                                      : Rect{own.x + along, own.y, span, own.height};
                const auto [first, last] = grid.CellsReaching(area);
                for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
                    const Rect met = Intersect(cells[static_cast<size_t>(i)], area);
                    // A cell that only touches the area's edge has an intersection of zero size
                    // and need not be in the range.
                    if (met.width > 0 && met.height > 0) {
                        EXPECT_TRUE(i >= first && i < last)
                            << "cell " << i << " meets the area at " << along << " + " << span;
                    }
                }
                // Cell plus gap along the growth: 60 + 14 or 90 + 10. For fixed columns a span of
                // 150 allows 2 + 6 lines, so 16 of the 60 cells; without this bound, a range of
                // all cells would pass.
                const float stride = constraint == GridLayout::Constraint::FixedColumns ? 74 : 100;
                EXPECT_LE(last - first, 2 * (static_cast<int>(span / stride) + 6)) << along;
            }
        }
    }
}

}  // namespace
}  // namespace wg::ui
