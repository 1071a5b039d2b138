/*
 * Asks the sign-in feature on each call and keeps no copy of the answer.
 */
#include "game/menus/SignInState.h"

#include "game/signin/CirrusAuth.h"

bool IsPlayerSignedIn() {
    return Tavlora::SSO::CirrusAuth::IsAuthenticated();
}
