// osm-to-map [--node-by-node] <extract.osm|.osm.bz2|.osm.pbf> <map file> [report file]: converts
// the extract and prints what it wrote and what it skipped, into the report file when one is
// given. --node-by-node makes every way node a routing node, for comparisons.
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/osm-to-map/OsmConversion.h"

int main(int argc, char** argv) {
    velmo::osmtomap::ConversionOptions options;
    if (argc > 1 && std::strcmp(argv[1], "--node-by-node") == 0) {
        options.everyNodeARoutingNode = true;
        --argc;
        ++argv;
    }
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: osm-to-map [--node-by-node] <extract.osm|.osm.bz2|.osm.pbf> <map file> [report file]\n");
        return 2;
    }
    try {
        const velmo::testsupport::OsmExtract extract = velmo::testsupport::readOsmExtract(argv[1]);
        const velmo::osmtomap::ConversionReport report = velmo::osmtomap::convertExtract(extract, argv[2], options);
        const std::string text = velmo::osmtomap::describe(report);
        if (argc == 4) {
            std::ofstream out(argv[3]);
            out << text;
            if (!out) throw std::runtime_error(std::string("cannot write ") + argv[3]);
        } else {
            std::fputs(text.c_str(), stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "osm-to-map: %s\n", e.what());
        return 1;
    }
    return 0;
}
