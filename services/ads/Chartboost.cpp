/*
 * Serves interstitials by location through slots kept in one shared network object, and reports to
 * static handler lists instead of to a listener per call. Asking for, caching or showing an ad
 * first makes sure the SDK has begun to start. A show passes the state checks, then the listeners'
 * veto, then the slot itself; a refusal by the state or the slot comes back as a load failure.
 */
#include "services/ads/Chartboost.h"

#include "services/ads/EnumName.h"
#include "services/ads/StandInNetwork.h"

namespace wg::services::ads {
namespace {

StandInNetwork& Network() {
    static StandInNetwork network("Chartboost");
    return network;
}

void FailToLoad(const std::string& location, CBImpressionError error) {
    Network().Later(
        0, [location, error] { Chartboost::didFailToLoadInterstitial.Invoke(location, error); });
}

}  // namespace

const char* ToString(CBImpressionError error) {
    return EnumName(error, {"Internal", "NetworkFailure", "NoAdFound", "ImpressionAlreadyVisible"});
}

const char* ToString(CBClickError error) {
    return EnumName(error, {"UriInvalid", "UriUnrecognized", "Internal"});
}

void Chartboost::StartIfNeeded() {
    // Without this check, every query made while the start is pending would begin another one.
    if (Network().IsStarting() || Network().IsStarted()) return;
    Network().BeginStart(!Network().Settings().unsupported,
                         [](bool ok) { didInitialize.Invoke(ok); });
}

bool Chartboost::IsStarted() {
    return Network().IsStarted();
}

bool Chartboost::HasInterstitial(const std::string& location) {
    StartIfNeeded();
    return Network().Slot(location).State() == SlotState::Ready;
}

void Chartboost::CacheInterstitial(const std::string& location) {
    StartIfNeeded();
    const bool unsupported = Network().Settings().unsupported;
    // The error is chosen from the setting read at request time: Internal on an unsupported
    // platform, NoAdFound otherwise.
    Network().Slot(location).Load([location, unsupported](bool loaded) {
        if (!loaded) {
            didFailToLoadInterstitial.Invoke(
                location, unsupported ? CBImpressionError::Internal : CBImpressionError::NoAdFound);
        }
    });
}

void Chartboost::ShowInterstitial(const std::string& location) {
    StartIfNeeded();
    StandInSlot& slot = Network().Slot(location);
    if (slot.State() == SlotState::Showing)
        return FailToLoad(location, CBImpressionError::ImpressionAlreadyVisible);
    if (slot.State() != SlotState::Ready) return FailToLoad(location, CBImpressionError::NoAdFound);
    // Asked only once an ad is ready. No answer counts as yes; a refusal returns before the slot
    // is touched, so the ad stays cached and no failure is reported.
    if (!shouldDisplayInterstitial.Invoke(location).value_or(true)) return;
    // A click is reported only when it is set to fail; a successful one has no notification.
    const auto clicked = [location] {
        if (Network().Settings().failClick) {
            Network().Later(
                0, [location] { didFailToRecordClick.Invoke(location, CBClickError::Internal); });
        }
    };
    const auto closed = [location](bool completed) {
        if (completed) didDismissInterstitial.Invoke(location);
    };
    if (slot.Show(clicked, closed) != StandInSlot::ShowOutcome::Shown)
        FailToLoad(location, CBImpressionError::Internal);
}

void Chartboost::ResetStandIn() {
    Network().Reset();
    // The lists are static, so handlers would otherwise outlive the reset and hear the next run's
    // events.
    didInitialize.Clear();
    shouldDisplayInterstitial.Clear();
    didFailToLoadInterstitial.Clear();
    didDismissInterstitial.Clear();
    didFailToRecordClick.Clear();
}

}  // namespace wg::services::ads
