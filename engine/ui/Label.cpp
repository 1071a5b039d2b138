/*
 * Lays text out only when something that shapes it has changed, and keeps the resulting quads in
 * glyphs_ for drawing. Refresh or ForceMeshUpdate has to run before Draw, which shows nothing
 * while there are no glyphs or font. Each draw then paints the same quads back to front: shadow,
 * outline copies, and the text itself.
 */
#include "engine/ui/Label.h"

#include "engine/core/GameObject.h"
#include "engine/text/Font.h"
#include "engine/ui/GlyphTextures.h"

namespace wg::ui {

std::string Label::VisibleText() const {
    return ParseRichText(text, richText).VisibleText();
}

// Must hold every field UpdateLayout reads, or an edit to a missing one would not show. Colours
// stay out because DrawGlyphs reads them afresh.
Label::Key Label::CurrentKey() const {
    return {text, font,     fontSize, GetTransform().rect, align,
            wrap, overflow, richText, lineSpacing};
}

bool Label::UpdateLayout() {
    Key key = CurrentKey();
    if (laidOut_ && key == key_) return false;
    if (!font_ || fontName_ != font) {
        font_ = Font::Get(font);
        fontName_ = font;
    }
    TextLayoutSettings settings;
    settings.fontSize = fontSize;
    settings.rect = key.rect;
    settings.align = align;
    settings.wrap = wrap;
    settings.lineSpacing = lineSpacing;
    settings.overflow = overflow;
    layout_ = LayoutText(ParseRichText(text, richText), *font_, settings, Color::White());
    key_ = std::move(key);
    laidOut_ = true;
    ++layoutCount_;
    return true;
}

// Unchanged text leaves glyphs_ as it is, while ForceMeshUpdate copies the laid-out quads back
// every time.
void Label::Refresh() {
    if (UpdateLayout()) glyphs_ = layout_.quads;
}

void Label::ForceMeshUpdate() {
    UpdateLayout();
    glyphs_ = layout_.quads;
}

void Label::Draw(DrawList& list, const Affine2& toScreen, float alpha) {
    if (glyphs_.empty() || !font_) return;
    if (shadowColor.a > 0) DrawGlyphs(list, toScreen, shadowOffset, &shadowColor, alpha);
    if (outlineColor.a > 0 && outlineWidth > 0) {
        // About one over the square root of two, so diagonal copies lie as far out as straight
        // ones: a width of 4 moves them 2.83 on each axis.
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
            DrawGlyphs(list, toScreen, d * outlineWidth, &outlineColor, alpha);
    }
    DrawGlyphs(list, toScreen, {0, 0}, nullptr, alpha);
}

void Label::DrawGlyphs(DrawList& list, const Affine2& toScreen, Vec2 offset, const Color* solid,
                       float alpha) {
    GlyphAtlas& atlas = font_->Atlas();
    for (const GlyphQuad& q : glyphs_) {
        Color c = solid ? *solid : (q.tagColor ? q.color : color);
        // The label's own alpha must count once. An untagged glyph already has it in `color`;
        // tagged glyphs gain it here and solid passes on the next line. With color.a and alpha
        // both 0.5, an opaque tag colour ends at 0.25, like untagged text.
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
        // Asking for the texture per quad picks up glyphs added to the page since its last upload.
        list.AddQuad(GlyphTexture(atlas.Pages().at(size_t(q.page))), corners);
    }
}

}  // namespace wg::ui
