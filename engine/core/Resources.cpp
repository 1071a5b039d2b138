/*
 * Finds data files by relative path in an ordered list of root folders and reads them as text,
 * inflating gzip, or as raw bytes. FindFile settles which file a name means, and LoadText and
 * LoadBytes both go through it, while LoadTextFile takes a path already known and ListFiles merges
 * a folder across the roots. The root list is the only shared state: a lookup holds on to the list
 * it started with, so SetRoots can replace it meanwhile.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include <zlib.h>

#include "engine/core/Log.h"

namespace wg {
namespace fs = std::filesystem;
namespace {

// An installed copy keeps its data in share/wordgame beside its own bin/, wherever it was put.
std::optional<fs::path> InstalledDataFolder() {
    // With the program at /opt/game/bin/wordgame, two parent steps give /opt/game and the result
    // is /opt/game/share/wordgame. The link names the real executable, so the working directory
    // does not matter.
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    fs::path data = program.parent_path().parent_path() / "share" / "wordgame";
    if (!fs::is_directory(data, ec)) return std::nullopt;
    return data;
}

std::vector<fs::path> DefaultRoots() {
    // The environment points a run elsewhere; then an installed copy's own data; then the
    // build tree's committed and generated assets.
    const char* assets = std::getenv("WG_ASSETS_DIR");
    const char* generated = std::getenv("WG_GENERATED_DIR");
    // Setting either variable is enough to skip the installed data; the one left unset then falls
    // back to its build-time folder.
    if (!assets && !generated) {
        if (auto installed = InstalledDataFolder()) return {*installed};
    }
    return {assets ? assets : WG_ASSETS_DIR, generated ? generated : WG_GENERATED_DIR};
}

// Background jobs look files up while a test on the main thread may set other roots: readers
// take the list as it stands, a change replaces it whole.
using RootsList = std::shared_ptr<const std::vector<fs::path>>;
std::mutex gRootsMutex;

// Hold gRootsMutex while using the returned reference, since SetRoots assigns through it. The
// defaults are worked out on the first call.
RootsList& CurrentRoots() {
    static RootsList roots = std::make_shared<const std::vector<fs::path>>(DefaultRoots());
    return roots;
}

RootsList RootList() {
    std::lock_guard lock(gRootsMutex);
    return CurrentRoots();
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The whole of a gzip file's text; nothing when it is damaged or cut short.
std::optional<std::string> Inflate(const std::string& packed) {
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
    // format.
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = uInt(packed.size());
    std::string text;
    char chunk[1 << 16];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        // Appended before the status is looked at, because the call that reports the end can also
        // deliver bytes: 150000 bytes of text arrive as 65536, 65536 and 18928.
        text.append(chunk, sizeof chunk - stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;  // cut short
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return text;
}

}  // namespace

std::vector<fs::path> Resources::Roots() {
    return *RootList();
}

void Resources::SetRoots(std::vector<fs::path> roots) {
    // An empty list brings back the defaults, reading the environment afresh. The new list is
    // built before the lock is taken, so readers wait only for the pointer swap.
    auto replaced = std::make_shared<const std::vector<fs::path>>(roots.empty() ? DefaultRoots()
                                                                                : std::move(roots));
    std::lock_guard lock(gRootsMutex);
    CurrentRoots() = std::move(replaced);
}

std::optional<fs::path> Resources::FindFile(std::string_view path,
                                            std::initializer_list<const char*> extensions) {
    std::error_code ec;
    const RootsList roots = RootList();
    // Root order outranks extension order: for "en", LoadText tries en.txt, en.txt.gz and then
    // plain en in the first root before it looks in the second. A file that cannot be examined
    // counts as absent.
    for (const fs::path& root : *roots) {
        for (const char* extension : extensions) {
            fs::path candidate = root / (std::string(path) + extension);
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
        fs::path candidate = root / std::string(path);
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = FindFile(path, {".txt", ".txt.gz"});
    if (!file) return std::nullopt;
    return LoadTextFile(*file);
}

std::optional<std::string> Resources::LoadTextFile(std::filesystem::path file) {
    std::error_code ec;
    // Lets a caller name words.txt when only words.txt.gz exists; a plain file wins if both do.
    if (!fs::is_regular_file(file, ec) && file.extension() != ".gz") file += ".gz";
    auto content = ReadFile(file);
    if (!content || file.extension() != ".gz") return content;
    auto text = Inflate(*content);
    if (!text) Log::Error("Text resource " + file.string() + " is damaged: it does not inflate");
    return text;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(
    std::string_view path, std::initializer_list<const char*> extensions) {
    auto file = FindFile(path, extensions);
    if (!file) return std::nullopt;
    // The bytes are returned as stored, so a gzip file stays packed here.
    auto text = ReadFile(*file);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

std::vector<std::string> Resources::ListFiles(std::string_view folder,
                                              std::initializer_list<const char*> extensions) {
    // The set drops a name found in several roots or under several extensions, and keeps the
    // result sorted.
    std::set<std::string> found;
    std::error_code ec;
    const RootsList roots = RootList();
    for (const fs::path& root : *roots) {
        const fs::path dir = root / std::string(folder);
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file(ec)) continue;
            // Only the last extension counts: en.txt.gz is matched as .gz and listed as en.txt.
            const std::string ext = entry.path().extension().string();
            const bool wanted =
                extensions.size() == 0 || std::any_of(extensions.begin(), extensions.end(),
                                                      [&](const char* e) { return ext == e; });
            if (!wanted) continue;
            found.insert(std::string(folder) + "/" + entry.path().stem().string());
        }
    }
    return {found.begin(), found.end()};
}

}  // namespace wg
