/*
 * Sizes one bar per score relative to the highest score shown, and switches off bars beyond the
 * number of scores.
 */
#include "game/progression/ScoreChart.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

void ScoreChart::SetScores(const std::vector<int32_t>& scores) {
    // The newest scores when there are more than bars.
    std::size_t shown = std::min(scores.size(), bars.size());
    auto first = scores.end() - static_cast<std::ptrdiff_t>(shown);
    int32_t top = shown ? *std::max_element(first, scores.end()) : 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (!bars[i]) continue;
        wg::GameObject& bar = bars[i]->GetGameObject();
        bar.SetActive(i < shown);
        if (i >= shown) continue;
        // With a fullHeight of 100, scores 10 and 40 give bars of 25 and 100. If all are 0, the
        // check on top avoids dividing by zero and leaves lowestHeight.
        float share = top > 0 ? float(first[static_cast<std::ptrdiff_t>(i)]) / float(top) : 0.0f;
        wg::Transform& t = bar.GetTransform();
        t.sizeDelta.y = std::max(lowestHeight, share * fullHeight);
    }
    if (emptyNote) emptyNote->GetGameObject().SetActive(shown == 0);
    if (highest) highest->SetText(shown ? "best of these " + std::to_string(top) : "");
}
