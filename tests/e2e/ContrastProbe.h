#pragma once
// Measures, from the pixels the software renderer draws, how well each text on the screen stands
// out from what is behind it: the screen is drawn with the label and without it, and every pixel
// the label changed gives the contrast ratio (as the web's accessibility guidelines define it,
// from relative luminance) between the two drawings. A letter's fill, its rim and its
// anti-aliased edge all change pixels; the figure kept is the one that four in five of them
// stay under (the 80th percentile), which is the fill's or the rim's contrast for a text of any
// size and ignores a faint shadow or fringe. A rimmed text on any background therefore reads as
// its rim against the background, as a player sees it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Image.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"

namespace contrast {

inline double Channel(uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double Luminance(wg::Rgba8 c) {
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}

inline double Ratio(wg::Rgba8 a, wg::Rgba8 b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Large text in the guidelines' sense: 14 pt bold and over. At the layout's 1080 x 1920 a
// point of a phone's text is three pixels, and every face of the game is bold.
constexpr float kLargeFontSize = 56;

struct Reading {
    std::string screen;
    std::string path;
    std::string text;
    float fontSize = 0;
    double ratio = 0;
    int pixels = 0;  // how many pixels the text changed
    double Needed() const { return fontSize >= kLargeFontSize ? 3.0 : 4.5; }
};

// The 80th percentile of the per-pixel ratios where `with` and `without` differ; 0 when fewer
// than `minimum` pixels differ (nothing of the text is visible).
inline double TextRatio(const wg::Image& with, const wg::Image& without, int* pixels,
                        int minimum = 12) {
    std::vector<double> ratios;
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            const wg::Rgba8 a = with.At(x, y), b = without.At(x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            ratios.push_back(Ratio(a, b));
        }
    }
    *pixels = static_cast<int>(ratios.size());
    if (*pixels < minimum) return 0;
    const auto at = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() * 8 / 10);
    std::nth_element(ratios.begin(), at, ratios.end());
    return *at;
}

// Every label that shows text on the screen now, in both the active and the surviving scene.
inline std::vector<wg::ui::Label*> VisibleLabels(wg::harness::HeadlessApp& app) {
    std::vector<wg::ui::Label*> labels;
    for (wg::Scene* scene : {&app.Scenes().PersistentScene(), &app.Scenes().ActiveScene()}) {
        for (const auto& root : scene->Roots()) {
            if (!root->ActiveInHierarchy()) continue;
            for (wg::ui::Label* label : root->GetComponentsInChildren<wg::ui::Label>()) {
                if (!label->IsActiveAndEnabled()) continue;
                const std::string shown = label->VisibleText();
                if (shown.find_first_not_of(" \n") == std::string::npos) continue;
                labels.push_back(label);
            }
        }
    }
    return labels;
}

// One reading per visible text of the screen as it stands.
inline std::vector<Reading> Measure(wg::harness::HeadlessApp& app, wg::harness::UiDriver& ui,
                                    const std::string& screen) {
    std::vector<Reading> readings;
    const wg::Image with = ui.Render();
    for (wg::ui::Label* label : VisibleLabels(app)) {
        // A canvas gathers what it draws as it lays out: lay the label's own canvas out again
        // without it, and once more with it.
        wg::ui::Canvas* canvas = wg::ui::Canvas::Of(label->GetGameObject());
        if (!canvas) continue;
        label->SetEnabled(false);
        canvas->Layout(app.GetEngine().GetScreenSize());
        const wg::Image without = ui.Render();
        label->SetEnabled(true);
        canvas->Layout(app.GetEngine().GetScreenSize());
        Reading r{screen, label->GetGameObject().Path(), label->VisibleText(), label->fontSize};
        r.ratio = TextRatio(with, without, &r.pixels);
        if (r.pixels < 12) continue;  // off screen or covered
        std::replace(r.text.begin(), r.text.end(), '\n', ' ');
        if (r.text.size() > 24) r.text = r.text.substr(0, 22) + "..";
        readings.push_back(std::move(r));
    }
    return readings;
}

}  // namespace contrast
