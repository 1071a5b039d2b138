/*
 * The door's state is simply whether doorOpen is active; both methods read it through IsOpen, and
 * isLoading locks them once the scene change begins.
 */
#include "game/presentation/DoorSlam.h"

#include "game/presentation/SoundController.h"
#include "game/presentation/SoundLinks.h"

void DoorSlam::OpenDoor() {
    SoundController* sound = wg::Current<SoundController>::Get();
    if (IsOpen()) {
        if (isLoading) {
            return;
        }
        if (sound) {
            sound->PlayClip("THUD");
        }
        isLoading = true;
        SoundLinks::Get().loadCreatorScene();
        return;
    }
    if (doorOpen) {
        doorOpen->SetActive(true);
    }
    if (sound) {
        sound->PlayClip(Clip("DOOR OPEN", 0.3f, 0.0f, 0.0f, src));
    }
}

void DoorSlam::CloseDoor() {
    // IsOpen also ensures doorOpen is set before it is used below. A sound still playing on src
    // keeps the door open.
    if (!IsOpen() || isLoading || (src && src->IsPlaying())) {
        return;
    }
    doorOpen->SetActive(false);
    if (SoundController* sound = wg::Current<SoundController>::Get()) {
        sound->PlayClip(Clip("DOOR CLOSE", 0.5f, 0.0f, 0.0f, src));
    }
}
