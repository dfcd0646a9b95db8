// Writes the map file of the spatial-loading benchmark and, one line per record, its model:
// offset, length and entry box (x1 y1 x2 y2, file units). A program of its own, on the C++ heap:
// the model of 200,000 records does not fit the process pool the benchmark runs on.
#include <cstdio>
#include <fstream>
#include <string>

#include "support/SmdWriter.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s records file.smd records.txt\n", argv[0]);
        return 2;
    }
    using velmo::test::SmdWriter;
    SmdWriter::Generated g;
    g.seed = 20261228;
    g.records = static_cast<std::size_t>(std::stoul(argv[1]));
    g.extent = 1000000;
    SmdWriter::FeatureFile f = SmdWriter::generatedFile(g);
    f.precision = 1e-6;
    SmdWriter w;
    const SmdWriter::FeatureFileLayout layout = w.featureFile(f);
    w.writeTo(argv[2]);
    std::ofstream out(argv[3]);
    for (const SmdWriter::ModelRecord& r : layout.records) {
        out << r.offset << ' ' << r.length << ' ' << r.entry.x1 << ' ' << r.entry.y1 << ' ' << r.entry.x2 << ' ' << r.entry.y2
            << '\n';
    }
    return out.good() ? 0 : 1;
}
