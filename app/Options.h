#pragma once
// Command-line options of the wordgame program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    bool realTime = false;  // with --headless: real time steps instead of fixed ones
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<double> fixedStep;  // headless runs default to 1/60 s steps
    std::string screenshot;           // write the last frame to this PNG
    int screenWidth = 1080;           // of the headless screen
    int screenHeight = 1920;
    std::string scene;  // open this scene instead of the first in build order
    bool help = false;
    // --autoplay ROUNDS: a bot plays that many rounds through the scenes, then the run ends.
    std::optional<int> autoplayRounds;
    std::string autoplayMode = "Normal";  // a mode's member name: Normal, Combos, RapidFire...
    bool autoplaySignIn = false;          // the bot signs in on the title
    std::optional<uint64_t> seed;         // of every random draw, for repeatable runs
    // --ads NAME=FLAGS, as given (checked by the parser): how a desktop advert network behaves.
    std::vector<std::string> adSettings;
    std::string servicesUrl;      // a remote game-services server instead of the embedded one
    std::string servicesAccount;  // the device account to sign in as instead of this install's
    // Options that were accepted but have no effect in this combination, worded for the player.
    std::vector<std::string> notes;
};

// Parses argv (without the program name); on a bad option returns nullopt and fills `error`.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
// The --help text, one line per option of the table in Options.cpp.
std::string UsageText();
