#include "services/ads/CirrusAds.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "services/ads/Delivery.h"
#include "services/ads/StandInSettings.h"

namespace wg::services::ads {
namespace {

constexpr const char* kNetwork = "CirrusAds";

struct SdkState {
    bool initialized = false;
    bool initializing = false;
    // Goes up at each reset and is never set back, so an answer posted before a reset cannot match
    // the number after it.
    int generation = 0;
    std::map<std::string, std::unique_ptr<StandInSlot>> placements;
};

SdkState& Sdk() {
    static SdkState state;
    return state;
}

// Makes the slot at first use, so a placement needs no registration. The reference stays good
// while other placements are added, as map entries do not move, but not past ResetStandIn, which
// clears the map.
StandInSlot& Placement(const std::string& id) {
    auto& slot = Sdk().placements[id];
    if (!slot) slot = std::make_unique<StandInSlot>(kNetwork);
    return *slot;
}

// The lambda takes unsigned char because isdigit is undefined for negative char values. "1234567"
// passes; "123456" and "12345a7" do not.
bool IsGameId(const std::string& id) {
    return id.size() == 7 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Posts one listener call for a later frame. The generation is read now and compared at delivery,
// so a reset in between drops the answer; the lock then holds the listener for the length of the
// call.
template <class Listener, class F>
void Tell(std::weak_ptr<Listener> listener, double seconds, F call) {
    DeliverAfter(seconds, [listener = std::move(listener), generation = Sdk().generation, call] {
        if (generation != Sdk().generation) return;
        if (auto alive = listener.lock()) call(*alive);
    });
}

}  // namespace

const char* ToString(CirrusInitializationError error) {
    switch (error) {
        case CirrusInitializationError::InternalError:
            return "InternalError";
        case CirrusInitializationError::InvalidArgument:
            return "InvalidArgument";
        case CirrusInitializationError::AdBlockerDetected:
            return "AdBlockerDetected";
    }
    return "Unknown";
}

const char* ToString(CirrusLoadError error) {
    switch (error) {
        case CirrusLoadError::InitializeFailed:
            return "InitializeFailed";
        case CirrusLoadError::InternalError:
            return "InternalError";
        case CirrusLoadError::InvalidArgument:
            return "InvalidArgument";
        case CirrusLoadError::NoFill:
            return "NoFill";
        case CirrusLoadError::Timeout:
            return "Timeout";
    }
    return "Unknown";
}

const char* ToString(CirrusShowError error) {
    switch (error) {
        case CirrusShowError::NotInitialized:
            return "NotInitialized";
        case CirrusShowError::NotReady:
            return "NotReady";
        case CirrusShowError::VideoPlayerError:
            return "VideoPlayerError";
        case CirrusShowError::AlreadyShowing:
            return "AlreadyShowing";
        case CirrusShowError::InternalError:
            return "InternalError";
    }
    return "Unknown";
}

const char* ToString(CirrusShowCompletionState state) {
    switch (state) {
        case CirrusShowCompletionState::Skipped:
            return "Skipped";
        case CirrusShowCompletionState::Completed:
            return "Completed";
        case CirrusShowCompletionState::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

bool CirrusAds::IsSupported() {
    return !StandIns::Settings(kNetwork).unsupported;
}

bool CirrusAds::IsInitialized() {
    return Sdk().initialized;
}

void CirrusAds::Initialize(const std::string& gameId, bool testMode,
                           std::weak_ptr<CirrusInitializationListener> listener) {
    (void)testMode;  // the stand-in serves the same house adverts either way
    // A second call while starting or once started does nothing, and its listener hears nothing. A
    // failed start sets neither flag, so Initialize may be tried again.
    if (Sdk().initialized || Sdk().initializing) return;
    const StandInSettings& settings = StandIns::Settings(kNetwork);
    if (!IsSupported() || !IsGameId(gameId)) {
        const std::string message = !IsSupported()
                                        ? "platform not supported"
                                        : "game identifier \"" + gameId + "\" is not seven digits";
        const auto error = !IsSupported() ? CirrusInitializationError::InternalError
                                          : CirrusInitializationError::InvalidArgument;
        Tell(std::move(listener), settings.loadSeconds,
             [error, message](CirrusInitializationListener& l) {
                 l.OnInitializationFailed(error, message);
             });
        return;
    }
    Sdk().initializing = true;
    Tell(std::move(listener), settings.loadSeconds,
         [](CirrusInitializationListener& l) { l.OnInitializationComplete(); });
    // The SDK is initialised whether or not its listener is still there to hear it.
    DeliverAfter(settings.loadSeconds, [generation = Sdk().generation] {
        // Without this check a start begun before a reset would mark the SDK as started after it.
        if (generation != Sdk().generation) return;
        Sdk().initializing = false;
        Sdk().initialized = true;
    });
}

void CirrusAds::Load(const std::string& placementId, std::weak_ptr<CirrusLoadListener> listener) {
    if (!IsInitialized()) {
        Tell(std::move(listener), 0, [placementId](CirrusLoadListener& l) {
            l.OnCirrusAdsFailedToLoad(placementId, CirrusLoadError::InitializeFailed,
                                      "the SDK is not initialised");
        });
        return;
    }
    // Read at the call, because the slot settles success at the call too; a settings change during
    // the latency then cannot pair the failure with the wrong message.
    const bool unsupported = !IsSupported();
    // A slot that is already loading, ready or showing refuses the request and drops this
    // callback, so the listener gets no answer to it.
    Placement(placementId).Load([listener, placementId, unsupported](bool loaded) {
        auto alive = listener.lock();
        if (!alive) return;
        if (loaded) {
            alive->OnCirrusAdsAdLoaded(placementId);
        } else {
            alive->OnCirrusAdsFailedToLoad(
                placementId, CirrusLoadError::NoFill,
                unsupported ? "platform not supported" : "no ad available for this placement");
        }
    });
}

void CirrusAds::Show(const std::string& placementId, std::weak_ptr<CirrusShowListener> listener) {
    // Capturing by reference works because fail runs only inside Show; what must outlive the call
    // is copied into the inner lambda.
    const auto fail = [&](CirrusShowError error, std::string message) {
        Tell(listener, 0, [placementId, error, message](CirrusShowListener& l) {
            l.OnCirrusAdsShowFailure(placementId, error, message);
        });
    };
    if (!IsInitialized())
        return fail(CirrusShowError::NotInitialized, "the SDK is not initialised");
    StandInSlot& slot = Placement(placementId);
    // Asked before slot.Show, which would answer NotReady for a showing slot and lose the
    // difference.
    if (slot.State() == SlotState::Showing)
        return fail(CirrusShowError::AlreadyShowing, "an ad is already showing");
    // These two go to the slot instead of through Tell. The closing arrives by the slot's own
    // later delivery, which already checks that the slot still lives.
    const auto clicked = [listener, placementId] {
        if (auto alive = listener.lock()) alive->OnCirrusAdsShowClick(placementId);
    };
    const auto closed = [listener, placementId](bool completed) {
        if (!completed) return;  // a stuck ad never reports its end
        if (auto alive = listener.lock())
            alive->OnCirrusAdsShowComplete(placementId, CirrusShowCompletionState::Completed);
    };
    switch (slot.Show(clicked, closed)) {
        case StandInSlot::ShowOutcome::NotReady:
            return fail(CirrusShowError::NotReady, "no ad is loaded for this placement");
        case StandInSlot::ShowOutcome::Failed:
            return fail(CirrusShowError::VideoPlayerError, "the ad could not be played");
        case StandInSlot::ShowOutcome::Shown:
            Tell(listener, 0,
                 [placementId](CirrusShowListener& l) { l.OnCirrusAdsShowStart(placementId); });
            return;
    }
}

// Uses find rather than Placement, so that asking does not create a slot.
SlotState CirrusAds::PlacementState(const std::string& placementId) {
    auto found = Sdk().placements.find(placementId);
    return found == Sdk().placements.end() ? SlotState::NotRequested : found->second->State();
}

// Clearing the map destroys the slots, so their pending load and closing answers find nothing to
// report to; the new generation stops those posted by Tell and a start still under way.
void CirrusAds::ResetStandIn() {
    Sdk().initialized = false;
    Sdk().initializing = false;
    ++Sdk().generation;
    Sdk().placements.clear();
}

}  // namespace wg::services::ads
