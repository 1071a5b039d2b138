#include "game/round/WinWord.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/round/RoundTexts.h"

namespace {

// The pill behind a found word: a light wash over the list's well.
constexpr float kFoundPillAlpha = 46.0f / 255;

}  // namespace

void WinWord::Initialize(const std::string& txt, int32_t points) {
    Show(RoundTexts::kUppercase + txt, RoundTexts::PointsText(points), kFoundPillAlpha);
}

void WinWord::Show(const std::string& left, const std::string& right, float pillAlpha) {
    // Entries come from a pool: a reused one must not keep the last round's tap.
    onTap = nullptr;
    if (word) word->SetText(left);
    if (score) score->SetText(right);
    if (pill) pill->color.a = pillAlpha;
}

void WinWord::OnTap() {
    onTap();
}
