#include "game/persistence/Serialization.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Paths.h"
#include "engine/crypto/Aes.h"
#include "game/persistence/NrbfWriter.h"

namespace {

std::optional<wg::crypto::Bytes> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    wg::crypto::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

// Writes beside the target and renames over it, so an interrupted write never leaves a torn
// snapshot in place of the previous one.
bool ReplaceFile(const std::string& path, wg::crypto::ByteView bytes) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace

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
    try {
        TextMap texts;
        for (const auto& [key, value] : save) {
            texts.Set(key, SaveValueToText(value));
        }
        auto encrypted = Encrypt(ObjectToByteArray(texts), key_, iv_);
        if (encrypted) {
            ReplaceFile(FilePath(), *encrypted);
        }
    } catch (const std::exception&) {
        // Writing the snapshot never reports a failure; the previous file stays.
    }
}

std::optional<TextMap> Serialization::TryRestoreSave() {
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
    return wg::crypto::Aes128CbcEncrypt(key, iv, wg::crypto::PadWithZeros(data));
}

std::optional<wg::crypto::Bytes> Serialization::Decrypt(wg::crypto::ByteView data,
                                                        wg::crypto::ByteView key,
                                                        wg::crypto::ByteView iv) {
    return wg::crypto::Aes128CbcDecrypt(key, iv, data);
}
