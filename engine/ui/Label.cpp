/*
 * Turns text fields into textured quads, keeping each stage until its inputs change. Refresh lays
 * the text out into layout_ and copies its quads to glyphs_, which effects may move; Draw turns
 * glyphs_ into screen vertices in runs_ and hands them to the draw list. glyphsVersion_ links the
 * two stages: replacing glyphs_ or lending them for writing raises it, so Draw can tell that its
 * vertices are stale.
 */
#include "engine/ui/Label.h"

#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/text/Font.h"
#include "engine/ui/GlyphTextures.h"
#include "engine/ui/UiMath.h"

namespace wg::ui {

std::string Label::VisibleText() const {
    return ParseRichText(text, richText).VisibleText();
}

// laidOut_ covers the first call, when key_ still holds defaults that the fields might match. A
// new layout setting must be compared here, stored in key_ and passed on in UpdateLayout, or
// changing it leaves the old layout standing.
bool Label::KeyCurrent() const {
    return laidOut_ && key_.text == text && key_.font == font && key_.fontSize == fontSize &&
           key_.rect == GetTransform().rect && key_.align == align && key_.wrap == wrap &&
           key_.overflow == overflow && key_.richText == richText &&
           key_.lineSpacing == lineSpacing && key_.textScale == TEXT_SCALE;
}

bool Label::UpdateLayout() {
    // Checked in place every frame: building a key would copy the text each time.
    if (KeyCurrent()) return false;
    if (!font_ || fontName_ != font) {
        font_ = Font::Get(font);
        fontName_ = font;
    }
    TextLayoutSettings settings;
    settings.fontSize = fontSize;
    settings.rect = GetTransform().rect;
    settings.align = align;
    settings.wrap = wrap;
    settings.lineSpacing = lineSpacing;
    settings.overflow = overflow;
    settings.grow = TEXT_SCALE;
    layout_ = LayoutText(ParseRichText(text, richText), *font_, settings, Color::White());
    // Filled by position, so the order must be that of Key's members.
    key_ = {text,     font,     fontSize,    settings.rect, align,
            wrap,     overflow, richText,    lineSpacing,   TEXT_SCALE};
    laidOut_ = true;
    ++layoutCount_;
    return true;
}

void Label::ResetGlyphs() {
    glyphs_ = layout_.quads;
    ++glyphsVersion_;
}

void Label::Refresh() {
    if (UpdateLayout()) ResetGlyphs();
}

// Unlike Refresh, resets the glyphs even when the layout is current, which undoes an effect's
// moves.
void Label::ForceMeshUpdate() {
    UpdateLayout();
    ResetGlyphs();
}

Label::MeshKey Label::CurrentMeshKey(const Affine2& toScreen, float alpha) const {
    return {glyphsVersion_, toScreen,     alpha,        color,
            shadowColor,    outlineColor, shadowOffset, outlineWidth};
}

void Label::Draw(DrawList& list, const Affine2& toScreen, float alpha) {
    if (glyphs_.empty() || !font_) return;
    const MeshKey key = CurrentMeshKey(toScreen, alpha);
    if (meshKey_ != key) {
        BuildRuns(toScreen, alpha);
        meshKey_ = key;
        ++meshCount_;
    }
    // Asked every frame, not kept: the page's texture is uploaded again when other labels added
    // glyphs to it since.
    const auto& pages = font_->Atlas().Pages();
    for (const VertexRun& run : runs_)
        list.AddQuads(GlyphTexture(pages.at(size_t(run.page))), run.corners, run.bounds);
}

void Label::BuildRuns(const Affine2& toScreen, float alpha) {
    runs_.clear();
    if (shadowColor.a > 0) AddGlyphs(toScreen, shadowOffset, &shadowColor, alpha);
    if (outlineColor.a > 0 && outlineWidth > 0) {
        // About 1/√2, so diagonal copies lie as far out as the straight ones: at width 4 they move
        // 2.83 along each axis.
        constexpr float kDiagonal = 0.7071f;
        const Vec2 directions[8] = {{1, 0},
                                    {-1, 0},
                                    {0, 1},
                                    {0, -1},
                                    {kDiagonal, kDiagonal},
                                    {-kDiagonal, kDiagonal},
                                    {kDiagonal, -kDiagonal},
                                    {-kDiagonal, -kDiagonal}};
        for (const Vec2& d : directions)
            AddGlyphs(toScreen, d * outlineWidth, &outlineColor, alpha);
    }
    AddGlyphs(toScreen, {0, 0}, nullptr, alpha);
}

void Label::AddGlyphs(const Affine2& toScreen, Vec2 offset, const Color* solid, float alpha) {
    for (const GlyphQuad& q : glyphs_) {
        // A tag's colour replaces the label's, but the label's alpha still fades it; untagged
        // glyphs carry that alpha already and must not get it twice. With color.a and alpha both
        // 0.5, opaque plain text ends at 0.25 and a shadow of alpha 0.4 at 0.1.
        Color c = solid ? *solid : (q.tagColor ? q.color : color);
        c.a *= alpha * (solid || !q.tagColor ? 1.0f : color.a);
        if (solid) c.a *= color.a;
        if (c.a <= 0) continue;
        const Rgba8 rgba = ToRgba8(c);
        const Vertex corners[4] = {
            {toScreen.Apply(q.bl + offset), rgba, {q.uvMin.x, q.uvMax.y}},
            {toScreen.Apply(q.tl + offset), rgba, {q.uvMin.x, q.uvMin.y}},
            {toScreen.Apply(q.tr + offset), rgba, {q.uvMax.x, q.uvMin.y}},
            {toScreen.Apply(q.br + offset), rgba, {q.uvMax.x, q.uvMax.y}},
        };
        const Rect box = VertexBounds(corners);
        // Only the last run is compared, so pages 0, 1, 0 make three runs and the drawing order
        // holds. A new run starts with this quad's box, since an empty one at the origin would
        // stretch the bounds to there.
        if (runs_.empty() || runs_.back().page != q.page) runs_.push_back({q.page, {}, box});
        VertexRun& run = runs_.back();
        run.bounds = Enclosing(run.bounds, box);
        run.corners.insert(run.corners.end(), std::begin(corners), std::end(corners));
    }
}

}  // namespace wg::ui
