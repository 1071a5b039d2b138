#pragma once
// Builds record sequences byte by byte for the reader's tests, straight from the format's
// layout (little-endian 32-bit integers, texts with a 7-bit length prefix).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nrbftest {

inline const std::string kStringType =
    "[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]";
inline const std::string kDictionary =
    "System.Collections.Generic.Dictionary`2[" + kStringType + "," + kStringType + "]";
inline const std::string kComparer =
    "System.Collections.Generic.GenericEqualityComparer`1[" + kStringType + "]";
inline const std::string kPair =
    "System.Collections.Generic.KeyValuePair`2[" + kStringType + "," + kStringType + "]";

class Stream {
public:
    Stream& Byte(std::uint8_t b) {
        bytes.push_back(b);
        return *this;
    }
    Stream& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) {
            Byte(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        }
        return *this;
    }
    Stream& Text(std::string_view text) {
        std::uint32_t n = static_cast<std::uint32_t>(text.size());
        while (n >= 0x80) {
            Byte(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        Byte(static_cast<std::uint8_t>(n));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    Stream& Header(std::int32_t root = 1) { return Byte(0x00).I32(root).I32(-1).I32(1).I32(0); }
    Stream& String(std::int32_t id, std::string_view text) { return Byte(0x06).I32(id).Text(text); }
    Stream& Reference(std::int32_t id) { return Byte(0x09).I32(id); }
    Stream& End() { return Byte(0x0b); }

    // The dictionary's class record (id 1) with the four members, up to its pair-array member:
    // the caller writes the KeyValuePairs value.
    Stream& DictionaryHead(std::int32_t version, std::int32_t hashSize) {
        Byte(0x04).I32(1).Text(kDictionary).I32(4);
        Text("Version").Text("Comparer").Text("HashSize").Text("KeyValuePairs");
        Byte(0x00).Byte(0x03).Byte(0x00).Byte(0x03);
        Byte(0x08).Text(kComparer).Byte(0x08).Text(kPair + "[]");
        return I32(version).Reference(2).I32(hashSize);
    }
    Stream& Comparer() { return Byte(0x04).I32(2).Text(kComparer).I32(0); }
    Stream& PairArray(std::int32_t length) {
        return Byte(0x07).I32(3).Byte(0x00).I32(1).I32(length).Byte(0x03).Text(kPair);
    }
    // The first pair carries the layout: members key and value, both strings. The caller
    // writes the two values.
    Stream& FirstPair(std::int32_t id = -4) {
        return Byte(0x04).I32(id).Text(kPair).I32(2).Text("key").Text("value").Byte(0x01).Byte(
            0x01);
    }
    Stream& LaterPair(std::int32_t id, std::int32_t layoutId = -4) {
        return Byte(0x01).I32(id).I32(layoutId);
    }

    std::vector<std::uint8_t> bytes;
};

}  // namespace nrbftest
