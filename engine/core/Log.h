#pragma once
// Developer diagnostics: one line per call at three levels, and a debug level below them for
// the chatter of system libraries, dropped unless asked for. The player never sees these.
// Every call may be made from any thread: lines are written one at a time, under one lock, so a
// sink hears them in turn and is never written to once SetSink has replaced it.
#include <string>
#include <string_view>

namespace wg {

enum class LogLevel { Debug, Info, Warning, Error };

const char* ToString(LogLevel level);

// Where log lines go. The default sink writes to standard error; tests install a recorder.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

class Log {
public:
    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Installs a sink (nullptr restores the standard-error sink) and returns the previous one.
    static LogSink* SetSink(LogSink* sink);
    // Lines below this level are dropped before they reach the sink.
    static void SetMinimumLevel(LogLevel level);
};

}  // namespace wg
