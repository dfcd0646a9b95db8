// Writes the listed archive to the file named by the argument, for list_archive.py.
#include <cstdio>
#include <exception>

#include "ListedArchive.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_listed_archive FILE\n");
        return 2;
    }
    try {
        archivetest::ts::ZipArchive zip = archivetest::listedArchive();
        archivetest::ts::writeBytes(argv[1], zip.build());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
