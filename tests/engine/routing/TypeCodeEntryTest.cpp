#include "engine/routing/TypeCodeEntry.h"

#include <gtest/gtest.h>

#include "engine/base/MapTypeCodes.h"
#include "engine/base/NamedPools.h"
#include "engine/base/TypeCode.h"

namespace com::kest::quor::routing {
namespace {

TEST(TypeCodeEntry, OneSlotAndEntryPerCode) {
    const char* code = base::TypeCode::lookup(true, "31011020");
    TypeCodeEntry** slot = TypeCodeEntry::get(code);
    ASSERT_NE(*slot, nullptr);
    TypeCodeEntry* entry = *slot;
    EXPECT_EQ(TypeCodeEntry::get(code), slot);
    EXPECT_EQ(*TypeCodeEntry::get(code), entry);
    EXPECT_EQ(TypeCodeEntry::existing(code), entry);
    // The slot sits in the pool header right in front of the code.
    EXPECT_EQ(reinterpret_cast<const char*>(slot), code - sizeof(TypeCodeEntry*) - 1);

    EXPECT_EQ(entry->definitionCount, 0u);
    EXPECT_EQ(entry->lineTypeIndex, 0u);
    EXPECT_EQ(entry->shapes, 0u);
    EXPECT_EQ(entry->properties, 0u);
    EXPECT_TRUE(entry->nameTypes.empty());
    EXPECT_TRUE(entry->declarations.empty());

    TypeCodeEntry** other = TypeCodeEntry::get(base::TypeCode::lookup(true, "31011030"));
    EXPECT_NE(other, slot);
    EXPECT_NE(*other, entry);
}

TEST(TypeCodeEntry, PerMapLists) {
    TypeCodeEntry* entry = *TypeCodeEntry::get(base::TypeCode::lookup(true, "50000000"));
    EXPECT_EQ(entry->localNumber(2), -1);
    EXPECT_EQ(entry->definitionCountIn(2), 0u);
}

TEST(TypeCodeEntry, NullCodeHasItsOwnSlot) {
    EXPECT_EQ(emptyTypeCodeName(), nullptr);
    EXPECT_EQ(&emptyTypeCodeName(), &emptyTypeCodeName());
    EXPECT_EQ(TypeCodeEntry::existing(nullptr), nullptr);
    TypeCodeEntry** slot = TypeCodeEntry::get(nullptr);
    ASSERT_NE(*slot, nullptr);
    EXPECT_EQ(TypeCodeEntry::get(nullptr), slot);
    EXPECT_EQ(TypeCodeEntry::existing(nullptr), *slot);
    EXPECT_NE(slot, TypeCodeEntry::get(base::TypeCode::lookup(true, "60000000")));
}

TEST(TypeCodeEntry, ReplaceAndDestroy) {
    TypeCodeEntry** slot = TypeCodeEntry::get(base::TypeCode::lookup(true, "70000000"));
    TypeCodeEntry* first = *slot;
    TypeCodeEntry::replace(slot, first);  // the same entry stays
    EXPECT_EQ(*slot, first);
    first->definitionCount = 4;
    EXPECT_EQ((*slot)->definitionCount, 4u);

    auto* fresh = new TypeCodeEntry();
    fresh->lineTypeIndex = 9;
    TypeCodeEntry::replace(slot, fresh);  // the old one is freed (the sanitizer build checks)
    EXPECT_EQ(*slot, fresh);
    EXPECT_EQ((*TypeCodeEntry::get(base::TypeCode::lookup(false, "70000000")))->lineTypeIndex, 9u);

    TypeCodeEntry::destroy(slot);
    EXPECT_EQ(*slot, nullptr);
    TypeCodeEntry** again = TypeCodeEntry::get(base::TypeCode::lookup(false, "70000000"));
    EXPECT_EQ(again, slot);
    EXPECT_NE(*again, nullptr);
    EXPECT_EQ((*again)->lineTypeIndex, 0u);
}

TEST(TypeCodeEntry, FlagsAndNameTypesOfADeclaredCode) {
    using com::kest::base::KString;
    const char* line = base::defineMapTypeCode(KString("TypeCode.52000001"), 3,
                                               KString("0;t|LineString|Strassenname#1,Ortsname#2,"));
    const char* both = base::defineMapTypeCode(KString("TypeCode.52000002"), 3, KString("1;t|Point,LinearRing|"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(TypeCodeEntry::getFlags(line), 2);
    EXPECT_EQ(TypeCodeEntry::getFlags(both), 1 | 4);
    EXPECT_TRUE(TypeCodeEntry::hasNameType(line, base::internNameType("Strassenname")));
    EXPECT_TRUE(TypeCodeEntry::hasNameType(line, base::internNameType("Ortsname")));
    EXPECT_FALSE(TypeCodeEntry::hasNameType(line, base::internNameType("Hausnummer")));
    EXPECT_FALSE(TypeCodeEntry::hasNameType(line, nullptr));
    EXPECT_FALSE(TypeCodeEntry::hasNameType(both, base::internNameType("Ortsname")));
    // A code without an entry: no shapes, no name types, and still no entry afterwards.
    const char* unknown = base::TypeCode::lookup(true, "52000099");
    EXPECT_EQ(TypeCodeEntry::getFlags(unknown), 0);
    EXPECT_FALSE(TypeCodeEntry::hasNameType(unknown, base::internNameType("Ortsname")));
    EXPECT_EQ(TypeCodeEntry::existing(unknown), nullptr);
    base::withdrawMapTypeCode(line, 3);
    base::withdrawMapTypeCode(both, 3);
}

}  // namespace
}  // namespace com::kest::quor::routing
