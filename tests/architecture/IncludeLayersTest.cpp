// Reads every quoted #include under engine/, services/, server/ and game/ and holds it against
// the layers that docs/architecture.md draws: a file may include its own folder and the folders
// below it, never one above or beside it. A failure names the file, the line, the include and
// the rule it breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The source trees and what each may include besides itself. The app, tools, tests and benches
// sit on top of all of them and are not checked.
const std::map<std::string, std::set<std::string>> kTrees = {
    {"engine", {}},
    {"services", {"engine"}},
    {"server", {"engine"}},
    {"game", {"engine", "services"}},
};

// The floors of game/, lowest first: a folder may include those below it.
const std::vector<std::string> kGameFloors = {
    "core",          // session state, the profile, preferences, mode table, shared types
    "presentation",  // sound, background, effects, scrolling
    "characters",    // the animated characters and the creator's parts
    "progression",   // status bar, records, reward popups
    "round",         // the round's rules, board, HUD and end panel
    "menus",         // menus, popups, store, adverts, button actions, desktop keys
    "persistence",   // snapshot file and cloud synchronisation
    "startup",       // loader, scene flow, the profile's start-up glue
    "signin",        // account sign-in
    "scenes",        // builders of every scene and template
    "autoplay",      // the self-playing demo
};

// Includes that point up today, waiting for work under way: the round and the reward popups
// reach the menu controller (the modal layer and the prize draws are moving out of it), and the
// menus ask the scene flow which scene is showing and build the advert's card with the scene kit.
// Each entry is one file and the include it may still make; the list only shrinks: an entry
// whose include is gone fails the test until it is removed here.
const std::set<std::pair<std::string, std::string>> kAwaiting = {
    {"game/menus/ButtonController.cpp", "game/startup/SceneController.h"},
    {"game/menus/Interstitial.cpp", "game/scenes/SceneKit.h"},
    {"game/menus/StoreController.cpp", "game/startup/SceneController.h"},
    {"game/round/HUDMissedWords.cpp", "game/menus/MenuController.h"},
    {"game/round/HintController.cpp", "game/menus/MenuController.h"},
    {"game/round/HintController.cpp", "game/menus/Popup.h"},
};

struct Include {
    std::string file;  // relative to the source root, with forward slashes
    int line = 0;
    std::string path;  // as written between the quotes
};

std::string FirstPart(const std::string& path, size_t skip = 0) {
    size_t start = 0;
    for (size_t i = 0; i < skip; ++i) {
        start = path.find('/', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    const size_t end = path.find('/', start);
    return end == std::string::npos ? std::string() : path.substr(start, end - start);
}

// The path of a quoted include on `line` ("game/core/Prefs.h"), or nothing.
std::optional<std::string> QuotedInclude(std::string_view line) {
    const auto skipBlanks = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
    };
    skipBlanks();
    if (!line.starts_with('#')) return std::nullopt;
    line.remove_prefix(1);
    skipBlanks();
    if (!line.starts_with("include")) return std::nullopt;
    line.remove_prefix(7);
    skipBlanks();
    if (!line.starts_with('"')) return std::nullopt;
    const size_t end = line.find('"', 1);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(line.substr(1, end - 1));
}

std::vector<Include> ReadIncludes(const fs::path& root) {
    std::vector<Include> found;
    for (const auto& [tree, allowed] : kTrees) {
        for (const auto& entry : fs::recursive_directory_iterator(root / tree)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".inl"))
                continue;
            std::ifstream in(entry.path());
            std::string text;
            for (int number = 1; std::getline(in, text); ++number) {
                if (std::optional<std::string> path = QuotedInclude(text))
                    found.push_back(
                        {fs::relative(entry.path(), root).generic_string(), number, *path});
            }
        }
    }
    return found;
}

std::string Floors(size_t below) {
    std::string names;
    for (size_t i = 0; i < below; ++i) names += (i ? ", " : "") + kGameFloors[i];
    return names.empty() ? "none" : names;
}

// Why `include` breaks the trees' order, or nothing when it keeps it.
std::optional<std::string> Broken(const Include& include) {
    // Anything else is a system or library header ("SDL.h", "nlohmann/json.hpp").
    static const std::set<std::string> kProjectFolders = {
        "app", "bench", "engine", "fuzz", "game", "server", "services", "tests", "tools"};
    const std::string from = FirstPart(include.file);
    const std::string to = FirstPart(include.path);
    if (to == from || !kProjectFolders.contains(to)) return std::nullopt;
    const std::set<std::string>& allowed = kTrees.at(from);
    if (allowed.contains(to)) return std::nullopt;
    std::string may;
    for (const std::string& tree : allowed)
        may += (may.empty() ? "" : ", ") + tree + "/";
    return from + "/ may include only itself" + (may.empty() ? "" : " and " + may) + ", not " + to +
           "/";
}

std::optional<std::string> BrokenInsideGame(const Include& include) {
    if (FirstPart(include.file) != "game" || FirstPart(include.path) != "game") return std::nullopt;
    const std::string from = FirstPart(include.file, 1);
    const std::string to = FirstPart(include.path, 1);
    if (from == to) return std::nullopt;
    const auto floorOf = [](const std::string& folder) {
        return std::find(kGameFloors.begin(), kGameFloors.end(), folder) - kGameFloors.begin();
    };
    const size_t fromFloor = floorOf(from), toFloor = floorOf(to);
    if (fromFloor == kGameFloors.size())
        return "game/" + from + "/ has no floor: add it to the layers (docs/architecture.md)";
    if (toFloor == kGameFloors.size())
        return "game/" + to + "/ has no floor: add it to the layers (docs/architecture.md)";
    if (toFloor < fromFloor) return std::nullopt;
    return "game/" + from + "/ may include only the floors below it (" + Floors(fromFloor) +
           "), not game/" + to + "/, which is " + (toFloor == fromFloor ? "beside" : "above") +
           " it";
}

TEST(IncludeLayers, EveryIncludePointsDown) {
    const std::vector<Include> includes = ReadIncludes(WG_SOURCE_DIR);
    ASSERT_GT(includes.size(), 100u) << "no sources found under " << WG_SOURCE_DIR;
    std::set<std::pair<std::string, std::string>> awaitingSeen;
    for (const Include& include : includes) {
        std::optional<std::string> why = Broken(include);
        if (!why) why = BrokenInsideGame(include);
        if (!why) continue;
        if (kAwaiting.contains({include.file, include.path})) {
            awaitingSeen.insert({include.file, include.path});
            continue;
        }
        ADD_FAILURE() << include.file << ":" << include.line << " includes \"" << include.path
                      << "\": " << *why;
    }
    for (const auto& entry : kAwaiting)
        EXPECT_TRUE(awaitingSeen.contains(entry))
            << entry.first << " no longer includes \"" << entry.second
            << "\" against the layers: remove it from kAwaiting";
}

// The checker itself, on includes made up for it: each rule fires where it should and names it.
TEST(IncludeLayers, NamesTheRuleAnIncludeBreaks) {
    struct Case {
        Include include;
        const char* expected;  // a part of the message; empty when the include keeps the layers
    };
    const Case cases[] = {
        {{"engine/core/Engine.cpp", 3, "game/core/StaticData.h"},
         "engine/ may include only itself, not game/"},
        {{"server/main.cpp", 3, "services/ads/AdMob.h"}, "not services/"},
        {{"services/ads/AdMob.cpp", 3, "engine/core/Log.h"}, ""},
        {{"game/core/Prefs.cpp", 3, "game/menus/MenuController.h"},
         "game/core/ may include only the floors below it (none), not game/menus/, which is above"},
        {{"game/round/Tile.cpp", 3, "game/presentation/SoundController.h"}, ""},
        {{"game/round/Tile.cpp", 3, "game/round/TileController.h"}, ""},
        {{"game/newfolder/X.cpp", 3, "game/core/Prefs.h"}, "game/newfolder/ has no floor"},
        {{"game/core/X.cpp", 3, "SDL.h"}, ""},
    };
    for (const Case& c : cases) {
        std::optional<std::string> why = Broken(c.include);
        if (!why) why = BrokenInsideGame(c.include);
        if (*c.expected == '\0') {
            EXPECT_FALSE(why) << c.include.file << " -> " << c.include.path << ": " << *why;
        } else {
            ASSERT_TRUE(why) << c.include.file << " -> " << c.include.path;
            EXPECT_NE(why->find(c.expected), std::string::npos) << *why;
        }
    }
}

}  // namespace
