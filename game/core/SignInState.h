#pragma once
// Whether the player is signed in to the game-services account. Everything on screen that
// follows the signed-in state asks here, so that the sign-in feature has one place to answer.
bool IsPlayerSignedIn();
