/*
 * Filters each line by level, flattens it and passes it to the current sink. One mutex guards the
 * sink, the minimum level and the write itself, so lines from different threads do not interleave
 * and a sink must not log from its own Write.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace wg {
namespace {

class StderrSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view line) override {
        // The view may lack a terminating null, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(line.size()),
                     line.data());
    }
};

StderrSink gStderrSink;
LogSink* gSink = &gStderrSink;
LogLevel gMinimum = LogLevel::Info;
// Background work (asset decoding, service stand-ins) may log too.
std::mutex gMutex;

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(gMutex);
    if (level < gMinimum) return;
    // A line is one line: embedded newlines would break log readers and test assertions.
    std::string flat(line);
    for (char& c : flat) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    gSink->Write(level, flat);
}

LogSink* Log::SetSink(LogSink* sink) {
    std::lock_guard lock(gMutex);
    // The default sink is reported as nullptr, so handing the result back to SetSink restores it.
    LogSink* previous = gSink == &gStderrSink ? nullptr : gSink;
    gSink = sink ? sink : &gStderrSink;
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(gMutex);
    gMinimum = level;
}

}  // namespace wg
