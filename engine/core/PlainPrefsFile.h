#pragma once
// The plain preference store's file: a JSON document {"format": 1, "entries": {name: {type:
// value}}}. Reading never gives up on a whole file for the sake of a damaged part: a document
// that no longer parses is searched entry by entry, so every entry whose own bytes are intact
// is recovered.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace wg::prefsfile {

using Value = std::variant<int, float, std::string>;
using Entries = std::map<std::string, Value, std::less<>>;

struct Loaded {
    enum class State {
        Missing,     // no file
        Clean,       // every byte as the store wrote it
        Damaged,     // read, but parts were lost or the document around them is broken
        Unreadable,  // cannot be read as a file at all (a folder in its place, an I/O error)
    };
    State state = State::Missing;
    Entries entries;      // everything that could be recovered
    std::string problem;  // what was wrong, for Damaged and Unreadable
};

Loaded Read(const std::filesystem::path& file);
// Never fails: invalid UTF-8 in a text is replaced rather than refused.
std::string Encode(const Entries& entries);

}  // namespace wg::prefsfile
