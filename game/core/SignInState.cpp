#include "game/core/SignInState.h"

#include "services/gameservices/GameServicesClient.h"

bool IsPlayerSignedIn() {
    // Read afresh at every call: a test or the program may install another client meanwhile.
    wg::services::GameServicesClient& client = wg::services::GameServices::Client();
    return client.State() == wg::services::InitState::Initialised && client.IsSignedIn();
}
