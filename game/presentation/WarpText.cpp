/*
 * Samples a curve under each character and rotates and shifts that character's four corners to
 * follow it. Enabling the component starts a repeating sequence that has the label rebuild its
 * glyphs, reads the text bounds and passes both to WarpGlyphs, which edits the glyphs in place.
 * The rebuild must come before each warp, because the corners are moved relative to where they
 * stand.
 */
#include "game/presentation/WarpText.h"

#include <cmath>

#include "engine/core/GameObject.h"

AnimationCurve WarpText::DefaultCurve() {
    return AnimationCurve({{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}});
}

AnimationCurve WarpText::CopyAnimationCurve(const AnimationCurve& curve) {
    return AnimationCurve(curve.Keys());
}

void WarpText::OnCreate() {
    if (!m_TextComponent) m_TextComponent = GetGameObject().GetComponent<wg::ui::Label>();
}

void WarpText::OnEnable() {
    StartSequence(StartWarpText());
}

void WarpText::WarpGlyphs(std::vector<wg::GlyphQuad>& glyphs, float minX, float maxX) const {
    const float width = maxX - minX;
    // Zero width would divide by zero below; written this way round, the test also rejects NaN.
    if (!(width > 0)) return;
    for (wg::GlyphQuad& q : glyphs) {
        const wg::Vec2 mid{(q.bl.x + q.tr.x) / 2, q.baseline};
        // Maps the character's middle to the curve's 0 to 1 range: with bounds -100 to 100, a
        // middle at -50 gives 0.25, which the default curve lifts by 2 times CurveScale.
        const float x0 = (mid.x - minX) / width;
        const float x1 = x0 + 0.0001f;
        const float y0 = VertexCurve.Evaluate(x0) * CurveScale;
        const float y1 = VertexCurve.Evaluate(x1) * CurveScale;
        // The slope comes from a second sample a ten-thousandth of the width further on, so the
        // tilt follows the scaled curve.
        const wg::Vec2 tangent{minX + x1 * width - mid.x, y1 - y0};
        const float length = tangent.Length();
        const float a = std::acos(wg::Clamp(tangent.x / length, -1, 1)) * 57.29578f;
        // The z of (1, 0, 0) x tangent is the tangent's y.
        const float r = tangent.y > 0 ? a : 360 - a;
        const float radians = r * wg::kDegToRad;
        const float c = std::cos(radians), s = std::sin(radians);
        // Rotate about the character's middle on the baseline, then lift.
        auto apply = [&](wg::Vec2& v) {
            const wg::Vec2 d = v - mid;
            v = wg::Vec2{d.x * c - d.y * s, d.x * s + d.y * c + y0} + mid;
        };
        apply(q.bl);
        apply(q.tl);
        apply(q.tr);
        apply(q.br);
    }
}

wg::Sequence WarpText::StartWarpText() {
    // Clamping holds the end values for samples past the last key, such as x1 for a character
    // centred on the right edge.
    VertexCurve.preWrapMode = AnimationCurve::WrapMode::Clamp;
    VertexCurve.postWrapMode = AnimationCurve::WrapMode::Clamp;
    if (auto* label = m_TextComponent.Get()) label->ForceMeshUpdate();
    co_await wg::NextFrame();
    while (true) {
        wg::ui::Label* label = m_TextComponent.Get();
        if (!label) co_return;
        // An empty label has nothing to bend: look again next frame rather than spin.
        label->ForceMeshUpdate();
        if (label->CharacterCount() == 0) {
            co_await wg::NextFrame();
            continue;
        }
        const wg::Rect bounds = label->TextBounds();
        WarpGlyphs(label->Glyphs(), bounds.x, bounds.x + bounds.width);
        co_await wg::WaitSeconds(0.025f);
    }
}
