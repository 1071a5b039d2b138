#include "game/round/WinWord.h"

#include "engine/ui/Label.h"
#include "game/round/RoundTexts.h"

void WinWord::Initialize(const std::string& txt, int32_t points) {
    if (word) word->SetText(RoundTexts::kUppercase + txt);
    if (score) score->SetText(RoundTexts::PointsText(points));
}
