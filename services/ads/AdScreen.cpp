/*
 * Keeps the one installed screen in a function-local static. Current lends a raw pointer, valid
 * only while something still owns that screen.
 */
#include "services/ads/AdScreen.h"

namespace wg::services::ads {
namespace {

std::shared_ptr<AdScreen>& Installed() {
    static std::shared_ptr<AdScreen> screen;
    return screen;
}

}  // namespace

AdScreen* AdScreen::Current() {
    return Installed().get();
}

std::shared_ptr<AdScreen> AdScreen::Install(std::shared_ptr<AdScreen> screen) {
    auto previous = std::move(Installed());
    Installed() = std::move(screen);
    return previous;
}

}  // namespace wg::services::ads
