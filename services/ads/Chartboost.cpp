/*
 * Simulates the Chartboost SDK, with one ad slot per named location and results announced through
 * static events. Querying, caching or showing an ad starts the SDK if needed, but does not wait
 * for that start to finish. Notifications sent through Later carry the generation they were
 * scheduled in, and a reset makes them stale by raising it.
 */
#include "services/ads/Chartboost.h"

#include <map>
#include <memory>

#include "services/ads/Delivery.h"
#include "services/ads/StandInSettings.h"

namespace wg::services::ads {
namespace {

constexpr const char* kNetwork = "Chartboost";

struct SdkState {
    bool starting = false;
    bool started = false;
    int generation = 0;
    std::map<std::string, std::unique_ptr<StandInSlot>> locations;
};

SdkState& Sdk() {
    static SdkState state;
    return state;
}

StandInSlot& Location(const std::string& location) {
    // The first use of a location adds a null pointer here, filled on the next line; later uses
    // get the same slot back.
    auto& slot = Sdk().locations[location];
    if (!slot) slot = std::make_unique<StandInSlot>(kNetwork);
    return *slot;
}

template <class F>
void Later(double seconds, F notify) {
    // A notification scheduled at generation 3 is dropped if a reset has made it 4 by the time it
    // falls due.
    DeliverAfter(seconds, [generation = Sdk().generation, notify] {
        if (generation == Sdk().generation) notify();
    });
}

// Reports why a show was refused, through the load-failure event, and only after the caller's own
// call is over.
void FailToLoad(const std::string& location, CBImpressionError error) {
    Later(0, [location, error] { Chartboost::didFailToLoadInterstitial.Invoke(location, error); });
}

}  // namespace

const char* ToString(CBImpressionError error) {
    switch (error) {
        case CBImpressionError::Internal:
            return "Internal";
        case CBImpressionError::NetworkFailure:
            return "NetworkFailure";
        case CBImpressionError::NoAdFound:
            return "NoAdFound";
        case CBImpressionError::ImpressionAlreadyVisible:
            return "ImpressionAlreadyVisible";
    }
    // Reached only by a value that matches no case. Leaving out a default label lets compilers
    // warn about an enumerator without a case.
    return "Unknown";
}

const char* ToString(CBClickError error) {
    switch (error) {
        case CBClickError::UriInvalid:
            return "UriInvalid";
        case CBClickError::UriUnrecognized:
            return "UriUnrecognized";
        case CBClickError::Internal:
            return "Internal";
    }
    return "Unknown";
}

void Chartboost::StartIfNeeded() {
    if (Sdk().starting || Sdk().started) return;
    Sdk().starting = true;
    const StandInSettings& settings = StandIns::Settings(kNetwork);
    const bool ok = !settings.unsupported;
    Later(settings.loadSeconds, [ok] {
        Sdk().starting = false;
        // When the platform is unsupported both flags end up false, so the next call that needs
        // the SDK tries to start it again.
        Sdk().started = ok;
        didInitialize.Invoke(ok);
    });
}

bool Chartboost::IsStarted() {
    return Sdk().started;
}

bool Chartboost::HasInterstitial(const std::string& location) {
    // Even this query has side effects: it may start the SDK, and it creates the slot of a
    // location not used before.
    StartIfNeeded();
    return Location(location).State() == SlotState::Ready;
}

void Chartboost::CacheInterstitial(const std::string& location) {
    StartIfNeeded();
    const bool unsupported = StandIns::Settings(kNetwork).unsupported;
    Location(location).Load([location, unsupported](bool loaded) {
        if (!loaded) {
            didFailToLoadInterstitial.Invoke(
                location, unsupported ? CBImpressionError::Internal : CBImpressionError::NoAdFound);
        }
    });
}

void Chartboost::ShowInterstitial(const std::string& location) {
    StartIfNeeded();
    StandInSlot& slot = Location(location);
    // Tested before the Ready check, which a showing slot also fails and which would report
    // NoAdFound instead.
    if (slot.State() == SlotState::Showing)
        return FailToLoad(location, CBImpressionError::ImpressionAlreadyVisible);
    if (slot.State() != SlotState::Ready) return FailToLoad(location, CBImpressionError::NoAdFound);
    // A handler that answers false cancels the show without any further event; no answer counts as
    // consent.
    if (!shouldDisplayInterstitial.Invoke(location).value_or(true)) return;
    const auto clicked = [location] {
        // Read at the moment of the click. A click that does not fail raises no event.
        if (StandIns::Settings(kNetwork).failClick) {
            Later(0, [location] { didFailToRecordClick.Invoke(location, CBClickError::Internal); });
        }
    };
    const auto closed = [location](bool completed) {
        // A close reported as not completed raises no dismissal event.
        if (completed) didDismissInterstitial.Invoke(location);
    };
    if (slot.Show(clicked, closed) != StandInSlot::ShowOutcome::Shown)
        FailToLoad(location, CBImpressionError::Internal);
}

void Chartboost::ResetStandIn() {
    Sdk().starting = false;
    Sdk().started = false;
    // Raised, not set back to 0, so that a notification from before the reset cannot match again.
    ++Sdk().generation;
    Sdk().locations.clear();
    didInitialize.Clear();
    shouldDisplayInterstitial.Clear();
    didFailToLoadInterstitial.Clear();
    didDismissInterstitial.Clear();
    didFailToRecordClick.Clear();
}

}  // namespace wg::services::ads
