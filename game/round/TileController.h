#pragma once
// The board of the game scene: deals a start word, lays its letters out as a row of start
// tiles above an equally long row of end slots, moves letters between the rows on taps, and
// judges the spelled word when it is submitted.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/round/Hint.h"
#include "game/round/Signal.h"
#include "game/round/StartWordDeal.h"
#include "game/round/Tile.h"

class ScoreController;

// What the board asks of one character beside it. The characters are wired in by whoever
// builds the scene; a reaction left empty is skipped.
struct BoardCharacter {
    std::function<void()> MakeHappy;
    std::function<void()> ReactNegatively;
    std::function<void()> MakeDisappointed;
    std::function<void()> SetRandomSkinOutfit;
};

// A start word dealt in place of a drawn one, with the number of words it holds.
struct FixedDeal {
    std::string word;
    int32_t wordsInside = 0;
};

class TileController : public wg::Component {
public:
    static constexpr int32_t kNoEmptyIndex = 100;
    static constexpr const char* kTilePrefab = "Prefabs/Tile";

    // Scene references, set by the scene builder.
    wg::Ref<wg::GameObject> startContainer;
    wg::Ref<wg::GameObject> endContainer;
    // The placeholders of the end slots, one per possible letter, and a child "Texture".
    wg::Ref<wg::GameObject> emptiesContainer;
    // Shown instead of the board when the word data hold no dealable start word.
    wg::Ref<wg::GameObject> noWordsNotice;
    // The round's scorer, which the board hands every accepted word and the round's end to
    // (see Round.h).
    wg::Ref<ScoreController> score;
    // What the board tells the player in a floating line: a rejection's message, or a prompt.
    Signal<const std::string&> messages;
    BoardCharacter playerChibi;
    BoardCharacter opponentChibi;
    // Set by the scene builder when every round of the scene is dealt one word (Today's
    // Puzzle); otherwise rounds draw from the start words.
    std::optional<FixedDeal> fixedDeal;

    void OnStartTile(Tile& startTile);
    void OnEndTile(Tile& endTile);
    int32_t GetFirstEmptyIndex() const;
    // Deals a new start word and builds both rows; false when nothing can be dealt.
    bool SetupBoard();
    // Deals through SetupBoard and stands the clock (StaticData::IS_PAUSED) exactly when no
    // word could be dealt, so no round runs over an empty table. Both the scene's first round
    // and every new game deal through here.
    bool DealRound();
    void OnSubmitWord();
    int32_t ResetAllTiles();
    void OnResetBoard();
    // Rearranges the letters of the start tiles not yet placed (TileShuffle.cpp); false when
    // there was nothing to rearrange.
    bool ShuffleStartTiles();
    // The next hint for the row as it stands (TileHints.cpp, rule in Hint.h); none when no word
    // is dealt or every word of the start word is found.
    std::optional<HintStep> NextHintStep() const;
    // Carries a hint out as taps would: the row cleared first when the step says so, then the
    // leftmost free start tile with its letter moved into the row, which pops. False when the
    // step no longer fits the board (nothing is changed then).
    bool ApplyHint(const HintStep& step);
    // Ends the round through the scorer; the argument has no effect.
    void RoundEnd(bool allMatchesMade);
    // Floats `message` over the board, without a rejection's sound or the character's look.
    void Prompt(const std::string& message) { messages.Emit(message); }

    const std::vector<std::string>& SubmittedWords() const { return submittedWords; }
    const std::string& SelectedWord() const { return selectedWord; }
    int32_t SelectedWordCombos() const { return matchesPossible; }
    int32_t DictIndexChosen() const { return dictIndexChosen; }
    wg::Ref<wg::AudioSource> AudioSrc() const { return audioSrc; }
    const std::vector<wg::Ref<Tile>>& StartTiles() const { return startTiles; }
    const std::vector<wg::Ref<Tile>>& EndTiles() const { return endTiles; }
    // Whether a start word is on the board.
    bool HasBoard() const { return !startTiles.empty(); }
    // The end slot whose letter was placed most recently, or -1 when the row is blank.
    int32_t LastPlacedSlot() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    void ReturnTilesToPool();
    // At debug level, once the dealt tiles are laid out: where each start tile sits and which
    // letter it shows (the browser test taps them there).
    void LogTilePlaces();
    // Where a dealt tile's taps go: this board, while it lives.
    std::function<void(Tile&)> TapHandler();
    void Reject(const std::string& message);
    void ShowNoWordsNotice(bool show);

    std::string selectedWord;
    int32_t dictIndexChosen = -1;
    int32_t matchesPossible = 0;
    std::vector<std::string> submittedWords;
    std::vector<wg::Ref<wg::GameObject>> emptyTiles;
    std::vector<wg::Ref<Tile>> startTiles;
    // Frames until the dealt tiles' places are logged (they are laid out in the next frame).
    int32_t framesToTilePlaces = 0;
    std::vector<wg::Ref<Tile>> endTiles;
    std::vector<int32_t> placementOrder;  // end slots in the order their letters arrived
    std::optional<StartWordDeal> deal;
    wg::Ref<wg::AudioSource> audioSrc;
};
