// Type-code filters through the C functions: what the text adds is the engine's reading of it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/Handles.h"
#include "engine/access/ExternFilter.h"

namespace {

using com::kest::quor::access::ExternFilter;
using com::kest::quor::capi::FilterHandles;
using Entries = std::vector<std::pair<std::string, std::uint32_t>>;

// 50 m as a packed distance (c = 5364, no halving), as the filter tests of the engine hold it.
constexpr std::uint32_t k50m = 28772496;

Entries entriesOf(const QUOR_Filter* handle) {
    Entries out;
    const ExternFilter* f = FilterHandles::find(handle);
    if (f == nullptr) return out;
    for (const auto& r : f->typeCodes) out.push_back({r.typeCode != nullptr ? r.typeCode : "(null)", r.minimumSize});
    return out;
}

TEST(FilterApi, NewFilterTakesBothDirections) {
    QUOR_Filter* f = QUOR_filterNew();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(FilterHandles::find(f)->directionRestriction, 1);
    EXPECT_TRUE(entriesOf(f).empty());
    QUOR_filterFree(f);
}

TEST(FilterApi, TextsArePassedOn) {
    struct Case {
        const char* text;
        Entries expected;
    };
    const Case cases[] = {
        {"31011010,31011020(50)", {{"31011010", 0}, {"31011020", k50m}}},
        // A group defined in the text, then named with a size.
        {"capigroup=31011030", {{"31011030", 0}}},
        {"capigroup(50)", {{"31011030", k50m}}},
        // Only blanks are removed; the empty entry stays as the empty code.
        {"31011010; ,31011020", {{"31011010", 0}, {"", 0}, {"31011020", 0}}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        QUOR_Filter* f = QUOR_filterNew();
        QUOR_filterAddTypeCode(f, c.text);
        EXPECT_EQ(entriesOf(f), c.expected) << (c.text != nullptr ? c.text : "null");
        QUOR_filterFree(f);
    }
    QUOR_filterAddTypeCode(nullptr, "31011010");
}

}  // namespace
