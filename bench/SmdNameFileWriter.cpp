// Writes the name-index file of the name-index benchmark and its names, one per line. A program of
// its own, on the C++ heap: the writer's tree of 100,000 names does not fit the process pool that
// the benchmark itself runs on.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/SmdWriter.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s count file.smd names.txt\n", argv[0]);
        return 2;
    }
    using velmo::test::SmdWriter;
    const int count = std::stoi(argv[1]);
    std::mt19937 random(20261228);
    const char* syllables[] = {"ber", "lin", "mün", "chen", "köl", "nau", "dorf", "stadt", "bach", "über",
                               "feld", "hau", "sen", "wald", "gär", "ten", "ro", "sa", "ma", "ka"};
    std::set<std::string> seen;
    std::vector<std::pair<std::string, std::vector<std::int64_t>>> entries;
    while (static_cast<int>(entries.size()) < count) {
        std::string name;
        const int parts = 2 + static_cast<int>(random() % 3);
        for (int i = 0; i < parts; ++i) name += syllables[random() % 20];
        if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 32);
        name += " " + std::to_string(random() % 1000);
        if (!seen.insert(name).second) continue;
        entries.push_back({name, {static_cast<std::int64_t>(entries.size())}});
    }
    std::ofstream names(argv[3]);
    for (const auto& e : entries) names << e.first << '\n';
    SmdWriter w;
    SmdWriter::Header h;
    h.entries = {{"version", SmdWriter::versionValue("0.3"), {}}, {"typecodes", {}, {}}, {"propertyNames", {}, {}}};
    w.header(h);
    w.nameIndexSection({{"/default", static_cast<std::uint32_t>(count), SmdWriter::nameTreeOf(entries), {}}});
    w.writeTo(argv[2]);
    return names.good() ? 0 : 1;
}
