// Feeds arbitrary bytes to the snapshot file's dictionary reader, both as they come and as
// the file's decryption would hand them over. Whatever the reader accepts must survive being
// written again and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/crypto/Aes.h"
#include "game/persistence/NrbfReader.h"
#include "game/persistence/NrbfWriter.h"
#include "game/persistence/Serialization.h"

namespace {

void CheckRoundTrip(const nrbf::ReadResult& result) {
    if (result.outcome != nrbf::ReadOutcome::TextDictionary) {
        if (!result.map.Empty()) {
            std::abort();  // a refused stream must leave nothing behind
        }
        return;
    }
    const nrbf::ReadResult again = nrbf::ReadTextDictionary(nrbf::WriteTextDictionary(result.map));
    if (again.outcome != nrbf::ReadOutcome::TextDictionary || !(again.map == result.map)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    CheckRoundTrip(nrbf::ReadTextDictionary(bytes));

    // The same bytes taken as a file's ciphertext, under the default settings.
    const Serialization::Settings settings;
    auto plain = Serialization::Decrypt(bytes, wg::crypto::AsBytes(settings.key),
                                        wg::crypto::AsBytes(settings.iv));
    if (plain) {
        CheckRoundTrip(Serialization::ByteArrayToObject(*plain));
    }
    return 0;
}
