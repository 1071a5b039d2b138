#pragma once
// Records log lines for assertions while it is alive (and still prints them, for failures).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace wg::harness {

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogCapture final : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    void Write(LogLevel level, std::string_view line) override;

    const std::vector<LogLine>& Lines() const { return lines_; }
    // Lines at `level` whose text contains `fragment`.
    size_t Count(LogLevel level, std::string_view fragment = {}) const;
    bool Contains(LogLevel level, std::string_view fragment) const {
        return Count(level, fragment) > 0;
    }
    size_t Errors() const { return Count(LogLevel::Error); }
    void Clear() { lines_.clear(); }
    void SetEcho(bool echo) { echo_ = echo; }

private:
    std::vector<LogLine> lines_;
    LogSink* previous_ = nullptr;
    bool echo_ = false;
};

}  // namespace wg::harness
