// The game's side of the fixture check: reads every fixture with the game's reader and writes
// it again with the game's writer, so that the standard reader can judge what the game writes.
//
//   nrbf_roundtrip FIXTURES OUT            OUT/CASE.nrbf for every FIXTURES/CASE.nrbf
//   nrbf_roundtrip --snapshot CASE.nrbf DATA   the case written as DATA/nmb.txt, the way the
//                                              game writes its snapshot file
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "game/persistence/NrbfReader.h"
#include "game/persistence/NrbfWriter.h"
#include "game/persistence/Serialization.h"

namespace {
namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<TextMap> ReadCase(const fs::path& file) {
    nrbf::ReadResult read = nrbf::ReadTextDictionary(ReadFile(file));
    if (read.outcome != nrbf::ReadOutcome::TextDictionary) {
        std::fprintf(stderr, "REFUSED  %s\n", file.filename().c_str());
        return std::nullopt;
    }
    return read.map;
}

int RoundTrip(const fs::path& fixtures, const fs::path& out) {
    fs::create_directories(out);
    int failures = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(fixtures)) {
        if (entry.path().extension() != ".nrbf") continue;
        std::optional<TextMap> map = ReadCase(entry.path());
        if (!map) {
            ++failures;
            continue;
        }
        const std::vector<std::uint8_t> written = nrbf::WriteTextDictionary(*map);
        std::ofstream(out / entry.path().filename(), std::ios::binary)
            .write(reinterpret_cast<const char*>(written.data()),
                   static_cast<std::streamsize>(written.size()));
        const bool same = written == ReadFile(entry.path());
        std::printf("%s %s\n", same ? "same     " : "other    ", entry.path().filename().c_str());
    }
    return failures == 0 ? 0 : 1;
}

int Snapshot(const fs::path& fixture, const fs::path& data) {
    std::optional<TextMap> map = ReadCase(fixture);
    if (!map) return 1;
    SaveMap save;
    for (const auto& [key, value] : *map)
        save.Set(key, value);
    wg::Paths::SetPersistentDataPath(data);
    Serialization::StoreSave(save);
    return fs::exists(Serialization::FilePath()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--snapshot") return Snapshot(args[1], args[2]);
    if (args.size() == 2 && args[0] != "--snapshot") return RoundTrip(args[0], args[1]);
    std::fputs("usage: nrbf_roundtrip FIXTURES OUT | --snapshot CASE.nrbf DATA\n", stderr);
    return 2;
}
