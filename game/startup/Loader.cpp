/*
 * Turns the first child in notches by adding up frame time; without a child only the timer runs.
 */
#include "game/startup/Loader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

void Loader::OnCreate() {
    wg::GameObject& self = GetGameObject();
    if (self.ChildCount() == 0) {
        wg::Log::Warning("Loader has no child to turn: " + self.Path());
        return;
    }
    rt = &self.Child(0);
}

void Loader::OnFrame() {
    timer += wg::Time::DeltaTime();
    if (timer <= frameRate) return;
    if (rt) rt->GetTransform().localRotation += stepDegrees;
    // The excess is dropped: at 60 frames a second a notch comes every 8 frames, about 0.133 s.
    timer = 0;
}
