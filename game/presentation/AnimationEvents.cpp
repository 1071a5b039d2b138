/*
 * Each event looks up the current SoundController afresh and plays at volume 0.3; without a
 * controller it passes silently.
 */
#include "game/presentation/AnimationEvents.h"

#include "game/presentation/SoundController.h"

void AnimationEvents::PlayZoomIn() {
    if (SoundController* sound = wg::Current<SoundController>::Get()) {
        sound->PlayClip(Clip("ZOOM IN", 0.3f, 0.0f, 0.0f));
    }
}

void AnimationEvents::PlayZoomOut() {
    if (SoundController* sound = wg::Current<SoundController>::Get()) {
        sound->PlayClip(Clip("ZOOM OUT", 0.3f, 0.0f, 0.0f));
    }
}
