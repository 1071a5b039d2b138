// The profile's storage paths: sealing and opening encrypted preferences, deriving the store's
// keys at start-up, and writing and reading the snapshot file's bytes for a pending map of
// typical size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/PlainPrefs.h"
#include "engine/crypto/Bytes.h"
#include "engine/storage/EncryptedPrefs.h"
#include "game/persistence/Serialization.h"

namespace {

std::filesystem::path BenchFile() {
    return std::filesystem::temp_directory_path() / "wordgame-bench-profile" / "prefs.json";
}

void EncryptedSetInt(benchmark::State& state) {
    wg::PlainPrefs plain(BenchFile());
    wg::EncryptedPrefs store(plain, {});
    std::int32_t coins = 0;
    for (auto _ : state) {
        store.SetInt("ap_Coins", ++coins);
    }
}
BENCHMARK(EncryptedSetInt);

void EncryptedGetInt(benchmark::State& state) {
    wg::PlainPrefs plain(BenchFile());
    wg::EncryptedPrefs store(plain, {});
    store.SetInt("ap_Coins", 40);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt("ap_Coins"));
    }
}
BENCHMARK(EncryptedGetInt);

// The one-off cost of opening the store with the shipped settings.
void EncryptedStoreKeyDerivation(benchmark::State& state) {
    wg::PlainPrefs plain(BenchFile());
    for (auto _ : state) {
        wg::EncryptedPrefs store(plain, {});
        benchmark::DoNotOptimize(&store);
    }
}
BENCHMARK(EncryptedStoreKeyDerivation)->Unit(benchmark::kMillisecond);

// A pending map like a first launch plus a few rounds: skins, coins, experience, clothing.
TextMap TypicalSnapshot() {
    TextMap map;
    for (int i = 0; i < 45; ++i) {
        map.Set(
            i % 2 == 0 ? "Equipment" + std::to_string(i) : "UnlockedSkinSlot" + std::to_string(i),
            i % 2 == 0 ? "1" : "Bunny_F");
    }
    return map;
}

void SnapshotEncode(benchmark::State& state) {
    const TextMap map = TypicalSnapshot();
    const Serialization::Settings settings;
    for (auto _ : state) {
        auto bytes = Serialization::Encrypt(Serialization::ObjectToByteArray(map),
                                            wg::crypto::AsBytes(settings.key),
                                            wg::crypto::AsBytes(settings.iv));
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(SnapshotEncode);

void SnapshotDecode(benchmark::State& state) {
    const Serialization::Settings settings;
    const auto file = *Serialization::Encrypt(Serialization::ObjectToByteArray(TypicalSnapshot()),
                                              wg::crypto::AsBytes(settings.key),
                                              wg::crypto::AsBytes(settings.iv));
    for (auto _ : state) {
        auto plain = Serialization::Decrypt(file, wg::crypto::AsBytes(settings.key),
                                            wg::crypto::AsBytes(settings.iv));
        auto result = Serialization::ByteArrayToObject(*plain);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(SnapshotDecode);

}  // namespace

BENCHMARK_MAIN();
