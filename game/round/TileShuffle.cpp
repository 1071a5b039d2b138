// The board's shuffle: the letters still in the start row change places among their tiles with
// a short pop, so the player sees the word afresh; letters already placed in the word being
// spelled, and the start tiles they came from, stay where they are.
#include <algorithm>

#include "engine/core/Random.h"
#include "game/presentation/SoundController.h"
#include "game/round/RoundPulse.h"
#include "game/round/TileController.h"

bool TileController::ShuffleStartTiles() {
    std::vector<Tile*> free;
    for (const wg::Ref<Tile>& tile : startTiles) {
        if (tile && !tile->ShowsDisabled()) free.push_back(tile.Get());
    }
    std::u16string letters;
    for (const Tile* tile : free)
        letters += tile->Letter();
    // Nothing to rearrange when every free letter is the same (or there are fewer than two).
    if (std::all_of(letters.begin(), letters.end(), [&](char16_t c) { return c == letters[0]; })) {
        return false;
    }
    const std::u16string before = letters;
    // Fisher-Yates from a stream of the shuffle's own, so that shuffling leaves the start words
    // and outfits that later draws deal as they were; drawn again (a few times at most,
    // whatever the source) until the order changed.
    wg::RandomSource& shuffles = wg::Random::Stream("shuffle");
    for (int attempt = 0; attempt < 8 && letters == before; ++attempt) {
        for (std::size_t i = letters.size() - 1; i > 0; --i) {
            const auto j = static_cast<std::size_t>(shuffles.Range(0, static_cast<int>(i) + 1));
            std::swap(letters[i], letters[std::min(j, i)]);
        }
    }
    for (std::size_t i = 0; i < free.size(); ++i) {
        if (free[i]->Letter() == letters[i]) continue;
        free[i]->ChangeLetterTo(letters[i]);
        StartSequence(ScaleUpDown(&free[i]->GetGameObject()));
    }
    // One fixed clip at its own pitch: the tile clicks pick among theirs with the shared source.
    if (SoundController* sound = wg::Current<SoundController>::Get())
        sound->PlayClip(Clip("WHOOSH", 0.35f, 0.0f, 0.0f, audioSrc));
    return true;
}
