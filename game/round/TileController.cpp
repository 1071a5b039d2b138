/*
 * Runs the board of a round: it deals a start word into two rows of pooled tiles, moves letters
 * between them on taps, and judges the spelled word on submit. A filled end slot remembers its
 * start tile by pairing index, while placementOrder records which slots were filled, oldest first.
 * Accepted words go into submittedWords and on to the score. A new round must return the old tiles
 * to the pool before dealing, as the deal drops its references to them.
 */
#include "game/round/TileController.h"

#include <algorithm>

#include "engine/core/Current.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "game/core/StaticData.h"
#include "game/presentation/SoundController.h"
#include "game/round/RoundMissedWords.h"
#include "game/round/ScoreController.h"
#include "game/round/Submission.h"
#include "game/round/WordChecker.h"

namespace {

// An unset reaction is skipped, since calling an empty std::function throws.
void Call(const std::function<void()>& reaction) {
    if (reaction) reaction();
}

}  // namespace

void TileController::OnCreate() {
    wg::Current<TileController>::Install(*this);
    audioSrc = GetGameObject().GetComponent<wg::AudioSource>();
}

void TileController::OnDestroy() {
    wg::Current<TileController>::Uninstall(*this);
}

void TileController::OnStart() {
    if (!wg::Templates::Has(kTilePrefab)) wg::Log::Error("No tile template \"Prefabs/Tile\"");
    emptyTiles.clear();
    if (wg::GameObject* empties = emptiesContainer.Get()) {
        for (const auto& child : empties->Children()) {
            if (child->Name() != "Texture") emptyTiles.emplace_back(child.get());
        }
    }
    // The slots must be collected first: their number is the longest word the deal may draw, which
    // keeps emptyTiles[i] in range for drawn words in SetupBoard.
    deal.emplace(StaticData::START_WORDS(), StaticData::START_WORDS_COMBOS(),
                 StaticData::BLOCKED_WORDS(), emptyTiles.size());
    DealRound();
}

// The score gets the start word before the pause is lifted, and a failed deal leaves the game
// paused.
bool TileController::DealRound() {
    // The round's end lists the words missed; their index is made while the round is played.
    RoundMissedWords::Prepare();
    const bool dealt = SetupBoard();
    if (score) score->SetStartWord(selectedWord);
    StaticData::IS_PAUSED = !dealt;
    return dealt;
}

bool TileController::SetupBoard() {
    // A fixed deal takes precedence over drawing. Its -1 only marks that there is a word; it never
    // serves as an index, because both lookups below test fixedDeal first.
    const std::optional<int32_t> r = fixedDeal ? std::optional<int32_t>(-1)
                                     : deal    ? deal->Draw(dictIndexChosen)
                                               : std::nullopt;
    submittedWords.clear();
    placementOrder.clear();
    startTiles.clear();
    endTiles.clear();
    // All slot backgrounds are hidden here, and the loop below shows one per letter: with ten
    // slots, a word of eight letters leaves the last two hidden.
    for (const auto& empty : emptyTiles) {
        if (empty) empty->SetActive(false);
    }
    ShowNoWordsNotice(!r);
    if (!r) {
        selectedWord.clear();
        matchesPossible = 0;
        return false;
    }
    selectedWord = fixedDeal ? fixedDeal->word : StaticData::START_WORDS()[static_cast<size_t>(*r)];
    matchesPossible = fixedDeal ? fixedDeal->wordsInside
                                : StaticData::START_WORDS_COMBOS()[static_cast<size_t>(*r)];
    wg::Log::Info("Round dealt: " + selectedWord + " (" + std::to_string(matchesPossible) +
                  " words to find)");
    for (size_t i = 0; i < selectedWord.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        wg::GameObject* start = wg::ObjectPool::Spawn(kTilePrefab, startContainer.Get());
        wg::GameObject* end = wg::ObjectPool::Spawn(kTilePrefab, endContainer.Get());
        Tile* startTile = start ? start->GetComponent<Tile>() : nullptr;
        Tile* endTile = end ? end->GetComponent<Tile>() : nullptr;
        if (!startTile || !endTile) {
            wg::Log::Error("The tile template has no Tile component");
            return false;
        }
        startTile->Init(index, selectedWord);
        startTile->onTap = TapHandler();
        startTiles.emplace_back(startTile);
        endTile->Init(index);
        endTile->onTap = TapHandler();
        endTiles.emplace_back(endTile);
        if (emptyTiles[i]) emptyTiles[i]->SetActive(true);
    }
    // OnFrame counts this down 2, 1, 0, so the places are logged once, on the second frame after
    // the deal.
    framesToTilePlaces = 2;
    return true;
}

void TileController::OnFrame() {
    if (framesToTilePlaces > 0 && --framesToTilePlaces == 0) LogTilePlaces();
}

// Writes each start tile's letter with its centre in screen coordinates, cut to whole numbers, as
// in "a@120,300". Without a canvas nothing is logged.
void TileController::LogTilePlaces() {
    std::string line;
    for (const wg::Ref<Tile>& tile : startTiles) {
        if (!tile) continue;
        const wg::GameObject& object = tile->GetGameObject();
        wg::ui::Canvas* canvas = wg::ui::Canvas::Of(object);
        if (!canvas) return;
        const wg::Rect& r = object.GetTransform().rect;
        const wg::Vec2 centre =
            canvas->ElementToScreen(object).Apply({r.x + r.width / 2, r.y + r.height / 2});
        if (line.empty()) {
            line = "Round tiles on " + std::to_string(canvas->Output().x) + "x" +
                   std::to_string(canvas->Output().y) + ":";
        }
        line += " " + std::string(1, static_cast<char>(tile->Letter())) + "@" +
                std::to_string(static_cast<int>(centre.x)) + "," +
                std::to_string(static_cast<int>(centre.y));
    }
    if (!line.empty()) wg::Log::Debug(line);
}

// Notice and rows are switched in opposite directions, so a later successful deal also brings the
// rows back.
void TileController::ShowNoWordsNotice(bool show) {
    if (wg::GameObject* notice = noWordsNotice.Get()) notice->SetActive(show);
    for (const wg::Ref<wg::GameObject>& row : {startContainer, endContainer, emptiesContainer}) {
        if (row) row->SetActive(!show);
    }
}

// One handler serves both rows and asks the tile for its role. It holds a Ref rather than a bare
// this, so a tap that comes after the board is gone does nothing.
std::function<void(Tile&)> TileController::TapHandler() {
    return [board = wg::Ref<TileController>(this)](Tile& tile) {
        if (!board) return;
        if (tile.IsStartTile()) {
            board->OnStartTile(tile);
        } else {
            board->OnEndTile(tile);
        }
    };
}

int32_t TileController::GetFirstEmptyIndex() const {
    for (size_t i = 0; i < endTiles.size(); ++i) {
        if (endTiles[i] && endTiles[i]->IsBlank()) return static_cast<int32_t>(i);
    }
    return kNoEmptyIndex;
}

int32_t TileController::LastPlacedSlot() const {
    return placementOrder.empty() ? -1 : placementOrder.back();
}

// The letter goes to the leftmost blank slot, so gaps fill first. With slots 0, 1 and 2 filled and
// slot 1 taken back, placementOrder is 0, 2; the next letter lands in slot 1 and makes it 0, 2, 1,
// so LastPlacedSlot gives 1 and not 2.
void TileController::OnStartTile(Tile& startTile) {
    const int32_t i = GetFirstEmptyIndex();
    if (i == kNoEmptyIndex) {
        wg::Log::Error("No Empty Index!");
        return;
    }
    Tile& slot = *endTiles[static_cast<size_t>(i)];
    slot.ChangeLetterTo(startTile.Letter());
    slot.SetPairingIndex(startTile.Index());
    startTile.DisableStartTile();
    placementOrder.push_back(i);
}

void TileController::OnEndTile(Tile& endTile) {
    // A blank slot's pairing is kNoPairing, 100, which lies beyond any row of fewer tiles and so
    // fails the range test.
    const int32_t pairing = endTile.PairingIndex();
    // A blank slot is not interactable; a tap that still reaches one changes nothing.
    if (pairing < 0 || pairing >= static_cast<int32_t>(startTiles.size())) return;
    startTiles[static_cast<size_t>(pairing)]->EnableStartTile();
    endTile.ResetToBlank();
    // Erasing by value removes one entry at most, since a slot is added only when it was blank.
    std::erase(placementOrder, endTile.Index());
}

void TileController::OnSubmitWord() {
    std::string spelled;
    for (const auto& slot : endTiles) {
        // Every slot gives exactly one character, so a gap between letters stays in the spelled
        // text as a space.
        const char16_t c = slot ? slot->Letter() : Tile::kBlank;
        spelled += c < 0x80 ? static_cast<char>(c) : ' ';
    }
    const Submission s =
        JudgeSubmission(spelled, selectedWord, submittedWords,
                        [](std::string_view w) { return WordChecker::CheckWordValid(w); });
    SoundController* sound = wg::Current<SoundController>::Get();
    // Empty input and rejections return from inside the switch and leave the letters in place; a
    // repeated or accepted word breaks out and reaches ResetAllTiles.
    switch (s.verdict) {
        case SubmissionVerdict::Empty:
            if (sound) sound->PlaySmallButtonClick();
            return;
        case SubmissionVerdict::MatchesStartWord:
        case SubmissionVerdict::TooShort:
        case SubmissionVerdict::Invalid:
            Reject(s.message);
            return;
        case SubmissionVerdict::AlreadySubmitted:
            if (sound) sound->PlaySmallButtonClick();
            messages.Emit(s.message);
            break;
        case SubmissionVerdict::Accepted:
            if (sound) sound->OnAcceptedWord(audioSrc);
            Call(playerChibi.MakeHappy);
            Call(opponentChibi.ReactNegatively);
            submittedWords.push_back(s.word);
            if (score) score->OnAcceptedWord(s.word);
            break;
    }
    ResetAllTiles();
}

void TileController::Reject(const std::string& message) {
    if (SoundController* sound = wg::Current<SoundController>::Get()) {
        sound->PlayClip(Clip("WORD FAIL", 0.4f, 0, 0, audioSrc));
    }
    messages.Emit(message);
    Call(playerChibi.MakeDisappointed);
}

// Walks both rows with one index, which works because SetupBoard adds to them in pairs. Every
// start tile is reset, used or not, and the result counts the letters taken back: three for a word
// of three letters.
int32_t TileController::ResetAllTiles() {
    int32_t returned = 0;
    for (size_t i = 0; i < endTiles.size(); ++i) {
        if (!endTiles[i]->IsBlank()) ++returned;
        endTiles[i]->ResetToBlank();
        startTiles[i]->ResetTile();
    }
    placementOrder.clear();
    return returned;
}

void TileController::ReturnTilesToPool() {
    for (auto* row : {&startTiles, &endTiles}) {
        for (const wg::Ref<Tile>& tile : *row) {
            if (!tile) continue;
            // The reset comes before the return, so that no disabled or transparent look goes into
            // the pool and shows up on a later start tile.
            tile->ResetTile();
            wg::ObjectPool::Return(tile->GetGameObject());
        }
        row->clear();
    }
}

void TileController::OnResetBoard() {
    ReturnTilesToPool();
    Call(opponentChibi.SetRandomSkinOutfit);
    DealRound();
}

// The pause is set before the score finishes the round. Tiles and submitted words stay until the
// next deal, so they can still be read after the end.
void TileController::RoundEnd(bool /*allMatchesMade*/) {
    StaticData::IS_PAUSED = true;
    if (score) score->FinishRound();
}
