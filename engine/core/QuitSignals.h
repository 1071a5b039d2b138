#pragma once
// Turns the signals that ask a process to end (SIGTERM, SIGHUP when the desktop session ends,
// SIGINT from a terminal) into the game's ordinary quit: the platform notices the request at its
// next event poll and asks the engine to quit, so the quit moment runs and the profile is saved
// before the process exits normally. A second signal of the same kind, while that quit is under
// way, ends the process at once, as it would have without the handler.
namespace wg::QuitSignals {

// Installs the handlers; the program calls it once, before the first frame.
void Install();
// Whether a quit signal arrived since the last call, and clears it; `signal` gets its number.
bool TakeRequest(int* signal = nullptr);
// A readable name for a quit signal ("SIGTERM").
const char* Name(int signal);

}  // namespace wg::QuitSignals
