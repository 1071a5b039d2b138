/*
 * Turns the argument list into an AppOptions, driven by one table. ParseOptions looks each
 * argument up in kOptions, takes the following argument as its value when the row names one, and
 * runs the row's Apply; the first failure ends the parse with a message. Settle runs once at the
 * end, over the finished options. UsageText prints from the same table, so a new row is parsed and
 * documented together.
 */
#include "app/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "game/core/Modes.h"
#include "services/ads/StandInSettings.h"

namespace {

// One command-line option: its spelling, the word shown for its value (none for a flag), the
// help line, and what it does to the options. `Apply` returns false on a bad value, with `error`
// filled when "bad OPTION VALUE" would not say enough. New options are one more row of kOptions.
struct OptionSpec {
    const char* name;
    const char* value;  // nullptr: a flag that takes no value
    const char* help;   // may hold '\n' for a continuation line
    // A plain function pointer, so a row can use a template instance or a lambda, but the lambda
    // must capture nothing.
    bool (*Apply)(AppOptions& options, const std::string& value, std::string& error);
};

// Accepts a whole decimal number from 0 up. from_chars must stop exactly at the end, so "12x", "
// 12", "+12" and empty text fail, as does a number too large for long. `out` can already hold a
// refused value such as -3, so use it only when this returns true.
bool ParseCount(const std::string& text, long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

bool ParseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The test for empty text is needed because strtod on "" stops at the terminator at once,
    // which would pass for a clean 0. The other tests refuse trailing text such as "5s", then NaN,
    // infinities and negative numbers; 0 is accepted.
    return !text.empty() && end && *end == '\0' && std::isfinite(out) && out >= 0;
}

// The mode names the level select shows ("Rapid Fire") and the members' names ("RapidFire"),
// in any case, all name the same mode.
std::optional<std::string> ModeMemberName(const std::string& text) {
    // Blanks are dropped and letters lowered, so "Rapid Fire" and "RAPIDFIRE" both become
    // "rapidfire".
    std::string key;
    for (char c : text)
        if (c != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const ModeInfo& mode : kModes) {
        std::string lower;
        for (const char* c = mode.name; *c; ++c)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        // The table's spelling is returned, not the typed one. Only the typed text loses its
        // blanks, so a name in kModes must contain none to be found.
        if (key == lower) return std::string(mode.name);
    }
    return std::nullopt;
}

// The target field is a template argument because Apply has no room for captured state. A bad
// value leaves the error text empty, and ParseOptions then words it.
template <std::optional<double> AppOptions::*Field>
bool SecondsInto(AppOptions& options, const std::string& v, std::string&) {
    double s = 0;
    if (!ParseSeconds(v, s)) return false;
    options.*Field = s;
    return true;
}

// Both limits are inclusive: a side of 64 or 8192 pixels is accepted, 63 or 8193 is not.
constexpr int kMinScreenSide = 64;
constexpr int kMaxScreenSide = 8192;

bool ApplyScreen(AppOptions& options, const std::string& v, std::string& error) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // The fourth conversion is there to catch trailing text. "1080x1920" fills three fields and
    // passes, "1080x1920px" fills four and "1080" only one, so both are refused.
    if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x') {
        error = "bad --screen " + v + " (want WIDTHxHEIGHT, such as 1080x1920)";
        return false;
    }
    if (w < kMinScreenSide || h < kMinScreenSide || w > kMaxScreenSide || h > kMaxScreenSide) {
        error = "bad --screen " + v + ": each side must be " + std::to_string(kMinScreenSide) +
                " to " + std::to_string(kMaxScreenSide) + " pixels";
        return false;
    }
    options.screenWidth = w;
    options.screenHeight = h;
    return true;
}

// A flag's lambda returns the value of its own assignment, which is true, so it sets the option
// and reports success in one expression.
const OptionSpec kOptions[] = {
    {"--headless", nullptr, "run without a window (fixed 1/60 s steps unless --real-time)",
     [](AppOptions& o, const std::string&, std::string&) { return o.headless = true; }},
    {"--real-time", nullptr, "with --headless: real time steps, paced at 60 frames per second",
     [](AppOptions& o, const std::string&, std::string&) { return o.realTime = true; }},
    {"--fixed-step", "S", "seconds per frame instead of the real elapsed time",
     SecondsInto<&AppOptions::fixedStep>},
    {"--frames", "N", "stop after N frames",
     [](AppOptions& o, const std::string& v, std::string&) {
         // Zero passes ParseCount, so "--frames 0" is stored as a set value, distinct from leaving
         // the option out.
         long n = 0;
         if (!ParseCount(v, n)) return false;
         o.frames = n;
         return true;
     }},
    {"--seconds", "S", "stop after S seconds of game-loop time", SecondsInto<&AppOptions::seconds>},
    {"--screenshot", "FILE", "write what the window shows at the end of the run to FILE (PNG)",
     [](AppOptions& o, const std::string& v, std::string&) {
         o.screenshot = v;
         return true;
     }},
    {"--screen", "WxH", "with --headless: the screen size in pixels (default 1080x1920)",
     ApplyScreen},
    {"--scene", "NAME",
     "open the scene NAME instead of the first one (e.g. showcase); levelselect,\n"
     "game and chibicreator open after the loader, playing as a guest",
     [](AppOptions& o, const std::string& v, std::string&) {
         o.scene = v;
         return true;
     }},
    {"--autoplay", "ROUNDS",
     "a bot plays ROUNDS rounds through the real scenes, printing a\n"
     "summary of each and its totals, then stops (on the profile in\n"
     "$WORDGAME_DATA_DIR when that is set, else on a throwaway one)",
     [](AppOptions& o, const std::string& v, std::string& error) {
         long n = 0;
         // The comma expression fills `error` and still returns false. The upper bound also keeps
         // the narrowing to int below from changing the number.
         if (!ParseCount(v, n) || n < 1 || n > 1000000)
             return error = "bad --autoplay " + v + " (1 to 1000000 rounds)", false;
         o.autoplayRounds = static_cast<int>(n);
         return true;
     }},
    {"--mode", "NAME",
     "with --autoplay: Normal, Combos, \"Rapid Fire\", \"Daily Word\" or Practice",
     [](AppOptions& o, const std::string& v, std::string& error) {
         auto mode = ModeMemberName(v);
         if (!mode)
             return error = "unknown mode " + v +
                            " (Normal, Combos, Rapid Fire, Daily Word or Practice)",
                    false;
         o.autoplayMode = *mode;
         return true;
     }},
    {"--sign-in", nullptr,
     "with --autoplay: sign in on the title instead of playing as a\n"
     "guest, and check at the end that the cloud holds the coins",
     [](AppOptions& o, const std::string&, std::string&) { return o.autoplaySignIn = true; }},
    {"--seed", "N", "seed every random draw, for a repeatable run",
     [](AppOptions& o, const std::string& v, std::string&) {
         // Parsed here instead of through ParseCount so that the whole unsigned 64-bit range can
         // be a seed; from_chars takes no minus sign for an unsigned type.
         uint64_t n = 0;
         const char* end = v.data() + v.size();
         auto [ptr, ec] = std::from_chars(v.data(), end, n);
         if (v.empty() || ec != std::errc() || ptr != end) return false;
         o.seed = n;
         return true;
     }},
    {"--ads", "NAME=FLAGS",
     "how a desktop advert network behaves (AdMob, CirrusAds,\n"
     "Chartboost; FLAGS: latency:S, failload, failshow, unsupported,\n"
     "stuck, failclick, ok); also WORDGAME_ADS=\"NAME=FLAGS;...\"",
     [](AppOptions& o, const std::string& v, std::string& error) {
         // The setting is only checked here and kept as text; ConfigureRun applies it. Repeated
         // --ads options add up in the order given, where a repeated --scene keeps just the last.
         std::string problem;
         if (!wg::services::ads::StandIns::Check(v, problem))
             return error = "bad --ads: " + problem, false;
         o.adSettings.push_back(v);
         return true;
     }},
    {"--services-url", "URL",
     "use the game-services server at URL (also $WORDGAME_SERVICES_URL)\n"
     "instead of starting one inside the game",
     [](AppOptions& o, const std::string& v, std::string&) {
         o.servicesUrl = v;
         return true;
     }},
    {"--services-account", "NAME",
     "sign in as the device account NAME (also\n"
     "$WORDGAME_SERVICES_ACCOUNT): two installs, one player",
     [](AppOptions& o, const std::string& v, std::string&) {
         o.servicesAccount = v;
         return true;
     }},
    {"--help", nullptr, "this text",
     [](AppOptions& o, const std::string&, std::string&) { return o.help = true; }},
};

// Names must match exactly: "--seed=5" or a shortened name gives null, which the caller reports as
// an unknown option.
const OptionSpec* FindOption(const std::string& arg) {
    if (arg == "-h") return FindOption("--help");
    for (const OptionSpec& spec : kOptions)
        if (arg == spec.name) return &spec;
    return nullptr;
}

// What the options imply for each other once all are read.
void Settle(AppOptions& options, std::span<const std::string> given) {
    // `given` holds the option names the command line used, values left out.
    if (options.headless && !options.realTime && !options.fixedStep) options.fixedStep = 1.0 / 60;
    // The options alone cannot show what was typed: "--mode Normal" leaves the same autoplayMode
    // as no --mode at all. The notes therefore look at the names. They do not fail the parse; the
    // options are still returned.
    auto named = [&](const char* name) {
        for (const std::string& arg : given)
            if (arg == name) return true;
        return false;
    };
    if (named("--mode") && !options.autoplayRounds)
        options.notes.push_back("--mode is ignored without --autoplay");
    if (named("--sign-in") && !options.autoplayRounds)
        options.notes.push_back("--sign-in is ignored without --autoplay (press the button)");
    if (named("--screen") && !options.headless)
        options.notes.push_back("--screen is ignored without --headless (resize the window)");
    // The field itself is enough here, since it starts false and only --real-time sets it.
    if (options.realTime && !options.headless)
        options.notes.push_back("--real-time is ignored without --headless");
}

}  // namespace

std::string UsageText() {
    std::string text = "Usage: wordgame [OPTION]...\n";
    constexpr size_t kHelpColumn = 22;
    for (const OptionSpec& spec : kOptions) {
        std::string left = std::string("  ") + spec.name;
        if (spec.value) left += std::string(" ") + spec.value;
        // Pads to the help column, or to two blanks past a longer name so that name and help never
        // touch. "  --frames N" has 12 characters and grows to 22; "  --services-account NAME" has
        // 25 and grows to 27.
        left.resize(std::max(left.size() + 2, kHelpColumn), ' ');
        text += left;
        for (const char* c = spec.help; *c; ++c) {
            text += *c;
            if (*c == '\n') text += std::string(kHelpColumn, ' ');
        }
        text += '\n';
    }
    return text;
}

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions options;
    std::vector<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const OptionSpec* spec = FindOption(arg);
        if (!spec) {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        std::string value;
        if (spec->value) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value (" + spec->value + ")";
                return std::nullopt;
            }
            // The next argument is taken whatever it looks like, so "--scene --headless" asks for
            // a scene called "--headless". Advancing `i` keeps the loop from reading the value
            // again as an option.
            value = args[++i];
        }
        if (!spec->Apply(options, value, error)) {
            // Fills in the general wording, "bad --frames x" for example, when Apply gave none.
            // This relies on the caller passing `error` in empty, since old text would be kept
            // instead.
            if (error.empty()) error = "bad " + arg + " " + value;
            return std::nullopt;
        }
        // The table's name is recorded, so -h counts as --help, and a value that looks like an
        // option never enters the list.
        given.push_back(spec->name);
    }
    // Must follow the loop, so that the order of options does not matter: --headless alone gets
    // steps of 1/60 s, while "--fixed-step 0.5" keeps 0.5 whether it comes before or after
    // --headless.
    Settle(options, given);
    return options;
}
