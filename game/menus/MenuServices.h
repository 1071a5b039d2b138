#pragma once
// The features outside the menus that the buttons' and menus' handlers call: interstitial
// adverts and the platform sign-in. They are Installed<> services (game/core/Installed.h): each
// has a default (adverts: the live AdController's pacing, nothing without one; sign-in: a log
// line that it is not available), a feature may install its own, and tests install fakes. The
// cloud copy of the profile comes in the same way, through Prefs::SetCloudSave.
#include "game/core/Installed.h"

class AdvertService {
public:
    virtual ~AdvertService() = default;
    // Counts one game toward the next interstitial and shows one when it is due; the caller
    // does not wait (the buttons wait on the modal layer's Advert kind instead).
    virtual void ShowBestFullscreenAd();
};

class SignInService {
public:
    virtual ~SignInService() = default;
    // Starts a sign-in with the platform's account and returns at once; the outcome arrives
    // through the profile and the menus' popups.
    virtual void SignIn();
};
