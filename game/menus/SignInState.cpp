#include "game/menus/SignInState.h"

bool IsPlayerSignedIn() {
    // Until sign-in is part of the game every player is a guest.
    return false;
}
