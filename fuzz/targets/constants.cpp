// The constant functions of the C interface. An unknown name ends the process with exit code 3
// by design, so QUOR_constantGet gets only names the library lists itself, picked by the input;
// the input's text goes to the name lookup behind it, and handles near a real one, forged from
// the input, go to QUOR_constantToString.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "capi/include/velmosdkqt/quor.h"
#include "engine/access/NamedConstant.h"
#include "fuzz/FuzzTarget.h"

namespace {

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "constant check failed: %s\n", what);
        std::abort();
    }
}

const std::vector<std::string>& allNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        std::string_view all = QUOR_constantToString(nullptr);
        while (!all.empty()) {
            const std::size_t bar = all.find('|');
            list.emplace_back(all.substr(0, bar));
            all.remove_prefix(bar == std::string_view::npos ? all.size() : bar + 1);
        }
        return list;
    }();
    return names;
}

bool isName(const char* text) {
    static const std::set<std::string> names(allNames().begin(), allNames().end());
    return names.count(text) != 0;
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    const std::vector<std::string>& names = allNames();
    check(!names.empty(), "the library lists no constant");
    if (size < 3) return 0;
    const std::string& name = names[(std::size_t{data[0]} << 8 | data[1]) % names.size()];
    const QUOR_Constant handle = QUOR_constantGet(name.c_str());
    check(handle != nullptr && name == QUOR_constantToString(handle), "a listed name gives its own handle");

    // Forged: the handle moved by a signed byte count.
    const auto offset = static_cast<std::intptr_t>(static_cast<std::int8_t>(data[2]));
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(handle) + static_cast<std::uintptr_t>(offset);
    const auto forged = reinterpret_cast<QUOR_Constant>(address);
    const char* forgedName = QUOR_constantToString(forged);
    check(std::strcmp(forgedName, "(null)") == 0 || isName(forgedName), "a forged handle names no constant");

    const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
    const QUOR_Constant found = com::kest::quor::access::findConstant(text.c_str());
    if (found != nullptr) {
        check(QUOR_constantGet(text.c_str()) == found, "the lookup and QUOR_constantGet agree");
        check(std::strcmp(QUOR_constantToString(found), text.c_str()) == 0, "a found handle names its text");
    }
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    for (const char* text : {"QUOR_GENERAL_REVISION", "QUOR_SEARCH_POINT", "QUOR_SHAPE_ALL", "QUOR_ROUTER_RUNNING",
                             "QUOR_SIDE_NON", "quor_side_none", "", "QUOR_SEARCH_NAMES\xFF"}) {
        for (int pick : {0, 7, 200}) {
            std::string input{static_cast<char>(0), static_cast<char>(pick), static_cast<char>(pick * 3)};
            seeds.add(input + text);
        }
    }
}
