#pragma once
// The snapshot file: profile values that had not reached the cloud when the application
// quit, kept as a text dictionary in the binary object format, encrypted with AES-128-CBC
// (zero padding) under a key and vector that are settings.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/crypto/Bytes.h"
#include "game/core/SaveValue.h"
#include "game/persistence/NrbfReader.h"

class Serialization {
public:
    struct Settings {
        std::string key = "pLo8-ra3Ne6Qk1Z_";  // 16 printable ASCII characters
        std::string iv = "!Hd3=9TkWm%5C&Q2";   // 16 printable ASCII characters
    };

    // Appended to the persistent data folder.
    static constexpr std::string_view PATH = "/nmb.txt";

    // Replaces the settings (one byte per character). A file written under other settings
    // reads back as an empty map.
    static void Configure(const Settings& settings);

    // Writes the file from `save`, replacing it whole. Never reports a failure: a failed write
    // leaves the previous file, if any, untouched.
    static void StoreSave(const SaveMap& save);
    // The same for values already in their text form (as TryRestoreSave returns them).
    static void StoreTexts(const TextMap& texts);

    // The dictionary held by the file; an empty map when the file is missing, unreadable or
    // does not decode; nothing when it decodes into something other than a text dictionary.
    static std::optional<TextMap> TryRestoreSave();

    // The steps of the two operations above.
    static std::vector<std::uint8_t> ObjectToByteArray(const TextMap& map);
    static nrbf::ReadResult ByteArrayToObject(wg::crypto::ByteView bytes);
    static std::optional<wg::crypto::Bytes> Encrypt(wg::crypto::ByteView data,
                                                    wg::crypto::ByteView key,
                                                    wg::crypto::ByteView iv);
    static std::optional<wg::crypto::Bytes> Decrypt(wg::crypto::ByteView data,
                                                    wg::crypto::ByteView key,
                                                    wg::crypto::ByteView iv);

    static std::string FilePath();

private:
    static wg::crypto::Bytes key_;
    static wg::crypto::Bytes iv_;
};
