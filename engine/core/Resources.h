#pragma once
// Resources by path, such as "Text/endWords" or "Sounds/BUTTON CLICK 1": files looked up, in
// order, in the committed assets folder and the build tree's generated assets. Every call may be
// made from any thread (background jobs read word lists and images); SetRoots is for tests.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wg {

class Resources {
public:
    // A text resource; ".txt" is tried first, then ".txt.gz" (what an installed copy keeps,
    // inflated here whole), then the path as it is. A compressed file that does not inflate
    // logs an error naming it and reads as missing.
    static std::optional<std::string> LoadText(std::string_view path);
    // The text of a file outside the resource roots: `file` itself, else `file` + ".gz"
    // inflated, as LoadText reads them.
    static std::optional<std::string> LoadTextFile(std::filesystem::path file);
    static std::optional<std::vector<uint8_t>> LoadBytes(
        std::string_view path, std::initializer_list<const char*> extensions);
    // The first file that exists for `path` with one of the extensions (".png"), or as given.
    static std::optional<std::filesystem::path> FindFile(
        std::string_view path, std::initializer_list<const char*> extensions = {});
    // Resource paths (without extension) of the files directly inside `folder` in any root,
    // sorted, without duplicates.
    static std::vector<std::string> ListFiles(std::string_view folder,
                                              std::initializer_list<const char*> extensions = {});

    static std::vector<std::filesystem::path> Roots();
    // Replaces the search roots (tests point them at fixtures). Empty restores the defaults.
    static void SetRoots(std::vector<std::filesystem::path> roots);
};

}  // namespace wg
