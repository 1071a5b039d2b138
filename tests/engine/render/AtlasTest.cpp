// Sprite atlases: the generated art, lookups by name, and damaged or missing files.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/Resources.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/testing/LogCapture.h"
#include "tests/support/ScratchFolder.h"

using namespace wg;

TEST(GeneratedArt, InterfaceAtlasHasTheNamedSpritesAndHandsOutClones) {
    auto atlas = SpriteAtlas::Load("Sprites/UI");
    ASSERT_FALSE(atlas->Page()->IsPlaceholder());
    for (const char* name :
         {"tile_standard", "tile_disabled", "panel", "button_green", "button_blue", "icon_coin",
          "icon_star", "icon_settings", "icon_store", "icon_lock", "icon_arrow_left",
          "icon_arrow_right", "loading_bar_bg", "loading_bar_fill", "white"}) {
        // Find gives a pointer that is null for an unknown name, while GetSprite below returns an
        // optional sprite whose name carries a "(Clone)" suffix.
        const Sprite* sprite = atlas->Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_TRUE(sprite->IsValid()) << name;
    }
    auto tile = atlas->GetSprite("tile_standard");
    ASSERT_TRUE(tile.has_value());
    EXPECT_EQ(tile->name, "tile_standard(Clone)");
    EXPECT_FALSE(atlas->GetSprite("no_such_sprite").has_value());
    EXPECT_EQ(atlas->GetSprites().size(), atlas->SpriteCount());
    // The list of clones keeps the order of the atlas's own sprites; only the names differ.
    EXPECT_EQ(atlas->GetSprites().front().name, atlas->Sprites().front().name + "(Clone)");
    EXPECT_EQ(atlas->Find("panel")->border, (std::array<int, 4>{64, 72, 64, 64}));
    // Loading again shares the same atlas and page.
    EXPECT_EQ(SpriteAtlas::Load("Sprites/UI"), atlas);
}

// The background's gradient material takes its "_Rect" from the first picture of a group and
// uses it for all of them, so every cloud (and every mountain) must span the same rows.
TEST(GeneratedArt, CloudsAndMountainsShareTheirRowsOfThePage) {
    for (const char* path : {"Sprites/Clouds", "Sprites/Mountains"}) {
        std::vector<Sprite> sprites = LoadAllSprites(path);
        ASSERT_GE(sprites.size(), 4u) << path;
        for (const Sprite& s : sprites) {
            EXPECT_EQ(s.texture, sprites[0].texture) << s.name;
            // Compared exactly, not within a tolerance: y is the bottom edge and w the top edge of
            // the region, and both must be the same numbers for the whole group.
            EXPECT_EQ(s.NormalizedTextureRect().y, sprites[0].NormalizedTextureRect().y) << s.name;
            EXPECT_EQ(s.NormalizedTextureRect().w, sprites[0].NormalizedTextureRect().w) << s.name;
        }
    }
    auto mountains = LoadAllSprites("Sprites/Mountains");
    EXPECT_NEAR(mountains[0].pivot.y, 80.0f / 480, 1e-4f);  // they stand on the horizon
}

TEST(Sprite, NormalizedRectCountsUpFromTheBottomAndUvsStayInside) {
    Sprite s;
    s.texture = Texture::Create("t", Image(200, 100));
    s.rect = {20, 10, 100, 40};  // rows 10..50 from the top
    // The result holds left, bottom, right and top as fractions of the page. For this rect that is
    // 20/200, 1 - 50/100, 120/200 and 1 - 10/100.
    const Vec4 r = s.NormalizedTextureRect();
    EXPECT_FLOAT_EQ(r.x, 0.1f);
    EXPECT_FLOAT_EQ(r.y, 0.5f);  // bottom edge is row 50 of 100, half way up
    EXPECT_FLOAT_EQ(r.z, 0.6f);
    EXPECT_FLOAT_EQ(r.w, 0.9f);
    // Bottom-left and top-right corners, half a texel inside the region.
    EXPECT_FLOAT_EQ(s.Uv({0, 0}).x, 20.5f / 200);
    // Texture coordinates count rows down from the top, unlike the normalized rect above. The
    // sprite's bottom edge is row 50, and half a texel inward gives 49.5; its top edge at row 10
    // gives 10.5.
    EXPECT_FLOAT_EQ(s.Uv({0, 0}).y, 49.5f / 100);
    EXPECT_FLOAT_EQ(s.Uv({1, 1}).x, 119.5f / 200);
    EXPECT_FLOAT_EQ(s.Uv({1, 1}).y, 10.5f / 100);
    s.pixelsPerUnit = 50;
    // 100 × 40 pixels at 50 pixels per unit.
    EXPECT_EQ(s.Size(), (Vec2{2, 0.8f}));
}

// Atlases written into a private resource root.
class BrokenAtlasTest : public ::testing::Test {
protected:
    // The folder comes first, since Write and WritePage open files in it and do not create it
    // themselves.
    void SetUp() override {
        std::filesystem::create_directories(root / "Sprites");
        Resources::SetRoots({root});
    }
    // The roots are shared by the whole process, so the private one is taken out again before the
    // scratch folder member is destroyed.
    void TearDown() override { Resources::SetRoots({}); }

    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root / "Sprites" / name) << text;
    }
    // A valid 8 × 8 page.
    void WritePage(const std::string& name) {
        ASSERT_TRUE(SavePng(Image(8, 8, {255, 255, 255, 255}), root / "Sprites" / name));
    }

    test::ScratchFolder root{"atlas"};
    // Captures from the fixture's construction on, so error counts cover everything a test has
    // done unless it calls Clear in between.
    harness::LogCapture log_;
};

TEST_F(BrokenAtlasTest, MissingTableIsOneErrorAndAnEmptyAtlas) {
    auto atlas = SpriteAtlas::Load("Sprites/Nowhere");
    EXPECT_EQ(atlas->SpriteCount(), 0u);
    // Counted before LoadAllSprites asks for the same missing atlas, so the count covers the first
    // load alone.
    EXPECT_EQ(log_.Errors(), 1u);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Sprites/Nowhere"));
    EXPECT_TRUE(LoadAllSprites("Sprites/Nowhere").empty());

    // A sprite asked for by name shows the checker and says what is missing where.
    log_.Clear();
    Sprite tile = atlas->SpriteOrPlaceholder("tile_standard");
    EXPECT_TRUE(tile.IsValid());
    EXPECT_TRUE(tile.texture->IsPlaceholder());
    EXPECT_EQ(tile.name, "tile_standard");
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "tile_standard not found in atlas Sprites/Nowhere"));
}

TEST_F(BrokenAtlasTest, TableThatIsNotJsonIsRefused) {
    // The text breaks off in the middle of an entry. The page beside it is valid, which leaves the
    // table as the only reason for the refusal.
    Write("Bad.json", "{\"sprites\": [ {\"name\": ");
    WritePage("Bad.png");
    EXPECT_EQ(SpriteAtlas::Load("Sprites/Bad")->SpriteCount(), 0u);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Sprites/Bad is not a region table"));
}

TEST_F(BrokenAtlasTest, MissingOrDamagedPageShowsThePlaceholderUnderTheSameNames) {
    // Builds a table with one 4 × 4 sprite on the given page. Its pivot is checked later to show
    // that the entry's data is kept even when its page is replaced by the placeholder.
    auto table = [](const char* page) {
        return std::string(R"({"page": ")") + page + R"(", "sprites": [
            {"name": "a", "x": 0, "y": 0, "w": 4, "h": 4, "pivot": [0.5, 0]}]})";
    };
    Write("NoPage.json", table("Gone.png"));
    Write("Torn.json", table("Torn.png"));
    // Begins with the PNG signature, so the damage only shows in what follows it.
    Write("Torn.png", "\x89PNG\r\n\x1a\n not really");
    for (auto [path, page] :
         {std::pair{"Sprites/NoPage", "Gone.png"}, {"Sprites/Torn", "Torn.png"}}) {
        // Cleared for each path, so that exactly one error is expected from each load.
        log_.Clear();
        auto atlas = SpriteAtlas::Load(path);
        ASSERT_NE(atlas->Find("a"), nullptr) << path;
        EXPECT_TRUE(atlas->Find("a")->texture->IsPlaceholder()) << path;
        EXPECT_EQ(atlas->Find("a")->pivot, (Vec2{0.5f, 0})) << path;
        EXPECT_EQ(log_.Errors(), 1u) << path;
        EXPECT_TRUE(log_.Contains(LogLevel::Error, page)) << path;
    }
}

TEST_F(BrokenAtlasTest, DamagedEntriesAreSkippedAndTheRestKept) {
    WritePage("Mixed.png");
    // The table names no page, so Mixed.png is found by the table's own name. Six entries fail,
    // with one error each: "outside" reaches pixel 12 of an 8 pixel page, "nameless_size" has no
    // rectangle, "zero" has no width, "badPpu" has a negative scale, the second "good" repeats a
    // name, and the last is a plain string.
    Write("Mixed.json", R"({"sprites": [
        {"name": "good", "x": 0, "y": 0, "w": 8, "h": 8},
        {"name": "outside", "x": 4, "y": 4, "w": 8, "h": 8},
        {"name": "nameless_size"},
        {"name": "zero", "x": 0, "y": 0, "w": 0, "h": 8},
        {"name": "badPpu", "x": 0, "y": 0, "w": 2, "h": 2, "pixelsPerUnit": -3},
        {"name": "good", "x": 0, "y": 0, "w": 2, "h": 2},
        "not an object"]})");
    auto atlas = SpriteAtlas::Load("Sprites/Mixed");
    EXPECT_EQ(atlas->SpriteCount(), 1u);
    // A width of 8 and not 2 shows that the first of two entries with the same name wins.
    EXPECT_EQ(atlas->Find("good")->rect.width, 8);
    EXPECT_EQ(log_.Errors(), 6u);
}

// The path climbs out of the folder and leads back to the valid page just written. The placeholder
// therefore comes from the path being refused, not from a file that could not be read. The sprite
// entry itself stays in the atlas.
TEST_F(BrokenAtlasTest, PageOutsideTheTableFolderIsRefused) {
    WritePage("Escape.png");
    Write(
        "Escape.json",
        R"({"page": "../Sprites/Escape.png", "sprites": [{"name": "a", "x": 0, "y": 0, "w": 2, "h": 2}]})");
    auto atlas = SpriteAtlas::Load("Sprites/Escape");
    ASSERT_NE(atlas->Find("a"), nullptr);
    EXPECT_TRUE(atlas->Find("a")->texture->IsPlaceholder());
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "outside its folder"));
}

TEST_F(BrokenAtlasTest, MissingTextureIsTheCheckerboard) {
    auto texture = Texture::Load("Sprites/Absent");
    EXPECT_TRUE(texture->IsPlaceholder());
    EXPECT_EQ(texture->Pixels().At(0, 0), (Rgba8{255, 0, 255, 255}));
    // Magenta at x = 0 and black at x = 4 tell the checker from a page of one colour.
    EXPECT_EQ(texture->Pixels().At(4, 0), (Rgba8{0, 0, 0, 255}));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Texture not found: Sprites/Absent"));
}

TEST_F(BrokenAtlasTest, PagesDecodeWhenAskedAreDroppedAndReadAgainAndStayShared) {
    ASSERT_TRUE(SavePng(Image(8, 4, {10, 20, 30, 255}), root / "Sprites" / "Page.png"));
    auto page = Texture::Load("Sprites/Page");
    EXPECT_EQ(page->Width(), 8);
    EXPECT_EQ(page->Height(), 4);
    EXPECT_EQ(page->Pixels().At(7, 3), (Rgba8{10, 20, 30, 255}));
    // Drops the decoded pixels but not the texture; the next call to Pixels reads the file again.
    page->ReleasePixels();
    EXPECT_EQ(page->Pixels().At(0, 0), (Rgba8{10, 20, 30, 255})) << "read again from the file";
    // Kept only to compare addresses. The test gives up its own reference, so the second load can
    // return the same object only if something else still holds it.
    const Texture* first = page.get();
    page.reset();
    EXPECT_EQ(Texture::Load("Sprites/Page").get(), first) << "kept for the process";
    EXPECT_EQ(log_.Errors(), 0u);
}

TEST_F(BrokenAtlasTest, PagesDecodedAheadAreHandedOverOnceReadyAndThenNoMore) {
    ASSERT_TRUE(SavePng(Image(8, 4, {10, 20, 30, 255}), root / "Sprites" / "Ahead.png"));
    // The switch is on for this one load only, and the page is queued for decoding although nobody
    // has asked for its pixels.
    Texture::DecodeAhead(true);
    auto page = Texture::Load("Sprites/Ahead");
    Texture::DecodeAhead(false);
    auto handedOver = [&] {
        const auto ready = Texture::TakeDecodedAhead();
        return std::find(ready.begin(), ready.end(), page) != ready.end();
    };
    // The decode runs on a worker; it finishes in far less than this bound.
    for (int i = 0; i < 500 && !handedOver(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asks again after the loop has already seen the page: a finished page is reported on every
    // call until its pixels are taken. If the loop ran out instead, after about five seconds, the
    // test stops here.
    ASSERT_TRUE(handedOver());
    EXPECT_EQ(page->Pixels().At(7, 3), (Rgba8{10, 20, 30, 255}));
    EXPECT_FALSE(handedOver()) << "its pixels were taken";
    page->ReleasePixels();
    EXPECT_FALSE(handedOver()) << "a release does not decode again by itself";
    EXPECT_EQ(log_.Errors(), 0u);
}

TEST_F(BrokenAtlasTest, APageWhoseDataIsTornShowsTheCheckerAtItsSizeWhenDecoded) {
    ASSERT_TRUE(SavePng(Image(64, 64, {10, 20, 30, 255}), root / "Sprites" / "Torn.png"));
    const auto file = root / "Sprites" / "Torn.png";
    // Half the file is gone, but the header at its start remains. Load can therefore give a real
    // texture with its size, and the damage only comes out when the pixels are decoded.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    auto page = Texture::Load("Sprites/Torn");
    ASSERT_FALSE(page->IsPlaceholder()) << "its header is whole";
    EXPECT_EQ(page->Pixels().width, 64);
    EXPECT_EQ(page->Pixels().At(0, 0), (Rgba8{255, 0, 255, 255}));
    // Pixels was called twice above, yet the failed decode is reported once.
    EXPECT_EQ(log_.Errors(), 1u);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Torn.png cannot be read"));
}
