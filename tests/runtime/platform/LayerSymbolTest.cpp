#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

// The layer's functions carry the names of C library functions; defined with C linkage inside the
// shared library they would interpose glibc for the library itself and the libraries it uses.
namespace {
const std::set<std::string> kLibraryNames = {"stat",   "mkdir",  "rmdir",  "remove",    "rename",
                                             "getcwd", "mktime", "getenv", "setlocale", "rewind"};

// Defined symbols of the file as nm names them, unmangled names as they stand.
std::set<std::string> definedSymbols(const std::string& file, bool& ok) {
    std::set<std::string> names;
    const std::string command = "nm --defined-only '" + file + "' 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ok = pipe != nullptr;
    if (!ok) return names;
    char line[4096];
    std::size_t lines = 0;
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (fields >> address >> type >> name) {
            names.insert(name);
            ++lines;
        }
    }
    ok = ::pclose(pipe) == 0 && lines > 0;
    return names;
}

void expectNoLibraryNames(const std::string& file) {
    bool ok = false;
    const std::set<std::string> names = definedSymbols(file, ok);
    ASSERT_TRUE(ok) << "nm could not read " << file;
    for (const std::string& name : kLibraryNames) EXPECT_EQ(names.count(name), 0u) << name << " in " << file;
    // The layer's own functions are there, under C++ names.
    bool layerStat = false;
    for (const std::string& name : names) layerStat = layerStat || name.rfind("_ZN3com4kest8platform4stat", 0) == 0;
    EXPECT_TRUE(layerStat) << file;
}
}  // namespace

TEST(LayerSymbolTest, ComponentLibraryDefinesNoCLibraryNames) { expectNoLibraryNames(VELMO_PLATFORM_FILES_LIBRARY); }

TEST(LayerSymbolTest, SharedLibraryDefinesNoCLibraryNames) {
#ifdef VELMO_SHARED_LIBRARY
    if (!std::filesystem::exists(VELMO_SHARED_LIBRARY)) GTEST_SKIP() << "the shared library is not built yet";
    expectNoLibraryNames(VELMO_SHARED_LIBRARY);
#else
    GTEST_SKIP() << "this build makes no shared library";
#endif
}
