/*
 * Turns NAME=FLAGS text into settings held in one process-wide array. Configure and Check share a
 * parser that works on a copy of the network's current settings, so a bad flag late in the list
 * leaves nothing half applied, and only Configure writes the copy back. ConfigureFromEnvironment
 * cuts a ';' list into assignments and passes each to Configure.
 */
#include "services/ads/StandInSettings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/compat/FloatText.h"
#include "services/ads/AdMob.h"
#include "services/ads/Chartboost.h"
#include "services/ads/CirrusAds.h"

namespace wg::services::ads {
namespace {

// A name's position is also the index of its settings in All(), whose size follows this list. The
// error text in Parse spells the names out separately and has to be kept in step.
constexpr std::array<std::string_view, 3> kNetworks{"AdMob", "CirrusAds", "Chartboost"};

std::array<StandInSettings, kNetworks.size()>& All() {
    static std::array<StandInSettings, kNetworks.size()> settings{};
    return settings;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, and a plain char
               // may be negative, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

int IndexOf(std::string_view network) {
    for (size_t i = 0; i < kNetworks.size(); ++i) {
        if (SameName(kNetworks[i], network)) return static_cast<int>(i);
    }
    return -1;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

bool ApplyFlag(std::string_view flag, StandInSettings& s, std::string& error) {
    if (flag.starts_with("latency:")) {
        // Skips the 8 characters of "latency:", so "latency:0.5" leaves "0.5".
        const std::string_view number = flag.substr(8);
        double seconds = -1;
        const auto [end, ec] =
            wg::FloatFromText(number.data(), number.data() + number.size(), seconds);
        // The end check refuses a number followed by other text. Writing !(seconds >= 0) also
        // catches NaN, which seconds < 0 would let through.
        if (ec != std::errc() || end != number.data() + number.size() || !(seconds >= 0) ||
            seconds > 3600) {
            error = "latency wants seconds from 0 to 3600, not \"" + std::string(number) + "\"";
            return false;
        }
        s.loadSeconds = seconds;
    } else if (flag == "failload") {
        s.failLoad = true;
    } else if (flag == "failshow") {
        s.failShow = true;
    } else if (flag == "unsupported") {
        s.unsupported = true;
    } else if (flag == "stuck") {
        s.stuck = true;
    } else if (flag == "failclick") {
        s.failClick = true;
    } else if (flag == "ok") {
        // Clears the flags before it in the same list too: "failload,ok,stuck" ends with only
        // stuck set.
        s = {};
    } else {
        error = "unknown advert setting \"" + std::string(flag) +
                "\" (latency:S, failload, failshow, unsupported, stuck, failclick, ok)";
        return false;
    }
    return true;
}

}  // namespace

StandInSettings& StandIns::Settings(std::string_view network) {
    const int index = IndexOf(network);
    static StandInSettings unknown;
    if (index < 0) {
        // Callers get a writable reference even for an unknown name. Resetting this shared object
        // on each such lookup keeps an earlier caller's writes from showing up in the next one.
        unknown = {};
        return unknown;
    }
    return All()[static_cast<size_t>(index)];
}

namespace {

// Reads "NAME=FLAGS" into the settings of that network as they would become.
bool Parse(std::string_view assignment, int& index, StandInSettings& changed, std::string& error) {
    const size_t eq = assignment.find('=');
    if (eq == std::string_view::npos) {
        error = "advert settings look like NAME=FLAGS, not \"" + std::string(assignment) + "\"";
        return false;
    }
    const std::string_view name = Trim(assignment.substr(0, eq));
    index = IndexOf(name);
    if (index < 0) {
        error =
            "no advert network named \"" + std::string(name) + "\" (AdMob, CirrusAds, Chartboost)";
        return false;
    }
    // Starting from the current settings makes assignments add up: "admob=failload" followed by
    // "admob=stuck" leaves both set.
    changed = All()[static_cast<size_t>(index)];
    std::string_view flags = assignment.substr(eq + 1);
    while (!flags.empty()) {
        const size_t comma = flags.find(',');
        // Without a comma, substr receives npos and takes the rest. Empty pieces are skipped, so
        // "admob=" parses and changes nothing.
        const std::string_view flag = Trim(flags.substr(0, comma));
        if (!flag.empty() && !ApplyFlag(flag, changed, error)) return false;
        if (comma == std::string_view::npos) break;
        flags.remove_prefix(comma + 1);
    }
    return true;
}

}  // namespace

bool StandIns::Check(std::string_view assignment, std::string& error) {
    int index = -1;
    StandInSettings changed;
    return Parse(assignment, index, changed, error);
}

bool StandIns::Configure(std::string_view assignment, std::string& error) {
    int index = -1;
    StandInSettings changed;
    if (!Parse(assignment, index, changed, error)) return false;
    All()[static_cast<size_t>(index)] = changed;
    return true;
}

void StandIns::ConfigureFromEnvironment() {
    const char* value = std::getenv("WORDGAME_ADS");
    if (!value) return;
    std::string_view rest(value);
    while (!rest.empty()) {
        const size_t semicolon = rest.find(';');
        const std::string_view one = Trim(rest.substr(0, semicolon));
        std::string error;
        // Each assignment stands alone, so one that fails to parse does not stop those after it.
        if (!one.empty() && !Configure(one, error)) Log::Warning("WORDGAME_ADS: " + error);
        if (semicolon == std::string_view::npos) break;
        rest.remove_prefix(semicolon + 1);
    }
}

void StandIns::Reset() {
    All().fill({});
    ResetNetworks();
}

void StandIns::ResetNetworks() {
    AdMob::ResetStandIn();
    CirrusAds::ResetStandIn();
    Chartboost::ResetStandIn();
}

}  // namespace wg::services::ads
