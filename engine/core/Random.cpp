#include "engine/core/Random.h"

namespace wg {
namespace {
std::shared_ptr<RandomSource>& Installed() {
    static std::shared_ptr<RandomSource> source = std::make_shared<SeededRandom>();
    return source;
}
}  // namespace

float SeededRandom::Range(float a, float b) {
    if (b < a) std::swap(a, b);
    // 24 random bits over [0, 2^24] inclusive give an exact, inclusive float in [0, 1].
    std::uniform_int_distribution<uint32_t> bits(0, 1u << 24);
    const float t = static_cast<float>(bits(engine_)) / static_cast<float>(1u << 24);
    return a + (b - a) * t;
}

int SeededRandom::Range(int a, int b) {
    if (b <= a) return a;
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

std::shared_ptr<RandomSource> Random::SetSource(std::shared_ptr<RandomSource> source) {
    auto previous = Installed();
    Installed() = source ? std::move(source) : std::make_shared<SeededRandom>();
    return previous;
}

}  // namespace wg
