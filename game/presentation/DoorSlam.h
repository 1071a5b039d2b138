// The on-screen door: the first press opens it with a sound; a press on the
// open door slams it and heads for the character creator, after which every
// press does nothing.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class DoorSlam : public wg::Component {
public:
    wg::Ref<wg::GameObject> doorOpen;  // shown while the door is open
    wg::Ref<wg::AudioSource> src;      // the door's own source
    bool isLoading = false;

    void OpenDoor();
    void CloseDoor();

private:
    bool IsOpen() const { return doorOpen && doorOpen->ActiveSelf(); }
};
