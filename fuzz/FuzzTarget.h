#pragma once
// One fuzz target per file under targets/: VELMO_FUZZ_TARGET is the body run on every input,
// VELMO_FUZZ_SEEDS adds the inputs its corpus starts from. Each file is compiled twice: into its
// own libFuzzer executable, and with VELMO_FUZZ_SEED_WRITER into the program that writes every
// target's seeds (the build sets VELMO_FUZZ_NAME to the target's name).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmo::fuzz {

class Seeds {
public:
    void add(std::string_view bytes) { inputs_.emplace_back(bytes); }
    void add(const std::vector<unsigned char>& bytes) { inputs_.emplace_back(bytes.begin(), bytes.end()); }
    const std::vector<std::string>& inputs() const { return inputs_; }

private:
    std::vector<std::string> inputs_;
};

using SeedFunction = void (*)(Seeds&);

// The seed writer's table of targets; returns true, for a static initialiser.
bool registerSeeds(const char* target, SeedFunction write);

}  // namespace velmo::fuzz

#ifdef VELMO_FUZZ_SEED_WRITER
#define VELMO_FUZZ_TARGET(data, size)                                                   \
    [[maybe_unused]] static int fuzzOneInput([[maybe_unused]] const std::uint8_t* data, \
                                             [[maybe_unused]] std::size_t size)
#define VELMO_FUZZ_SEEDS(seeds)                                                                   \
    static void writeSeeds(::velmo::fuzz::Seeds& seeds);                                          \
    [[maybe_unused]] static const bool seedsRegistered = ::velmo::fuzz::registerSeeds(VELMO_FUZZ_NAME, writeSeeds); \
    static void writeSeeds(::velmo::fuzz::Seeds& seeds)
#else
#define VELMO_FUZZ_TARGET(data, size) extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#define VELMO_FUZZ_SEEDS(seeds) [[maybe_unused]] static void writeSeeds([[maybe_unused]] ::velmo::fuzz::Seeds& seeds)
#endif
