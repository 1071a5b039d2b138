/*
 * Stateless defaults: the advert call looks up its controller each time, so a later one is picked
 * up.
 */
#include "game/menus/MenuServices.h"

#include "engine/core/Log.h"
#include "game/menus/AdController.h"

void AdvertService::ShowBestFullscreenAd() {
    if (wg::Current<AdController>::Get()) wg::Current<AdController>::Get()->ShowBestFullscreenAd();
}

void SignInService::SignIn() {
    wg::Log::Info("Sign-in not available in this build");
}
