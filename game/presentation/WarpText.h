#pragma once
// Bends the letters of the label on its object along a wave. While enabled it regenerates the
// label's glyphs from its text every 0.025 s of game time and lifts and tilts each visible
// character by VertexCurve (x from 0 at the text's left edge to 1 at its right) times
// CurveScale, so the warp never accumulates and a change of text or curve shows within a pass.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/presentation/AnimationCurve.h"

class WarpText : public wg::Component {
public:
    AnimationCurve VertexCurve = DefaultCurve();
    float CurveScale = 1;
    float AngleMultiplier = 1;  // carried as settings; the warp does not use them
    float SpeedMultiplier = 1;
    wg::Ref<wg::ui::Label> m_TextComponent;

    // Keys at (0, 0), (0.25, 2), (0.5, 0), (0.75, 2), (1, 0), all tangents zero.
    static AnimationCurve DefaultCurve();
    static AnimationCurve CopyAnimationCurve(const AnimationCurve& curve);

    // One pass of the warp over glyphs laid out with text bounds [minX, maxX] (no waiting).
    void WarpGlyphs(std::vector<wg::GlyphQuad>& glyphs, float minX, float maxX) const;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    wg::Sequence StartWarpText();
};
