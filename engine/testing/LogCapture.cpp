/*
 * Installs itself as the log sink for its lifetime, storing each line and handing back the
 * previous sink at the end, so nested captures must end in reverse order.
 */
#include "engine/testing/LogCapture.h"

#include <cstdio>

namespace wg::harness {

LogCapture::LogCapture() {
    previous_ = Log::SetSink(this);
}

LogCapture::~LogCapture() {
    Log::SetSink(previous_);
}

void LogCapture::Write(LogLevel level, std::string_view line) {
    lines_.push_back({level, std::string(line)});
    if (echo_) std::fprintf(stderr, "[%s] %.*s\n", ToString(level), int(line.size()), line.data());
}

size_t LogCapture::Count(LogLevel level, std::string_view fragment) const {
    size_t count = 0;
    for (const auto& line : lines_) {
        // An empty fragment matches every line.
        if (line.level == level && line.text.find(fragment) != std::string::npos) ++count;
    }
    return count;
}

}  // namespace wg::harness
