/*
 * Formats each ALSA error report into one debug line for the log, and sets the sound library's log
 * level through the environment.
 */
#include "engine/platform/AlsaLog.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace wg {
namespace {

void ToLog(const char* file, int line, const char* function, int error, const char* format, ...) {
    char message[512];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 511 characters and the terminator.
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    std::string text = std::string("ALSA ") + (function ? function : "?") + ": " + message;
    if (error != 0) text += std::string(" (") + snd_strerror(error) + ")";
    Log::Debug(text);
}

}  // namespace

void RouteAlsaErrorsToLog() {
    snd_lib_error_set_handler(ToLog);
    // With overwrite 0, a level already set in the environment stays.
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
}

}  // namespace wg
