/*
 * Draws go to one shared, replaceable source, created with a random seed on first use. Named
 * streams grow from that source's seed and a hash of their name, so they don't advance the shared
 * sequence. Replacing the source drops the streams.
 */
#include "engine/core/Random.h"

#include <map>
#include <string>

namespace wg {
namespace {
std::shared_ptr<RandomSource>& Installed() {
    static std::shared_ptr<RandomSource> source = std::make_shared<SeededRandom>();
    return source;
}

// The purpose streams of the installed source, by name.
std::map<std::string, SeededRandom, std::less<>>& Streams() {
    static std::map<std::string, SeededRandom, std::less<>> streams;
    return streams;
}

// FNV-1a, so a purpose's seed is the same on every platform and standard library.
uint64_t NameHash(std::string_view name) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        // Whether plain char is signed varies by platform; without the cast, bytes above 127 could
        // hash differently.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}
}  // namespace

float SeededRandom::Range(float a, float b) {
    if (b < a) std::swap(a, b);
    // 24 random bits over [0, 2^24] inclusive give an exact, inclusive float in [0, 1].
    std::uniform_int_distribution<uint32_t> bits(0, 1u << 24);
    // Range(2, 4) with 8388608 drawn gives t = 0.5 and returns 3.
    const float t = static_cast<float>(bits(engine_)) / static_cast<float>(1u << 24);
    return a + (b - a) * t;
}

int SeededRandom::Range(int a, int b) {
    if (b <= a) return a;
    // The distribution includes both ends, hence b - 1: Range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int> dist(a, b - 1);
    return dist(engine_);
}

float ScriptedRandom::Range(float a, float b) {
    if (floats_.empty()) return fallback_.Range(a, b);
    const float v = floats_.front();
    floats_.pop_front();
    return v;
}

int ScriptedRandom::Range(int a, int b) {
    if (ints_.empty()) return fallback_.Range(a, b);
    const int v = ints_.front();
    ints_.pop_front();
    return v;
}

RandomSource& Random::Source() {
    return *Installed();
}

RandomSource& Random::Stream(std::string_view purpose) {
    auto& streams = Streams();
    auto it = streams.find(purpose);
    if (it == streams.end()) {
        // Mixes in the source's seed, not a draw, so the moment of first use makes no difference.
        it = streams.try_emplace(std::string(purpose), Source().Seed() ^ NameHash(purpose)).first;
    }
    return it->second;
}

std::shared_ptr<RandomSource> Random::SetSource(std::shared_ptr<RandomSource> source) {
    // References handed out by Stream dangle after this and must be fetched again.
    Streams().clear();
    auto previous = Installed();
    Installed() = source ? std::move(source) : std::make_shared<SeededRandom>();
    return previous;
}

}  // namespace wg
