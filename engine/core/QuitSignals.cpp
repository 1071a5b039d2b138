/*
 * The handler only stores the signal's number in one static slot; ordinary code later collects and
 * clears it through TakeRequest.
 */
#include "engine/core/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace wg::QuitSignals {
namespace {

// 0 means nothing is pending. The handler can interrupt code anywhere, so it is limited to a plain
// store of this type; logging or allocating there would be undefined.
volatile std::sig_atomic_t PENDING_SIGNAL = 0;

void OnSignal(int signal) {
    PENDING_SIGNAL = signal;
}

}  // namespace

void Install() {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        // One-shot: if the orderly quit hangs, the next signal has its default effect.
        action.sa_flags = SA_RESETHAND | SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
}

bool TakeRequest(int* signal) {
    const int pending = PENDING_SIGNAL;
    if (pending == 0) return false;
    PENDING_SIGNAL = 0;
    if (signal) *signal = pending;
    return true;
}

const char* Name(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        case SIGINT:
            return "SIGINT";
        default:
            return "a signal";
    }
}

}  // namespace wg::QuitSignals
