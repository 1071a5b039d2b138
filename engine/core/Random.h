#pragma once
// Uniform random numbers in the two forms the game uses: a float in [a, b] (both ends
// included) and an int in [a, b) (b excluded). The source is injectable; tests use
// ScriptedRandom to force a branch.
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string_view>

namespace wg {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float Range(float a, float b) = 0;  // [a, b]
    virtual int Range(int a, int b) = 0;        // [a, b); a when b <= a
    // The seed the sequence grew from; 0 for a source without one.
    virtual uint64_t Seed() const { return 0; }
};

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(uint64_t seed = std::random_device{}()) : seed_(seed), engine_(seed) {}
    float Range(float a, float b) override;
    int Range(int a, int b) override;
    uint64_t Seed() const override { return seed_; }

private:
    uint64_t seed_;
    std::mt19937_64 engine_;
};

// Returns queued values first (as given, whatever the range), then falls back to a seeded
// generator. Queue floats and ints separately: they answer the two forms.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(uint64_t fallbackSeed = 1) : fallback_(fallbackSeed) {}
    ScriptedRandom& PushFloat(float value) { return floats_.push_back(value), *this; }
    ScriptedRandom& PushInt(int value) { return ints_.push_back(value), *this; }
    float Range(float a, float b) override;
    int Range(int a, int b) override;
    uint64_t Seed() const override { return fallback_.Seed(); }
    size_t PendingFloats() const { return floats_.size(); }
    size_t PendingInts() const { return ints_.size(); }

private:
    std::deque<float> floats_;
    std::deque<int> ints_;
    SeededRandom fallback_;
};

class Random {
public:
    static float Range(float a, float b) { return Source().Range(a, b); }
    static int Range(int a, int b) { return Source().Range(a, b); }
    // The value in [0, 1].
    static float Value() { return Range(0.0f, 1.0f); }

    static RandomSource& Source();
    // A stream of its own for `purpose`, grown from the installed source's seed and the name:
    // what draws from it leaves the shared sequence untouched, so a seeded run deals the same
    // words whether or not a player action (a shuffle, say) drew numbers in between. The
    // streams start afresh whenever a source is installed.
    static RandomSource& Stream(std::string_view purpose);
    // Installs a source (nullptr restores a fresh randomly seeded one) and returns the previous.
    static std::shared_ptr<RandomSource> SetSource(std::shared_ptr<RandomSource> source);
};

}  // namespace wg
