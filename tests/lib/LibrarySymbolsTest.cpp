// The shared library as the dynamic linker sees it: what it exports and what it needs.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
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

}  // namespace

TEST(LibrarySymbolsTest, ExportsExactlyTheEntryPoints) {
    std::set<std::string> exported;
    for (const std::string& name : dynamicSymbols("--defined-only")) exported.insert(demangled(name));
    const std::set<std::string> expected = {
        "com::kest::base::getKESTByteAllocator()",
        "com::kest::base::KESTByteAllocator::reallocate(void*, unsigned int)",
        "QUOR_constantGet",
        "QUOR_constantToString",
    };
    EXPECT_EQ(exported, expected);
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
