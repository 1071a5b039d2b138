#pragma once
// Text in a rectangle, with rich-text markup (see engine/text/RichText.h). Change the fields
// freely: the layout is redone only when the text, the font, its size, the rectangle or a layout
// setting changed since the last one; colour changes cost nothing.
//
// Effects that move letters (WarpText) work on Glyphs(), the quads that are drawn: one per
// visible character, corners in the label's own space. ForceMeshUpdate() puts every glyph back
// where the layout put it (so effects never accumulate). A relayout does the same.
//
// The screen vertices are kept between frames and made again only when the glyphs, the
// transform to the screen, the alpha or a colour, shadow or outline setting changed: a label
// that stands still costs a copy of its vertices into the draw list. Taking Glyphs() for
// writing counts as a change.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

#include "engine/text/Font.h"

namespace wg::ui {

class Label final : public Graphic {
public:
    std::string text;
    std::string font;  // face name or file path; "" is the default face
    float fontSize = 48;
    TextAlign align = TextAlign::Center;
    bool wrap = false;
    TextOverflow overflow = TextOverflow::Overflow;
    bool richText = true;
    float lineSpacing = 1;
    // A copy of the text drawn first, offset by shadowOffset (canvas units); clear for none.
    Color shadowColor = Color::Clear();
    Vec2 shadowOffset{0, -6};
    // A rim around every letter, outlineWidth canvas units thick (copies of the text drawn in
    // eight directions behind it); clear for none.
    Color outlineColor = Color::Clear();
    float outlineWidth = 4;

    // The player's text size, for every label: each grows by up to this factor as far as its
    // rectangle holds it (TextLayoutSettings::grow), and lays out again when it changes.
    static inline float TEXT_SCALE = 1;

    void SetText(std::string value) { text = std::move(value); }
    // The text as shown: markup applied (upper case), tags removed.
    std::string VisibleText() const;

    // Lays out again if anything changed, then resets every glyph to its laid-out place.
    void ForceMeshUpdate();
    std::vector<GlyphQuad>& Glyphs() {
        ++glyphsVersion_;
        return glyphs_;
    }
    const std::vector<GlyphQuad>& Glyphs() const { return glyphs_; }
    const TextLayoutResult& LayoutResult() const { return layout_; }
    Rect TextBounds() const { return layout_.bounds; }
    // Characters laid out, spaces included.
    int CharacterCount() const { return layout_.characterCount; }
    // How many layouts this label has done (to check that unchanged labels cost nothing).
    int LayoutCount() const { return layoutCount_; }
    // How many times it made its screen vertices (to check that a still label makes none).
    int MeshCount() const { return meshCount_; }

    void Refresh() override;
    void Draw(DrawList& list, const Affine2& toScreen, float alpha) override;

private:
    struct Key {
        std::string text, font;
        float fontSize = 0;
        Rect rect;
        TextAlign align{};
        bool wrap = false;
        TextOverflow overflow{};
        bool richText = true;
        float lineSpacing = 0;
        float textScale = 1;
        bool operator==(const Key&) const = default;
    };
    bool KeyCurrent() const;
    // Lays out when the inputs changed; true when it did.
    bool UpdateLayout();
    void ResetGlyphs();

    // What the kept vertices were made from.
    struct MeshKey {
        uint64_t glyphsVersion = 0;
        Affine2 toScreen;
        float alpha = 0;
        Color color, shadowColor, outlineColor;
        Vec2 shadowOffset;
        float outlineWidth = 0;
        bool operator==(const MeshKey&) const = default;
    };
    // Consecutive quads on one atlas page, four screen corners each, in drawing order.
    struct VertexRun {
        int page = 0;
        std::vector<Vertex> corners;
        Rect bounds;
    };
    MeshKey CurrentMeshKey(const Affine2& toScreen, float alpha) const;
    void BuildRuns(const Affine2& toScreen, float alpha);
    void AddGlyphs(const Affine2& toScreen, Vec2 offset, const Color* solid, float alpha);

    std::shared_ptr<Font> font_;
    std::string fontName_;
    bool laidOut_ = false;
    Key key_;
    TextLayoutResult layout_;
    std::vector<GlyphQuad> glyphs_;
    uint64_t glyphsVersion_ = 0;
    int layoutCount_ = 0;
    int meshCount_ = 0;
    std::optional<MeshKey> meshKey_;
    std::vector<VertexRun> runs_;
};

}  // namespace wg::ui
