#pragma once
// Fuzz targets feed millions of damaged inputs, each of which the game reports in a log line:
// those lines say nothing here and would drown a crash report, so they go nowhere.
#include <string_view>

#include "engine/core/Log.h"

namespace fuzzing {

inline void SilenceLog() {
    static struct Discard final : wg::LogSink {
        void Write(wg::LogLevel, std::string_view) override {}
    } discard;
    wg::Log::SetSink(&discard);
}

}  // namespace fuzzing
