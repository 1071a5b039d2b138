/*
 * Plays sound effects by name and starts the scene's music at the player's volume. The named plays
 * build a Clip and hand it to PlayClip, which waits out any delay, looks the name up in clipDict
 * and plays it as a one-shot. The dictionary is filled on creation, so effects find nothing before
 * that. The volume held by uiSfxSource doubles as the effects setting, and is copied to whichever
 * source plays next.
 */
#include "game/presentation/SoundController.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/PlayerData.h"
#include "game/core/StaticData.h"
#include "game/presentation/SoundLinks.h"

namespace {

const std::vector<std::string>& TileClicks() {
    static const std::vector<std::string> names = {"TILE CLICK 1", "TILE CLICK 2", "TILE CLICK 3",
                                                   "TILE CLICK 4"};
    return names;
}

}  // namespace

void SoundController::OnCreate() {
    if (!wg::Current<SoundController>::Install(*this)) {
        return;  // a duplicate: stays alive, but neither registers nor loads
    }
    for (const wg::AudioClip* clip : wg::AudioSystem::Current().LoadFolder("Sounds")) {
        if (!clipDict.emplace(clip->Name(), clip).second) {
            wg::Log::Warning("Two sound clips are named \"" + clip->Name() +
                             "\"; the first is kept");
        }
    }
}

void SoundController::OnStart() {
    // A duplicate keeps its volumes in step but leaves the music to the
    // registered controller, so that two tracks never play at once.
    if (IsRegistered() || !wg::Current<SoundController>::Get()) {
        curMusic = GetMusicBySceneName(SoundLinks::Get().currentSceneName());
        if (curMusic) {
            // At the player's level from its first sample: a muted track must not blip.
            curMusic->SetVolume(PlayerData::GetVolume(true));
            curMusic->Play();
        }
    }
    SetVolume(true);
    SetVolume(false);
}

void SoundController::OnDisable() {
    // Disabling ends the sequences; a CrossfadeTo cut short must not leave
    // every later music change waiting for it.
    isCrossfading = false;
}

void SoundController::OnDestroy() {
    wg::Current<SoundController>::Uninstall(*this);
}

float SoundController::SFXVolume() const {
    // Without the default source the level reads as 0, so effects on other sources play silent.
    return uiSfxSource ? uiSfxSource->Volume() : 0.0f;
}

// A miss is logged and returns null, which the callers take as nothing to play.
const wg::AudioClip* SoundController::FindClip(std::string_view name) const {
    auto found = clipDict.find(std::string(name));
    if (found == clipDict.end()) {
        wg::Log::Warning("No sound clip named \"" + std::string(name) + "\"");
        return nullptr;
    }
    return found->second;
}

void SoundController::PlayClip(Clip info) {
    if (!info.src) {
        info.src = uiSfxSource;
    }
    if (info.delay > 0.0f) {
        // DelayClip comes back here with the delay set to zero; otherwise the clip would be queued
        // again without end.
        StartSequence(DelayClip(std::move(info)));
        return;
    }
    const wg::AudioClip* clip = FindClip(info.name);
    if (!clip || !info.src) {
        return;
    }
    // Read after the delay, so a setting changed during the wait still counts. The clip's own
    // volume is passed separately to PlayOneShot.
    info.src->SetVolume(SFXVolume());
    info.src->SetPitch(info.pitch);
    info.src->PlayOneShot(*clip, info.volume);
}

void SoundController::PlayClip(std::string_view clipName, wg::Ref<wg::AudioSource> src) {
    if (!src) {
        src = uiSfxSource;
    }
    const wg::AudioClip* clip = FindClip(clipName);
    if (!clip || !src) {
        return;
    }
    // An earlier Clip may have left its own pitch on this source, such as the 1.35 of a popup
    // fade.
    src->SetPitch(1.0f);
    src->SetVolume(SFXVolume());
    src->PlayOneShot(*clip, 1.0f);
}

// The Clip is taken by value because the sequence outlives the call that started it.
wg::Sequence SoundController::DelayClip(Clip info) {
    co_await wg::WaitSeconds(info.delay);
    info.delay = 0.0f;
    PlayClip(std::move(info));
}

void SoundController::OnAcceptedWord(wg::Ref<wg::AudioSource> src) {
    PlayDefaultButtonClick();
    // Follows the click by a quarter of a second; the extra time in RapidFire sounds at 1.15 s,
    // after both.
    PlayClip(Clip("ADD TO SCORE", 0.3f, 0.0f, 0.25f, src));
    if (StaticData::GAMETYPE_SELECTED == StaticData::GAMETYPE::RapidFire) {
        PlayClip(Clip("ADD TIME", 0.35f, 0.0f, 1.15f, src));
    }
}

void SoundController::PlayAddRemoveCombos(bool isAdding, wg::Ref<wg::AudioSource> src) {
    if (!src) {
        return;
    }
    if (isAdding) {
        // Set before the playing check, so a chime still sounding also follows the current
        // setting.
        src->SetVolume(0.4f * SFXVolume());
        if (src->IsPlaying()) {
            return;  // the rising chime is still going: do not restart it
        }
        if (const wg::AudioClip* clip = FindClip("ADD COMBO")) {
            src->SetPitch(1.0f);
            src->PlayOneShot(*clip, 1.0f);
        }
        return;
    }
    // Cuts off a rising chime so that it does not sound over the removal.
    src->Stop();
    if (const wg::AudioClip* clip = FindClip("REMOVE COMBO")) {
        src->SetVolume(0.3f * SFXVolume());
        src->SetPitch(1.0f);
        src->PlayOneShot(*clip, 1.0f);
    }
}

void SoundController::PlayDefaultButtonClick() {
    PlayClip(Clip("BUTTON CLICK 3", 1.0f, 0.25f, 0.0f));
}

void SoundController::PlayCreatorButtonClick() {
    PlayClip(Clip("BUTTON CLICK 1", 1.0f, 0.25f, 0.0f));
}

void SoundController::PlaySmallButtonClick() {
    PlayClip(Clip("BUTTON CLICK 2", 1.0f, 0.25f, 0.0f));
}

void SoundController::PlayLargeButtonClick() {
    PlayClip(Clip("BUTTON CLICK 4", 1.0f, 0.25f, 0.0f));
}

void SoundController::PlayTileClick() {
    PlayClip(Clip(TileClicks(), 1.0f, 0.0f, 0.0f));
}

void SoundController::PlayResetTile(float delay, wg::Ref<wg::AudioSource> src) {
    const float pitchiness = wg::Random::Range(0.0f, 0.15f);
    PlayClip(Clip(TileClicks(), 0.8f, pitchiness, delay, src));
}

void SoundController::PlayMenuFade(bool isFadingIn) {
    PlayClip(Clip(isFadingIn ? "MENU IN" : "MENU OUT", 0.5f, 0.0f, 0.0f));
}

void SoundController::PlayPopupFade(bool isFadingIn) {
    Clip clip(isFadingIn ? "MENU IN" : "MENU OUT", 0.3f, 0.0f, 0.0f);
    // The menu's own fade clips, raised in pitch and played more quietly.
    clip.pitch = 1.35f;
    PlayClip(std::move(clip));
}

// Each bound belongs to the next step: 99 coins ring once, 100 twice, 5000 five times. Zero or a
// negative amount still rings once.
int SoundController::JingleCount(int coinAmount) {
    if (coinAmount < 100) {
        return 1;
    }
    if (coinAmount < 500) {
        return 2;
    }
    if (coinAmount < 2000) {
        return 3;
    }
    if (coinAmount < 5000) {
        return 4;
    }
    return 5;
}

void SoundController::PlayCoinsJingle(int coinAmount) {
    const int count = JingleCount(coinAmount);
    for (int i = 0; i < count; ++i) {
        // Drawn afresh for each jingle and multiplied by its index, not added up: the first plays
        // at once, the second after 0.3 to 0.42 s, the third after 0.6 to 0.84 s.
        const float spacing = wg::Random::Range(0.3f, 0.42f);
        PlayClip(Clip("COIN ADD", 1.0f, 0.0f, spacing * static_cast<float>(i), safeSfxSource));
    }
}

void SoundController::SetVolume(bool isMusic) {
    const float volume = PlayerData::GetVolume(isMusic);
    if (isMusic) {
        // Idle tracks get the level too; CrossfadeTo silences a track before starting it.
        for (const auto& source : {musicSourceMain, musicSourceGame, musicSourceCreator}) {
            if (source) {
                source->SetVolume(volume);
            }
        }
    } else if (uiSfxSource) {
        // Only the default source needs this; the others take their level from it when they next
        // play.
        uiSfxSource->SetVolume(volume);
    }
}

void SoundController::BlendSnapshots(bool goingToMain) {
    if (!audioMixer) {
        return;
    }
    // Weights pair with snapshots by index, main first and menu second.
    const float toMain[] = {1.0f, 0.0f};
    const float toMenu[] = {0.0f, 1.0f};
    audioMixer->TransitionToSnapshots(snapshots, goingToMain ? toMain : toMenu, 1.0f);
}
