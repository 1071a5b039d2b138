/*
 * Passes the signed-in question to CirrusAuth on each call, keeping no copy.
 */
#include "game/menus/SignInState.h"

#include "game/signin/CirrusAuth.h"

bool IsPlayerSignedIn() {
    return signin::CirrusAuth::IsAuthenticated();
}
