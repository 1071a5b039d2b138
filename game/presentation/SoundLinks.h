// What the sound controller reads from parts of the game that live
// elsewhere: the player's volume settings, the current scene and the way
// into the character creator. Each link has a stand-in
// until its owner is wired in; tests replace them to drive the controller.
#pragma once

#include <functional>
#include <string>

struct SoundLinks {
    // The stored volume in 0..1, music (true) or sound effects (false).
    std::function<float(bool isMusic)> getVolume;
    // The name of the scene now running.
    std::function<std::string()> currentSceneName;
    // Starts the change to the character creator.
    std::function<void()> loadCreatorScene;

    static SoundLinks& Get();
    // Puts every link back to its stand-in.
    static void Reset();
};
