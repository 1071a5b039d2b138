// A minimal stand-in for libFuzzer's driver, so fuzz targets build and run
// with g++: feeds every file named on the command line, then random inputs
// and byte mutations of those files until the time budget is spent.
//   fuzz_x [-max_total_time=SECONDS] [-runs=N] [-seed=N] [corpus files...]
// -runs stops after N inputs (the time budget still applies; 0 means no limit on inputs).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<uint8_t> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Mutate(std::vector<uint8_t>& bytes, std::mt19937_64& rng) {
    std::uniform_int_distribution<int> kind(0, 3);
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < edits; ++i) {
        switch (kind(rng)) {
            case 0:  // flip a byte
                if (!bytes.empty()) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
                break;
            case 1:  // insert a byte
                bytes.insert(bytes.begin() + (bytes.empty() ? 0 : rng() % (bytes.size() + 1)),
                             static_cast<uint8_t>(rng()));
                break;
            case 2:  // erase a byte
                if (!bytes.empty()) bytes.erase(bytes.begin() + rng() % bytes.size());
                break;
            default:  // truncate
                if (!bytes.empty()) bytes.resize(rng() % bytes.size());
                break;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    double budgetSeconds = 10;
    uint64_t seed = 1;
    uint64_t maxRuns = 0;
    std::vector<std::vector<uint8_t>> corpus;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-max_total_time=", 16) == 0) {
            budgetSeconds = std::atof(argv[i] + 16);
        } else if (std::strncmp(argv[i], "-runs=", 6) == 0) {
            maxRuns = std::strtoull(argv[i] + 6, nullptr, 10);
        } else if (std::strncmp(argv[i], "-seed=", 6) == 0) {
            seed = std::strtoull(argv[i] + 6, nullptr, 10);
        } else if (argv[i][0] != '-') {
            corpus.push_back(ReadFile(argv[i]));
        }
    }
    for (const auto& input : corpus)
        LLVMFuzzerTestOneInput(input.data(), input.size());

    std::mt19937_64 rng(seed);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(budgetSeconds);
    uint64_t runs = corpus.size();
    const auto started = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < deadline && (maxRuns == 0 || runs < maxRuns)) {
        std::vector<uint8_t> input;
        if (!corpus.empty() && rng() % 4 != 0) {
            input = corpus[rng() % corpus.size()];
            Mutate(input, rng);
        } else {
            input.resize(rng() % 512);
            for (auto& b : input)
                b = static_cast<uint8_t>(rng());
        }
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++runs;
    }
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("fuzz: %llu inputs in %.0f s, no crash\n", static_cast<unsigned long long>(runs),
                took);
    return 0;
}
