#include "app/Options.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "services/ads/StandInSettings.h"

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
           "  --screen WxH        with --headless: the screen size in pixels (default 1080x1920)\n"
           "  --scene NAME        open the scene NAME instead of the first one (e.g. showcase)\n"
           "  --autoplay ROUNDS   a bot plays ROUNDS rounds through the real scenes, printing a\n"
           "                      summary of each, then stops (its profile is a throwaway)\n"
           "  --mode NAME         with --autoplay: Normal, Combos, RapidFire or DailyWord\n"
           "  --seed N            seed every random draw, for a repeatable run\n"
           "  --ads NAME=FLAGS    how a desktop advert network behaves (AdMob, CirrusAds,\n"
           "                      Chartboost; FLAGS: latency:S, failload, failshow, unsupported,\n"
           "                      stuck, failclick, ok); also WORDGAME_ADS=\"NAME=FLAGS;...\"\n"
           "  --services-url URL  use the game-services server at URL (also "
           "$WORDGAME_SERVICES_URL)\n"
           "                      instead of starting one inside the game\n"
           "  --services-account NAME  sign in as the device account NAME (also\n"
           "                      $WORDGAME_SERVICES_ACCOUNT): two installs, one player\n"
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
        } else if (arg == "--screen") {
            const std::string* v = value("a size such as 1080x2340");
            if (!v) return std::nullopt;
            int w = 0, h = 0;
            char x = 0;
            if (std::sscanf(v->c_str(), "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w < 64 ||
                h < 64 || w > 8192 || h > 8192) {
                error = "bad --screen " + *v + " (want WIDTHxHEIGHT)";
                return std::nullopt;
            }
            options.screenWidth = w;
            options.screenHeight = h;
        } else if (arg == "--scene") {
            const std::string* v = value("a scene name");
            if (!v) return std::nullopt;
            options.scene = *v;
        } else if (arg == "--autoplay") {
            const std::string* v = value("a number of rounds");
            long n = 0;
            if (!v || !ParseNumber(*v, n) || n < 1 || n > 1000000) {
                if (error.empty()) error = "bad --autoplay (1 or more rounds)";
                return std::nullopt;
            }
            options.autoplayRounds = static_cast<int>(n);
        } else if (arg == "--mode") {
            const std::string* v = value("a mode name");
            if (!v) return std::nullopt;
            if (*v != "Normal" && *v != "Combos" && *v != "RapidFire" && *v != "DailyWord") {
                error = "unknown mode " + *v + " (Normal, Combos, RapidFire or DailyWord)";
                return std::nullopt;
            }
            options.autoplayMode = *v;
        } else if (arg == "--seed") {
            const std::string* v = value("a number");
            unsigned long long n = 0;
            if (!v || !ParseNumber(*v, n)) {
                if (error.empty()) error = "bad --seed";
                return std::nullopt;
            }
            options.seed = n;
        } else if (arg == "--ads") {
            const std::string* v = value("NAME=FLAGS");
            if (!v) return std::nullopt;
            std::string problem;
            if (!wg::services::ads::StandIns::Check(*v, problem)) {
                error = "bad --ads: " + problem;
                return std::nullopt;
            }
            options.adSettings.push_back(*v);
        } else if (arg == "--services-url" || arg == "--services-account") {
            const std::string* v = value(arg == "--services-url" ? "a URL" : "an account name");
            if (!v) return std::nullopt;
            (arg == "--services-url" ? options.servicesUrl : options.servicesAccount) = *v;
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
