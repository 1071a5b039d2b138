/*
 * Saves profile values to one encrypted file and reads them back. Storing turns each value into
 * text, serialises the texts, pads and encrypts the bytes and replaces the file; restoring
 * decrypts and parses. Both directions share the static key_ and iv_, so Configure has to run
 * before the first store or restore that needs other settings. Types are lost on the way: an
 * integer 5 comes back as the text "5".
 */
#include "game/persistence/Serialization.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/core/Paths.h"
#include "engine/core/PlainPrefs.h"
#include "engine/crypto/Aes.h"
#include "game/persistence/NrbfWriter.h"

namespace {

std::optional<wg::crypto::Bytes> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives an empty buffer, not nullopt.
    wg::crypto::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

// Filled from the defaults in Settings during static initialisation, so calling Configure is
// optional.
wg::crypto::Bytes Serialization::key_ = [] {
    const std::string key = Settings{}.key;
    return wg::crypto::Bytes(key.begin(), key.end());
}();
wg::crypto::Bytes Serialization::iv_ = [] {
    const std::string iv = Settings{}.iv;
    return wg::crypto::Bytes(iv.begin(), iv.end());
}();

void Serialization::Configure(const Settings& settings) {
    key_.assign(settings.key.begin(), settings.key.end());
    iv_.assign(settings.iv.begin(), settings.iv.end());
}

std::string Serialization::FilePath() {
    return wg::Paths::PersistentDataPath().string() + std::string(PATH);
}

void Serialization::StoreSave(const SaveMap& save) {
    TextMap texts;
    for (const auto& [key, value] : save) {
        texts.Set(key, SaveValueToText(value));
    }
    StoreTexts(texts);
}

void Serialization::StoreTexts(const TextMap& texts) {
    try {
        // A second copy of the game must not replace the first one's snapshot.
        if (wg::PlainPrefs::Default().ReadOnly()) return;
        // An empty result means encryption failed; the write is then skipped and the previous file
        // stays.
        auto encrypted = Encrypt(ObjectToByteArray(texts), key_, iv_);
        if (encrypted) {
            // Flushed to disk, file and folder, before it replaces the old one; a failure
            // leaves the old one and, like every failure here, no trace.
            std::string ignored;
            wg::WriteFileAtomically(
                FilePath(),
                std::string_view(reinterpret_cast<const char*>(encrypted->data()),
                                 encrypted->size()),
                &ignored);
        }
    } catch (const std::exception&) {
        // Writing the snapshot never reports a failure; the previous file stays.
    }
}

std::optional<TextMap> Serialization::TryRestoreSave() {
    // Stays empty if ReadWholeFile throws, so an exception and a file that won't open meet in the
    // same check below.
    std::optional<wg::crypto::Bytes> bytes;
    try {
        bytes = ReadWholeFile(FilePath());
    } catch (const std::exception&) {
        // Unreadable (a folder in its place, a device error): the same as no file.
    }
    if (!bytes) {
        return TextMap{};
    }
    auto plain = Decrypt(*bytes, key_, iv_);
    if (!plain) {
        return TextMap{};
    }
    nrbf::ReadResult result = ByteArrayToObject(*plain);
    // Callers must test the optional before using the map: only OtherObject gives nullopt, while
    // undecodable bytes give a present but empty map.
    switch (result.outcome) {
        case nrbf::ReadOutcome::TextDictionary:
            return std::move(result.map);
        case nrbf::ReadOutcome::OtherObject:
            return std::nullopt;
        case nrbf::ReadOutcome::Invalid:
            break;
    }
    return TextMap{};
}

std::vector<std::uint8_t> Serialization::ObjectToByteArray(const TextMap& map) {
    return nrbf::WriteTextDictionary(map);
}

nrbf::ReadResult Serialization::ByteArrayToObject(wg::crypto::ByteView bytes) {
    return nrbf::ReadTextDictionary(bytes);
}

std::optional<wg::crypto::Bytes> Serialization::Encrypt(wg::crypto::ByteView data,
                                                        wg::crypto::ByteView key,
                                                        wg::crypto::ByteView iv) {
    // CBC works on whole 16-byte blocks, so the data is padded first: 20 bytes need 12 zeros to
    // reach 32.
    return wg::crypto::Aes128CbcEncrypt(key, iv, wg::crypto::PadWithZeros(data));
}

std::optional<wg::crypto::Bytes> Serialization::Decrypt(wg::crypto::ByteView data,
                                                        wg::crypto::ByteView key,
                                                        wg::crypto::ByteView iv) {
    // Zero padding records no length, so nothing is stripped at this step and the result goes on
    // to the reader as it is.
    return wg::crypto::Aes128CbcDecrypt(key, iv, data);
}
