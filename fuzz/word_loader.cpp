// Fuzzes the start-up loader's reading of the word lists: the line splitter, the white-space
// trim and the count parser on the whole input, then the loader scene itself on the input cut
// into its four lists at NUL bytes (a missing part is a missing resource). Any broken
// invariant aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/testing/HeadlessApp.h"
#include "game/core/TextReading.h"
#include "game/core/StaticData.h"
#include "game/scenes/LoaderScene.h"
#include "game/startup/MainLoader.h"

namespace {

// The input being run, reported with a broken invariant.
std::string_view currentInput;

void Fail(const char* check, int line) {
    std::fprintf(stderr, "word_loader: line %d: %s fails for this input (%zu bytes):\n", line,
                 check, currentInput.size());
    for (unsigned char c : currentInput) {
        std::fprintf(stderr, "%02x", c);
    }
    std::fprintf(stderr, "\n");
    std::abort();
}

#define Require(condition) ((condition) ? void() : Fail(#condition, __LINE__))

std::size_t CheckLines(std::string_view text) {
    std::size_t lines = 0, covered = 0;
    for (std::string_view line : TextReading::SplitToLines(std::optional<std::string_view>(text))) {
        ++lines;
        Require(line.find_first_of("\r\n") == std::string_view::npos);
        Require(line.data() >= text.data() &&
                line.data() + line.size() <= text.data() + text.size());
        covered += line.size();

        std::string_view trimmed = TextReading::Trim(line);
        Require(trimmed.data() >= line.data() &&
                trimmed.data() + trimmed.size() <= line.data() + line.size());
        Require(TextReading::Trim(trimmed) == trimmed);

        if (std::optional<int32_t> count = MainLoader::ParseCount(trimmed)) {
            Require(MainLoader::ParseCount(std::to_string(*count)) == count);
        }
    }
    Require(covered <= text.size());
    return lines;
}

// A fresh headless app for every input (an app kept in a static would outlive the UI's own
// statics at exit).
struct LoaderRig {
    wg::harness::HeadlessApp app;
    std::filesystem::path root = app.DataFolder() / "resources";

    LoaderRig() {
        wg::Log::SetMinimumLevel(wg::LogLevel::Error);
        app.Scenes().Register(kLoaderScene, BuildLoaderScene);
        app.Scenes().Register("title", [](wg::Scene&) {});
        wg::Resources::SetRoots({root});
    }
    ~LoaderRig() { wg::Resources::SetRoots({}); }
};

void RunLoader(std::string_view input) {
    LoaderRig rig;
    const char* names[] = {"endWords", "blockedWords", "startWords", "combinations"};
    std::vector<std::string_view> parts;
    std::filesystem::create_directories(rig.root / "Text");
    for (const char* name : names) {
        if (input.empty() && parts.size() > 0) {
            break;  // the rest are missing
        }
        std::size_t end = std::min(input.find('\0'), input.size());
        parts.push_back(input.substr(0, end));
        std::ofstream(rig.root / "Text" / (std::string(name) + ".txt"), std::ios::binary)
            << parts.back();
        input.remove_prefix(std::min(end + 1, input.size()));
    }

    StaticData::ResetSession();
    rig.app.LoadScene(kLoaderScene);
    Require(rig.app.StepUntil([] { return StaticData::IS_HASH_SETUP; }, 120));

    // The loader drops a byte-order mark in front of a list before it splits it.
    auto linesOf = [&](std::size_t i) {
        if (i >= parts.size()) {
            return std::size_t{0};
        }
        std::string_view part = parts[i];
        return CheckLines(part.starts_with("\xEF\xBB\xBF") ? part.substr(3) : part);
    };
    Require(StaticData::WORD_HASH->size() <= linesOf(0));
    Require(StaticData::BLOCKED_WORDS().size() <= linesOf(1));
    Require(StaticData::START_WORDS().size() == linesOf(2));
    std::size_t parseErrors = rig.app.Logs().Count(wg::LogLevel::Error, "FAILED TO PARSE");
    Require(StaticData::START_WORDS_COMBOS().size() + parseErrors == linesOf(3));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    currentInput = input;
    CheckLines(input);
    // The loader reads at most 337 lines a frame; larger inputs only add frames.
    if (size <= 8192) {
        RunLoader(input);
    }
    return 0;
}
