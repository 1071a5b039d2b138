#pragma once
// A strict reader of the binary object format, enough to get a dictionary of text to text
// back from any valid producer. Every length and record type is checked against the bytes
// at hand; nothing is trusted, and nothing it refuses can crash it.
#include <cstdint>
#include <span>

#include "game/core/SaveValue.h"

namespace nrbf {

enum class ReadOutcome {
    TextDictionary,  // the root object is a dictionary of text to text: `map` holds it
    OtherObject,     // a well-formed stream whose root is null or some other kind of object
    Invalid,         // the bytes are not a stream this reader accepts
};

struct ReadResult {
    ReadOutcome outcome = ReadOutcome::Invalid;
    TextMap map;
};

// Reads from the start of the bytes up to the stream's end record; bytes after it (such as
// cipher padding) are ignored.
ReadResult ReadTextDictionary(std::span<const std::uint8_t> bytes);

}  // namespace nrbf
