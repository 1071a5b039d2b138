#pragma once
// How each desktop stand-in of an advertising network behaves, so that every notification a
// network can send is reachable by hand and in tests. Set per network by name ("AdMob",
// "CirrusAds", "Chartboost", matched without regard to case):
//
//   wordgame --ads admob=latency:0.5,failload --ads cirrusads=unsupported
//   WORDGAME_ADS="chartboost=failshow;admob=stuck"
//
// Flags: `latency:S` seconds a load (or a start) takes, `failload` every load fails,
// `failshow` every show fails, `unsupported` the platform is not supported (every call fails),
// `stuck` a shown ad never completes (no close button, no completion), `failclick` clicks on
// the ad are not recorded. `ok` clears everything back to the defaults.
#include <string>
#include <string_view>

namespace wg::services::ads {

struct StandInSettings {
    double loadSeconds = 1.0;
    bool failLoad = false;
    bool failShow = false;
    bool unsupported = false;
    bool stuck = false;
    bool failClick = false;
};

class StandIns {
public:
    // The settings of one network ("AdMob", "CirrusAds", "Chartboost").
    static StandInSettings& Settings(std::string_view network);
    // Applies one "NAME=FLAGS" assignment; false with `error` filled when it does not parse (the
    // settings are then left as they were).
    static bool Configure(std::string_view assignment, std::string& error);
    // Whether an assignment would apply, without applying it.
    static bool Check(std::string_view assignment, std::string& error);
    // Applies the assignments in the environment variable WORDGAME_ADS (separated by ';'); a bad
    // one is logged and skipped.
    static void ConfigureFromEnvironment();
    // Every stand-in back to its state at launch, settings kept. Runs when the engine shuts
    // down: a network's state belongs to one run of the game.
    static void ResetNetworks();
    // Defaults for every network as well (tests).
    static void Reset();
};

}  // namespace wg::services::ads
