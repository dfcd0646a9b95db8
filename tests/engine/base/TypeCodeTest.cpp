#include "engine/base/TypeCode.h"

#include <gtest/gtest.h>

#include "engine/routing/TypeCodeEntry.h"

namespace com::kest::quor::base {
namespace {

using routing::emptyTypeCodeName;
using routing::TypeCodeEntry;

TEST(TypeCode, PoolParameters) {
    StringPool& pool = typeCodePool();
    EXPECT_TRUE(typeCodePoolAlive);
    EXPECT_EQ(pool.bucketCount(), 50u);
    EXPECT_EQ(pool.loadFactor(), 2u);
    EXPECT_EQ(pool.headerSize(), sizeof(TypeCodeEntry*) + 1);
    EXPECT_TRUE(pool.copies());
    EXPECT_EQ(&typeCodePool(), &pool);
}

TEST(TypeCode, Lookup) {
    EXPECT_EQ(TypeCode::lookup(true, nullptr), nullptr);
    EXPECT_EQ(TypeCode::lookup(false, "31011010"), nullptr);
    const char* code = TypeCode::lookup(true, "31011010");
    EXPECT_STREQ(code, "31011010");
    EXPECT_EQ(TypeCode::lookup(false, "31011010"), code);
    EXPECT_EQ(TypeCode::lookup(true, "310110109", 8), code);
    EXPECT_EQ(typeCodePool().find("31011010"), code);
}

TEST(LineTypeCodes, ListStartsWithTheEmptyCode) {
    NameList<>& list = lineTypeCodeList();
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list.reserved(), 32u);
    EXPECT_EQ(list[0], emptyTypeCodeName());
    EXPECT_EQ(lineTypeCodeByIndex(0), emptyTypeCodeName());
    EXPECT_EQ(lineTypeCodeByIndex(1), emptyTypeCodeName());
    EXPECT_EQ(lineTypeCodeByIndex(0xFFFFFFFFu), emptyTypeCodeName());
}

TEST(LineTypeCodes, ByIndexNeedsAnEntryWithALineTypeIndex) {
    const char* road = TypeCode::lookup(true, "40001000");
    const char* river = TypeCode::lookup(true, "40002000");
    const char* plain = TypeCode::lookup(true, "40003000");
    lineTypeCodeList().push_back(road);
    lineTypeCodeList().push_back(river);
    lineTypeCodeList().push_back(plain);
    (*TypeCodeEntry::get(road))->lineTypeIndex = 1;
    TypeCodeEntry::get(plain);  // an entry, but no line-type index

    EXPECT_EQ(lineTypeCodeByIndex(1), road);
    EXPECT_EQ(lineTypeCodeByIndex(2), emptyTypeCodeName());
    EXPECT_EQ(TypeCodeEntry::existing(river), nullptr) << "reading must not create an entry";
    EXPECT_EQ(lineTypeCodeByIndex(3), emptyTypeCodeName());
    EXPECT_EQ(lineTypeCodeByIndex(4), emptyTypeCodeName());
}

}  // namespace
}  // namespace com::kest::quor::base
