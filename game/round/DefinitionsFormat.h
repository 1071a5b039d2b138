#pragma once
// The layout of the "Text/definitions" resource, shared by the build-time tool that writes it
// and the game, which reads it lazily. Little-endian throughout:
//
//   magic "WGDEFS01" (8 bytes)
//   u32 blockCount
//   blockCount index entries: u32 offset, u32 packedSize, u32 rawSize, u16 firstWordLength,
//                             the first word's bytes
//   the blocks: zlib streams, each holding up to ENTRIES_PER_BLOCK lines in word order:
//     word \t section [\t section ...] \n
//     section = part-of-speech letter (n, v, a, r), lemma, then each gloss after a UNIT mark
//
// Blocks are compressed on their own so that a lookup inflates one block of some 70 kilobytes,
// never the whole file.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace definitions {

inline constexpr std::string_view MAGIC = "WGDEFS01";
inline constexpr std::size_t ENTRIES_PER_BLOCK = 1024;
inline constexpr char SECTION_MARK = '\t';
inline constexpr char UNIT_MARK = '\x1f';
// A block never inflates to more than this; a larger claim marks a damaged file.
inline constexpr uint32_t MAX_RAW_BLOCK = 1u << 20;

// The part of speech a section letter names, as the popup shows it.
inline constexpr std::string_view PartOfSpeechName(char letter) {
    switch (letter) {
        case 'n':
            return "noun";
        case 'v':
            return "verb";
        case 'a':
            return "adjective";
        case 'r':
            return "adverb";
        default:
            return "";
    }
}

}  // namespace definitions
