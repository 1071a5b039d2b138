#include "app/Options.h"

#include <charconv>
#include <cstdlib>

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    char* end = nullptr;
    if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(std::strtod(text.c_str(), &end));
    } else {
        out = static_cast<T>(std::strtol(text.c_str(), &end, 10));
    }
    return !text.empty() && end && *end == '\0' && out >= 0;
}

}  // namespace

const char* UsageText() {
    return "usage: wordgame [options]\n"
           "  --headless          run without a window (fixed 1/60 s steps unless --real-time)\n"
           "  --real-time         with --headless: real time steps, paced at 60 frames per second\n"
           "  --fixed-step S      seconds per frame instead of the real elapsed time\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game-loop time\n"
           "  --screenshot FILE   write what the window shows at the end of the run to FILE (PNG)\n"
           "  --scene NAME        open the scene NAME instead of the first one (e.g. showcase)\n"
           "  --help              this text\n";
}

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions options;
    bool realTime = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--real-time") {
            realTime = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frames") {
            const std::string* v = value("a number of frames");
            long n = 0;
            if (!v || !ParseNumber(*v, n))
                return error.empty() ? error = "bad --frames", std::nullopt : std::nullopt;
            options.frames = n;
        } else if (arg == "--seconds" || arg == "--fixed-step") {
            const std::string* v = value("a number of seconds");
            double s = 0;
            if (!v || !ParseNumber(*v, s))
                return error.empty() ? error = "bad " + arg, std::nullopt : std::nullopt;
            (arg == "--seconds" ? options.seconds : options.fixedStep) = s;
        } else if (arg == "--scene") {
            const std::string* v = value("a scene name");
            if (!v) return std::nullopt;
            options.scene = *v;
        } else if (arg == "--screenshot") {
            const std::string* v = value("a file name");
            if (!v) return std::nullopt;
            options.screenshot = *v;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    if (options.headless && !realTime && !options.fixedStep) options.fixedStep = 1.0 / 60;
    return options;
}
