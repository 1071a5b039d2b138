/*
 * Builds the sound object from a template and hands out the single controller in use.
 * EnsureSoundController returns a live controller if there is one; otherwise it registers the
 * template, instantiates it and keeps the object across scene loads.
 */
#include "game/presentation/SoundPrefab.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/presentation/SoundController.h"

namespace {

constexpr const char* kTemplate = "Prefabs/SoundController";

wg::AudioSource& AddSource(wg::GameObject& root, const char* name) {
    return wg::GameObject::Create(name, &root).AddComponent<wg::AudioSource>();
}

// The track is only loaded and set to loop here; the controller decides when it plays.
wg::AudioSource& AddMusic(wg::GameObject& root, const char* name, const char* clipPath) {
    wg::AudioSource& source = AddSource(root, name);
    source.SetClip(wg::AudioSystem::Current().LoadClip(clipPath));
    source.SetLoop(true);
    source.SetOutput(wg::MixerGroup::Music);
    return source;
}

void BuildSoundController(wg::GameObject& root) {
    wg::AudioSystem& audio = wg::AudioSystem::Current();
    auto& controller = root.AddComponent<SoundController>();
    controller.uiSfxSource = &AddSource(root, "UiSfx");
    controller.safeSfxSource = &AddSource(root, "SafeSfx");
    controller.musicSourceMain = &AddMusic(root, "MusicMain", "Sounds/MUSIC MAIN");
    controller.musicSourceGame = &AddMusic(root, "MusicGame", "Sounds/MUSIC GAME");
    controller.musicSourceCreator = &AddMusic(root, "MusicCreator", "Sounds/MUSIC CREATOR");
    controller.audioMixer = &audio.Mixer();
    // The mixer keeps ownership, and its order is preserved because BlendSnapshots matches weights
    // by position.
    for (const auto& snapshot : audio.Mixer().Snapshots()) {
        controller.snapshots.push_back(snapshot.get());
    }
}

}  // namespace

void RegisterSoundTemplates() {
    // Makes repeated calls harmless, since EnsureSoundController registers on each build.
    if (!wg::Templates::Has(kTemplate)) {
        wg::Templates::Register(kTemplate, BuildSoundController);
    }
}

SoundController& EnsureSoundController() {
    if (SoundController* live = wg::Current<SoundController>::Get()) {
        return *live;
    }
    RegisterSoundTemplates();
    wg::GameObject* object = wg::Instantiate(kTemplate);
    // Without this mark the next scene load would take the controller and its music with it.
    wg::MarkSurvivesSceneLoad(*object);
    return *object->GetComponent<SoundController>();
}
