/*
 * Follows the pattern of one listener per call: initialise with a game id, load a placement, then
 * show it. Start state and placement slots live in one shared network object. Listeners are held
 * weakly throughout, so a caller may drop one at any time and simply hears nothing more. Load and
 * Show refuse to touch a slot until the SDK is initialised, and answer through the listener rather
 * than by a return value.
 */
#include "services/ads/CirrusAds.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "services/ads/EnumName.h"
#include "services/ads/StandInNetwork.h"

namespace wg::services::ads {
namespace {

StandInNetwork& Network() {
    static StandInNetwork network("CirrusAds");
    return network;
}

// Exactly seven digits: "1234567" passes, while "123456" and "12345a7" do not. Taking each
// character as unsigned char matters, because isdigit is undefined for negative values.
bool IsGameId(const std::string& id) {
    return id.size() == 7 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Answers the listener later, if it is still there to hear it.
template <class Listener, class F>
void Tell(std::weak_ptr<Listener> listener, double seconds, F call) {
    // The lock is taken at delivery, not at queueing, and keeps the listener alive for the length
    // of the call.
    Network().Later(seconds, [listener = std::move(listener), call] {
        if (auto alive = listener.lock()) call(*alive);
    });
}

}  // namespace

const char* ToString(CirrusInitializationError error) {
    return EnumName(error, {"InternalError", "InvalidArgument", "AdBlockerDetected"});
}

const char* ToString(CirrusLoadError error) {
    return EnumName(error,
                    {"InitializeFailed", "InternalError", "InvalidArgument", "NoFill", "Timeout"});
}

const char* ToString(CirrusShowError error) {
    return EnumName(error, {"NotInitialized", "NotReady", "VideoPlayerError", "AlreadyShowing",
                            "InternalError"});
}

const char* ToString(CirrusShowCompletionState state) {
    return EnumName(state, {"Skipped", "Completed", "Unknown"});
}

bool CirrusAds::IsSupported() {
    return !Network().Settings().unsupported;
}

bool CirrusAds::IsInitialized() {
    return Network().IsStarted();
}

void CirrusAds::Initialize(const std::string& gameId, bool testMode,
                           std::weak_ptr<CirrusInitializationListener> listener) {
    (void)testMode;  // the stand-in serves the same house adverts either way
    // A repeated call returns without a word to its listener, so only the listener of the call
    // that began the start hears the outcome.
    if (Network().IsStarted() || Network().IsStarting()) return;
    const double latency = Network().Settings().loadSeconds;
    // A refused call never reaches BeginStart, so it does not mark the SDK as starting and a later
    // call with a valid id can still go ahead. When both checks fail, the platform is the one
    // reported.
    if (!IsSupported() || !IsGameId(gameId)) {
        const std::string message = !IsSupported()
                                        ? "platform not supported"
                                        : "game identifier \"" + gameId + "\" is not seven digits";
        const auto error = !IsSupported() ? CirrusInitializationError::InternalError
                                          : CirrusInitializationError::InvalidArgument;
        // Error and message are captured by copy, since the delivery runs after this function has
        // returned.
        Tell(std::move(listener), latency, [error, message](CirrusInitializationListener& l) {
            l.OnInitializationFailed(error, message);
        });
        return;
    }
    // The listener hears of it first, the SDK counts as initialised right after: in the same
    // frame, whether or not the listener is still there.
    Tell(std::move(listener), latency,
         [](CirrusInitializationListener& l) { l.OnInitializationComplete(); });
    Network().BeginStart(true);
}

void CirrusAds::Load(const std::string& placementId, std::weak_ptr<CirrusLoadListener> listener) {
    // While the start is still pending this refuses too: a load is not queued until the SDK is
    // ready, so the caller must ask again after OnInitializationComplete.
    if (!IsInitialized()) {
        Tell(std::move(listener), 0, [placementId](CirrusLoadListener& l) {
            l.OnCirrusAdsFailedToLoad(placementId, CirrusLoadError::InitializeFailed,
                                      "the SDK is not initialised");
        });
        return;
    }
    const bool unsupported = !IsSupported();
    Network().Slot(placementId).Load([listener, placementId, unsupported](bool loaded) {
        auto alive = listener.lock();
        if (!alive) return;
        if (loaded) {
            alive->OnCirrusAdsAdLoaded(placementId);
        } else {
            // Both failures carry NoFill; only the message tells an unsupported platform from a
            // missing ad.
            alive->OnCirrusAdsFailedToLoad(
                placementId, CirrusLoadError::NoFill,
                unsupported ? "platform not supported" : "no ad available for this placement");
        }
    });
}

void CirrusAds::Show(const std::string& placementId, std::weak_ptr<CirrusShowListener> listener) {
    // Capturing by reference is sound only because this lambda is used before Show returns; the
    // inner one, which outlives the call, takes copies.
    const auto fail = [&](CirrusShowError error, std::string message) {
        Tell(listener, 0, [placementId, error, message](CirrusShowListener& l) {
            l.OnCirrusAdsShowFailure(placementId, error, message);
        });
    };
    if (!IsInitialized())
        return fail(CirrusShowError::NotInitialized, "the SDK is not initialised");
    StandInSlot& slot = Network().Slot(placementId);
    // Checked ahead of the slot's own answer so that a second show of the same placement gets
    // AlreadyShowing and not another error.
    if (slot.State() == SlotState::Showing)
        return fail(CirrusShowError::AlreadyShowing, "an ad is already showing");
    // Clicked and closed call the listener directly when the slot reports, without a further trip
    // through Tell.
    const auto clicked = [listener, placementId] {
        if (auto alive = listener.lock()) alive->OnCirrusAdsShowClick(placementId);
    };
    const auto closed = [listener, placementId](bool completed) {
        if (!completed) return;  // a stuck ad never reports its end
        if (auto alive = listener.lock())
            alive->OnCirrusAdsShowComplete(placementId, CirrusShowCompletionState::Completed);
    };
    // Each outcome gives the listener one answer, queued with no delay: a failure for the first
    // two, the start of the show for the last.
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

// Unlike Load and Show, this can be asked before the SDK is initialised.
SlotState CirrusAds::PlacementState(const std::string& placementId) {
    return Network().SlotStateOf(placementId);
}

// No listener needs clearing here, because this code keeps none beyond the weak references inside
// callbacks.
void CirrusAds::ResetStandIn() {
    Network().Reset();
}

}  // namespace wg::services::ads
