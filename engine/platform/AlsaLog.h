#pragma once
// ALSA reports every device it cannot open straight to standard error, and the sound library
// tries several before it settles on none: a machine without sound would print a screenful at
// each start. This sends those reports to the game's log at debug level instead, and keeps the
// sound library's own error lines quiet unless ALSOFT_LOGLEVEL asks for them (the game logs
// whether it plays or runs silently either way).
namespace wg {

// Call before the sound device is opened. Safe to call more than once.
void RouteAlsaErrorsToLog();

}  // namespace wg
