// The end panel's second list, under the found words: what the start word held that the player
// did not find, the words a player would know first and the rarer rest folded under one line
// that opens on a tap. Every word in either list opens its definition on a tap.
#include "engine/core/ObjectPool.h"
#include "engine/ui/Label.h"
#include "game/menus/MenuController.h"
#include "game/presentation/Palette.h"
#include "game/presentation/TouchScroll.h"
#include "game/round/DefinitionText.h"
#include "game/round/HUDController.h"
#include "game/round/RoundTexts.h"
#include "game/round/WinWord.h"

namespace {

// A start word rich in sub-words can hold hundreds; past this many entries the list says how
// many it leaves out rather than growing without end.
constexpr std::size_t kMostMissedShown = 60;

constexpr float kHeadingPillAlpha = 0;
constexpr float kMissedPillAlpha = 22.0f / 255;
constexpr float kFoldPillAlpha = 70.0f / 255;

std::string Plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::function<void()> HUDController::DefineOnTap(std::string word) {
    return [word = std::move(word)] {
        if (MenuController* menus = wg::Current<MenuController>::Get()) {
            menus->OnPopupDefault(RoundTexts::kUppercase + word, DefinitionText::Lookup(word));
        }
    };
}

WinWord* HUDController::SpawnListLine(const std::string& left, const std::string& right,
                                      float pillAlpha) {
    if (!endPanel) return nullptr;
    wg::GameObject* entry = wg::ObjectPool::Spawn(kMissedWordPrefab, endPanel.Get());
    if (!entry) return nullptr;
    missedWordSpawns.emplace_back(entry);
    WinWord* line = entry->GetComponent<WinWord>();
    if (line) line->Show(left, right, pillAlpha);
    return line;
}

std::size_t HUDController::SpawnMissedWords(const std::vector<std::string>& words,
                                            std::size_t& room) {
    std::size_t shown = 0;
    for (; shown < words.size() && room > 0; ++shown, --room) {
        const std::string& word = words[shown];
        if (WinWord* line = SpawnListLine(RoundTexts::kUppercase + word, "", kMissedPillAlpha)) {
            line->onTap = DefineOnTap(word);
        }
    }
    return words.size() - shown;
}

void HUDController::SayHowManyLeftOut(std::size_t leftOut) {
    if (leftOut == 0) return;
    SpawnListLine("<color=#ffffffa0>and " + std::to_string(leftOut) + " more</color>", "",
                  kHeadingPillAlpha);
}

void HUDController::FillMissedWords(const MissedWords& missed) {
    const std::string gold = palette::ColorTag(palette::kHighlightGold);
    if (missed.Count() == 0) {
        SpawnListLine(gold + "You found every word!</color>", "", kHeadingPillAlpha);
        return;
    }
    SpawnListLine(gold + "You missed " + std::to_string(missed.Count()) + "</color>", "",
                  kHeadingPillAlpha);
    std::size_t room = kMostMissedShown;
    const std::size_t commonLeftOut = SpawnMissedWords(missed.common, room);
    if (commonLeftOut > 0 || missed.rarer.empty()) {
        SayHowManyLeftOut(commonLeftOut + missed.rarer.size());
        return;
    }
    const std::string count = Plural(missed.rarer.size(), "rarer word", "rarer words");
    WinWord* fold = SpawnListLine("and " + count, "<size=80%>show</size>", kFoldPillAlpha);
    if (!fold) return;
    wg::Ref<HUDController> self = this;
    wg::Ref<WinWord> foldLine = fold;
    fold->onTap = [self, foldLine, count, rarer = missed.rarer, room]() mutable {
        if (!self || !foldLine) return;
        foldLine->Show(count, "", kHeadingPillAlpha);
        self->SayHowManyLeftOut(self->SpawnMissedWords(rarer, room));
        // The list grew: measure it again where it stands.
        if (self->endPanel) {
            if (auto* touch = self->endPanel->GetComponent<TouchScroll>())
                touch->firstUpdate = true;
        }
    };
}
