#include "game/round/FoundWordsStrip.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "game/presentation/Palette.h"
#include "game/round/RoundTexts.h"
#include "game/round/ScoreController.h"

namespace {

// Two spaces keep the entries apart without a separator glyph the font may lack.
constexpr const char* kGap = "   ";

}  // namespace

std::string FoundWordsStrip::Text(const std::vector<std::string>& words,
                                  const std::vector<int32_t>& points, std::size_t hidden) {
    const std::size_t count = std::min(words.size(), points.size());
    const std::string gold = palette::ColorTag(palette::kHighlightGold);
    std::string text;
    for (std::size_t i = count; i > hidden; --i) {
        if (!text.empty()) text += kGap;
        // Non-breaking spaces hold a word and its points on one line.
        text += RoundTexts::kUppercase + words[i - 1] + "</uppercase>\u00a0" + gold + "+" +
                std::to_string(points[i - 1]) + "</color>";
    }
    if (hidden > 0) {
        if (!text.empty()) text += kGap;
        text += "<color=#ffffffa0>+" + std::to_string(hidden) + "\u00a0more</color>";
    }
    return text;
}

void FoundWordsStrip::OnFrame() {
    if (!label || !score) return;
    const auto& words = score->FoundWords();
    const auto& points = score->ScoresSubmitted();
    const std::size_t count = std::min(words.size(), points.size());
    // A new round empties both lists, so any change of count means new text.
    if (count != shown) Rebuild(words, points);
}

void FoundWordsStrip::Rebuild(const std::vector<std::string>& words,
                              const std::vector<int32_t>& points) {
    const std::size_t count = std::min(words.size(), points.size());
    shown = count;
    const float room = label->GetTransform().rect.height;
    // Drop the oldest words until the text fits; each try is one layout of a short text.
    for (std::size_t hidden = 0; hidden <= count; ++hidden) {
        label->SetText(Text(words, points, hidden));
        label->ForceMeshUpdate();
        if (label->TextBounds().height <= room + 0.5f) return;
    }
}
