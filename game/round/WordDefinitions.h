#pragma once
// What a word means, read from the "Text/definitions" resource the first time anyone asks.
// The file is a block index and zlib blocks (DefinitionsFormat.h): opening it reads the index,
// a lookup inflates the one block the word falls in. A missing or damaged resource is logged
// once and every lookup then answers that nothing is known; the game goes on. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct WordSense {
    std::string partOfSpeech;  // "noun", "verb", "adjective", "adverb"
    std::string lemma;         // the base form the glosses belong to ("cat" for "cats")
    std::vector<std::string> glosses;
};

class WordDefinitions {
public:
    enum class Availability { Unopened, Available, Unavailable };

    // The senses of `word` (lower case), empty when the resource does not define it.
    static std::vector<WordSense> Lookup(std::string_view word);
    // Whether the resource could be read (opens it on first use).
    static bool IsAvailable();
    // Forgets the open resource, so the next lookup reads it again (tests point Resources at
    // fixtures and call this).
    static void Reset();

    // Reads a resource from bytes, for tests and fuzzing; false for a damaged one.
    static bool OpenFromBytes(std::vector<uint8_t> bytes);

    WordDefinitions() = delete;
};
