// What the sound controller needs from the scene flow, which lives
// elsewhere: the current scene and the way into the character creator. Each link has a stand-in
// until its owner is wired in; tests replace them to drive the controller.
#pragma once

#include <functional>
#include <string>

struct SoundLinks {
    // The name of the scene now running.
    std::function<std::string()> currentSceneName;
    // Starts the change to the character creator.
    std::function<void()> loadCreatorScene;

    static SoundLinks& Get();
    // Puts every link back to its stand-in.
    static void Reset();
};
