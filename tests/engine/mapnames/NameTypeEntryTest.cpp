// Name-type entries: replacing an entry in its slot and whether a map has a table of a name type.
#include <gtest/gtest.h>

#include <cstdint>

#include "NameMapFixture.h"
#include "engine/access/NameRecord.h"
#include "engine/base/NameTypeEntry.h"
#include "engine/base/NamedPools.h"

namespace mapnames {
namespace {

using com::kest::quor::access::NameRecord;
using com::kest::quor::base::internNameType;
using com::kest::quor::base::NameTypeEntry;

NameRecord recordOf(std::uint16_t mapIndex) { return NameRecord(mapIndex, 0, 0, 0); }

TEST_F(NameMapFixture, HasLocalNumberFollowsTheMapsTables) {
    NameImage first;
    first.names->text("Strassenname", {"a"});
    first.names->text("Ort", {"b"});
    NameImage second;
    second.names->text("Ort", {"c"});
    Map* a = load(first);
    Map* b = load(second);
    ASSERT_TRUE(a && b);
    const std::uint16_t ia = a->mapIndex();
    const std::uint16_t ib = b->mapIndex();
    const std::uint16_t beyond = static_cast<std::uint16_t>((ia > ib ? ia : ib) + 7);
    struct Case {
        const char* nameType;
        std::uint16_t mapIndex;
        bool expected;
    };
    const Case cases[] = {
        {"Nirgends", ia, false},      // no map defines it
        {"Ort", beyond, false},       // a map index beyond every table
        {"Strassenname", ib, false},  // a map without that table
        {"Strassenname", ia, true},
        {"Ort", ia, true},
        {"Ort", ib, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameTypeEntry::hasLocalNumber(recordOf(c.mapIndex), internNameType(c.nameType)), c.expected)
            << c.nameType << " in map " << c.mapIndex;
    }
    // The asking made the unknown type's entry, with nothing in it.
    const NameTypeEntry* unknown = *NameTypeEntry::get(internNameType("Nirgends"));
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->totalTables, 0);
    release(b);
    EXPECT_FALSE(NameTypeEntry::hasLocalNumber(recordOf(ib), internNameType("Ort")));
    EXPECT_TRUE(NameTypeEntry::hasLocalNumber(recordOf(ia), internNameType("Ort")));
    release(a);
}

TEST(NameTypeEntryReset, ReplacesAndFreesTheOldEntry) {
    for (const char* nameType : {"Hausnummer", static_cast<const char*>(nullptr)}) {
        const char* pooled = nameType != nullptr ? internNameType(nameType) : nullptr;
        NameTypeEntry** slot = NameTypeEntry::get(pooled);
        auto* replacement = new NameTypeEntry();
        replacement->totalTables = 42;
        // The old entry is destroyed here; the leak checker sees any that is not.
        NameTypeEntry::reset(slot, replacement);
        EXPECT_EQ(NameTypeEntry::get(pooled), slot);
        EXPECT_EQ(*NameTypeEntry::get(pooled), replacement);
        // Putting the same entry back keeps it alive.
        NameTypeEntry::reset(slot, replacement);
        EXPECT_EQ((*NameTypeEntry::get(pooled))->totalTables, 42);
    }
}

}  // namespace
}  // namespace mapnames
