// The shared library as the dynamic linker sees it: what it exports and what it needs.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> outputLines(const std::string& command) {
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return lines;
    }
    std::string line;
    char chunk[512];
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) {
        line += chunk;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty()) lines.push_back(line);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return lines;
}

// The symbol names (last field) of nm's listing.
std::vector<std::string> dynamicSymbols(const char* which) {
    std::vector<std::string> names;
    for (const std::string& line : outputLines(std::string(VELMO_NM) + " -D " + which + " " VELMO_LIBRARY_PATH)) {
        std::istringstream fields(line);
        std::string field, last;
        while (fields >> field) last = field;
        if (!last.empty()) names.push_back(last);
    }
    return names;
}

std::string demangled(const std::string& name) {
    int status = 0;
    char* text = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    if (status != 0 || text == nullptr) return name;
    std::string result(text);
    std::free(text);
    return result;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The C entry points hosts see; the version script must name exactly these.
const std::set<std::string>& exportedCFunctions() {
    static const std::set<std::string> names = {
        "QUOR_constantGet",
        "QUOR_constantToString",
        "QUOR_databaseSetLocale",
        "QUOR_pointNew",
        "QUOR_pointFree",
        "QUOR_pointX",
        "QUOR_pointY",
        "QUOR_filterNew",
        "QUOR_filterFree",
        "QUOR_filterAddTypeCode",
        "QUOR_searchNew",
        "QUOR_searchFree",
        "QUOR_searchBegin",
        "QUOR_searchBeginOrderedByDistanceA",
        "QUOR_searchNext",
        "QUOR_searchStop",
        "QUOR_searchGetTypeCode",
        "QUOR_searchGetPoint",
        "QUOR_searchGetNearestPoint",
        "QUOR_searchGetNameSize",
        "QUOR_searchGetNameType",
        "QUOR_searchGetNameValue",
        "QUOR_searchGetGroups",
        "QUOR_routerNew",
        "QUOR_routerFree",
        "QUOR_routerClear",
        "QUOR_routerConfigure",
        "QUOR_routerAddStartPoint",
        "QUOR_routerAddDestinationPoint",
        "QUOR_routerStart",
        "QUOR_routerStep",
        "QUOR_routerHasResult",
        "QUOR_routerGetProgress",
        "QUOR_routerGetStatus",
        "QUOR_routerGetPath",
        "QUOR_pathNew",
        "QUOR_pathFree",
        "QUOR_pathBeginPoints",
        "QUOR_pathGetPoint",
        "QUOR_pathNextPoint",
        "QUOR_pathDescNew",
        "QUOR_pathDescFree",
        "QUOR_pathDescGetSize",
        "QUOR_pathDescGetLongitude",
        "QUOR_pathDescGetLatitude",
        "QUOR_geocoderNew",
        "QUOR_geocoderNewCopy",
        "QUOR_geocoderFree",
        "QUOR_geocoderStart",
        "QUOR_geocoderGetResult",
    };
    return names;
}

}  // namespace

TEST(LibrarySymbolsTest, ExportsExactlyTheEntryPoints) {
    std::set<std::string> exported;
    for (const std::string& name : dynamicSymbols("--defined-only")) exported.insert(demangled(name));
    std::set<std::string> expected = exportedCFunctions();
    expected.insert("com::kest::base::getKESTByteAllocator()");
    expected.insert("com::kest::base::KESTByteAllocator::reallocate(void*, unsigned int)");
    // What the installed C++ headers of a host call: the database over native map files, the API
    // lock, and the engine objects behind geocoder results and route descriptions.
    for (const char* entry :
         {"com::kest::base::KESTByteAllocator::deallocate(void*)", "com::kest::quor::access::Database::addMap(char const*)",
          "com::kest::quor::capi::apiMutex()", "com::kest::quor::capi::createDatabase(int)",
          "com::kest::quor::capi::freeDatabase(com::kest::quor::access::Database*)",
          "com::kest::quor::capi::databaseHandle(com::kest::quor::access::Database*)",
          "com::kest::quor::capi::geocoderResultPosition(QUOR_GeocoderHandle*, int, com::kest::quor::access::Position&)",
          "com::kest::quor::capi::routeDescriptionOf(QUOR_PathDescHandle*)"}) {
        expected.insert(entry);
    }
    EXPECT_EQ(exported, expected);
    // The toolkit's own entry points stay inside the library.
    for (const char* hidden : {"QUOR_pointSetInputProjection", "QUOR_pointSetOutputProjection",
                               "QUOR_pointSetCoordinates"}) {
        for (const std::string& name : exported) EXPECT_EQ(name.find(hidden), std::string::npos) << name;
    }
}

// The version script lists the C names one by one, so a hidden QUOR_ function can never slip out.
TEST(LibrarySymbolsTest, VersionScriptNamesTheSameCFunctions) {
    std::ifstream script(VELMO_EXPORTS_MAP);
    ASSERT_TRUE(script.good());
    std::set<std::string> listed;
    std::string line;
    while (std::getline(script, line)) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, 5, "QUOR_") != 0) continue;
        const auto end = line.find(';', start);
        ASSERT_NE(end, std::string::npos) << line;
        const std::string name = line.substr(start, end - start);
        EXPECT_EQ(name.find('*'), std::string::npos) << "a pattern: " << name;
        listed.insert(name);
    }
    EXPECT_EQ(listed, exportedCFunctions());
}

TEST(LibrarySymbolsTest, ExportsNoSqliteNoOperatorsNoStandardLibrary) {
    const std::vector<std::string> names = dynamicSymbols("--defined-only");
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) {
        const std::string readable = demangled(name);
        EXPECT_FALSE(startsWith(name, "sqlite3")) << name;
        EXPECT_EQ(readable.find("operator new"), std::string::npos) << readable;
        EXPECT_EQ(readable.find("operator delete"), std::string::npos) << readable;
        EXPECT_EQ(readable.find("std::"), std::string::npos) << readable;
        EXPECT_FALSE(startsWith(name, "_ZNS") || startsWith(name, "_ZNKS") || startsWith(name, "_ZSt")) << name;
    }
}

// Library code allocates through the library's own operators, never the host's.
TEST(LibrarySymbolsTest, TakesNoAllocationOperatorsFromTheHost) {
    const std::vector<std::string> names = dynamicSymbols("--undefined-only");
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) {
        for (const char* prefix : {"_Znw", "_Zna", "_Zdl", "_Zda"}) EXPECT_FALSE(startsWith(name, prefix)) << name;
    }
}

TEST(LibrarySymbolsTest, NeedsNeitherLibstdcxxNorASystemSqlite) {
    std::vector<std::string> needed;
    for (const std::string& line : outputLines(std::string(VELMO_READELF) + " -d " VELMO_LIBRARY_PATH)) {
        if (line.find("(NEEDED)") != std::string::npos) needed.push_back(line);
    }
    EXPECT_FALSE(needed.empty());  // libc at least: the listing was read
    for (const std::string& line : needed) {
        EXPECT_EQ(line.find("libstdc++"), std::string::npos) << line;
        EXPECT_EQ(line.find("libsqlite3"), std::string::npos) << line;
    }
}
