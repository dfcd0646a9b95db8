// Writes the seed corpus of every fuzz target: seed-writer <directory> <target>...; each target
// gets <directory>/<target>/ with one file per seed, made afresh. A target without seeds fails.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "fuzz/FuzzTarget.h"

namespace velmo::fuzz {

namespace {

std::map<std::string, SeedFunction>& seedTable() {
    static std::map<std::string, SeedFunction> table;
    return table;
}

}  // namespace

bool registerSeeds(const char* target, SeedFunction write) {
    seedTable()[target] = write;
    return true;
}

}  // namespace velmo::fuzz

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    using velmo::fuzz::Seeds;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <directory> <target>...\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string target = argv[i];
        const auto found = velmo::fuzz::seedTable().find(target);
        Seeds seeds;
        if (found != velmo::fuzz::seedTable().end()) found->second(seeds);
        if (seeds.inputs().empty()) {
            std::fprintf(stderr, "seed writer: no seeds for target %s\n", target.c_str());
            return 1;
        }
        const fs::path dir = root / target;
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (std::size_t k = 0; k < seeds.inputs().size(); ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "seed-%04zu", k);
            std::ofstream out(dir / name, std::ios::binary);
            const std::string& bytes = seeds.inputs()[k];
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                std::fprintf(stderr, "seed writer: cannot write %s\n", (dir / name).c_str());
                return 1;
            }
        }
    }
    return 0;
}
