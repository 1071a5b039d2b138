// The music change between scenes: one Crossfader waits for any running
// crossfade, then starts a CrossfadeTo towards the music of the latest scene
// asked for.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Tween.h"
#include "game/core/PlayerData.h"
#include "game/core/SceneNames.h"
#include "game/presentation/SoundController.h"
#include "game/presentation/SoundLinks.h"

namespace {

constexpr float kCrossfadeSeconds = 1.5f;

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

wg::Ref<wg::AudioSource> SoundController::GetMusicBySceneName(std::string_view sceneName) const {
    if (sceneName == kGameScene) {
        return musicSourceGame;
    }
    // The creator's name is matched in any case (a caller may pass "ChibiCreator"); the game's
    // exactly.
    if (Lower(sceneName) == kCreatorScene) {
        return musicSourceCreator;
    }
    return musicSourceMain;
}

void SoundController::StartChangeMusic(std::string_view sceneName) {
    sceneNameForCrossfade = std::string(sceneName);
    if (crossfadeRoutine.IsRunning()) {
        // Only the waiting Crossfader is replaced; a CrossfadeTo already under way runs on to its
        // end.
        StopSequence(crossfadeRoutine);
    }
    crossfadeRoutine = StartSequence(Crossfader());
}

wg::Sequence SoundController::Crossfader() {
    while (isCrossfading) {
        co_await wg::NextFrame();
    }
    // Looked up after the wait, so of several requests made during a fade only the last counts. If
    // that one leads back to the music now playing, nothing changes.
    wg::Ref<wg::AudioSource> target = GetMusicBySceneName(sceneNameForCrossfade);
    if (target != curMusic) {
        StartSequence(CrossfadeTo(target));
    }
}

wg::Sequence SoundController::CrossfadeTo(wg::Ref<wg::AudioSource> src) {
    if (src == curMusic) {
        co_return;
    }
    isCrossfading = true;
    const float maxVolume = PlayerData::GetVolume(true);
    auto fadeOut = wg::Tween(
        kCrossfadeSeconds,
        [this, maxVolume](float t) {
            if (curMusic) curMusic->SetVolume(std::lerp(maxVolume, 0.0f, std::min(t, 1.0f)));
            return true;
        },
        wg::TweenEnd::InLastFrame);
    co_await fadeOut;
    if (src) {
        // Silent before it starts, so that no sliver sounds at the old level.
        src->SetVolume(0.0f);
        src->Play();
    }
    // The new track comes in twice as fast as the old one went.
    auto fadeIn = wg::Tween(
        kCrossfadeSeconds * 0.5f,
        [src, maxVolume](float t) {
            if (src) src->SetVolume(std::lerp(0.0f, maxVolume, std::min(t, 1.0f)));
            return true;
        },
        wg::TweenEnd::InLastFrame);
    co_await fadeIn;
    if (src) {
        src->SetVolume(maxVolume);
    }
    if (curMusic) {
        curMusic->SetVolume(0.0f);
        curMusic->Stop();
    }
    curMusic = src;
    isCrossfading = false;
}
