/*
 * Installs the house advert screen just when no screen is set yet, then creates a controller
 * object on each call.
 */
#include "game/menus/AdPrefab.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "game/menus/AdController.h"
#include "game/menus/Interstitial.h"
#include "services/ads/AdScreen.h"

void BuildAdController() {
    if (!wg::services::ads::AdScreen::Current())
        wg::services::ads::AdScreen::Install(std::make_shared<HouseAdScreen>());
    wg::GameObject::Create("AdController").AddComponent<AdController>();
}
