// Every sound of the game goes through this one component: effects described
// by a Clip, the fixed plays the other parts of the game call, the music of
// each scene with a crossfade between them, the player's two volume settings,
// and the blend of the mixer between its main and menu states. Reached as
// wg::Current<SoundController>: the first one created while none was alive.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Current.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/presentation/Clip.h"

class SoundController : public wg::Component {
public:
    // Set by whoever builds the controller (see SoundPrefab.h).
    wg::Ref<wg::AudioSource> uiSfxSource;
    wg::Ref<wg::AudioSource> safeSfxSource;
    wg::Ref<wg::AudioSource> musicSourceMain;
    wg::Ref<wg::AudioSource> musicSourceGame;
    wg::Ref<wg::AudioSource> musicSourceCreator;
    wg::AudioMixer* audioMixer = nullptr;            // the engine's mixer
    std::vector<wg::AudioMixerSnapshot*> snapshots;  // 0 main, 1 menu; owned by the mixer

    // Clip name (exact, case-sensitive) to clip; the clips belong to the audio system.
    std::unordered_map<std::string, const wg::AudioClip*> clipDict;
    wg::SequenceHandle crossfadeRoutine;
    wg::Ref<wg::AudioSource> curMusic;
    std::string sceneNameForCrossfade;
    bool isCrossfading = false;

    // The sound-effect volume setting, as carried by the default source.
    float SFXVolume() const;

    void PlayClip(Clip info);
    void PlayClip(std::string_view clipName, wg::Ref<wg::AudioSource> src = {});
    wg::Sequence DelayClip(Clip info);

    void OnAcceptedWord(wg::Ref<wg::AudioSource> src);
    void PlayAddRemoveCombos(bool isAdding, wg::Ref<wg::AudioSource> src);
    void PlayDefaultButtonClick();
    void PlayCreatorButtonClick();
    void PlaySmallButtonClick();
    void PlayLargeButtonClick();
    void PlayTileClick();
    void PlayResetTile(float delay, wg::Ref<wg::AudioSource> src);
    void PlayMenuFade(bool isFadingIn);
    void PlayPopupFade(bool isFadingIn);
    void PlayCoinsJingle(int coinAmount);

    void SetVolume(bool isMusic);

    void StartChangeMusic(std::string_view sceneName);
    wg::Sequence Crossfader();
    wg::Sequence CrossfadeTo(wg::Ref<wg::AudioSource> src);
    wg::Ref<wg::AudioSource> GetMusicBySceneName(std::string_view sceneName) const;

    void BlendSnapshots(bool goingToMain);

    // How many jingles a credit of `coinAmount` coins rings.
    static int JingleCount(int coinAmount);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    const wg::AudioClip* FindClip(std::string_view name) const;
    bool IsRegistered() const { return wg::Current<SoundController>::Is(*this); }
};
