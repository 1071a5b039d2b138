// The object that carries the game's sound: a SoundController with its two
// effects sources and three looping music sources, wired to the engine's
// mixer. Built from the template "Prefabs/SoundController".
#pragma once

class SoundController;

namespace wg {
class GameObject;
}

// Registers the template "Prefabs/SoundController" (once per process is enough).
void RegisterSoundTemplates();

// The controller in use, or a new one that survives scene loads. Scene
// builders call this so that every scene has sound without a second copy.
SoundController& EnsureSoundController();
