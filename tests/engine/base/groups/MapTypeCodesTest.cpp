#include "engine/base/MapTypeCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/NameTypeEntry.h"
#include "engine/base/NamedPools.h"
#include "engine/base/TypeCode.h"
#include "engine/routing/TypeCodeEntry.h"

namespace com::kest::quor::base {
namespace {

using com::kest::base::KString;
using routing::TypeCodeEntry;

NameTypeEntry& nameType(const char* name) { return **NameTypeEntry::get(internNameType(name)); }

struct Declaration {
    const char* key;
    std::uint16_t mapIndex;
    const char* value;
    const char* code;  // expected result; null for the null type code
    // The code's entry afterwards:
    std::vector<long long> localNumbers;
    std::vector<long long> definitionCounts;
    unsigned shapes;
    unsigned properties;
    unsigned lineTypeIndex;
    std::vector<std::string> nameTypes;
};

// Run in order in one process: line-type indexes are handed out from 1 as the rows declare lines.
TEST(DefineMapTypeCode, DeclarationTable) {
    const std::vector<Declaration> rows = {
        {"Groups", 0, "5;x|Point|Strasse#a#lhnr", nullptr, {}, {}, 0, 0, 0, {}},
        {"typecode.7000000", 0, "5;x|Point|", nullptr, {}, {}, 0, 0, 0, {}},
        {"TypeCode.7000001", 0, "0x10", "7000001", {16}, {1}, 0, 0, 0, {}},
        {"TypeCode.7000002", 2, "010", "7000002", {-1, -1, 8}, {0, 0, 1}, 0, 0, 0, {}},
        {"TypeCode.7000003", 0, "5;x|Point|", "7000003", {5}, {1}, 1, 0, 0, {}},
        {"TypeCode.7000003", 3, "6;x|Point|", "7000003", {5, -1, -1, 6}, {1, 0, 0, 1}, 1, 0, 0, {}},
        {"TypeCode.7000004", 0, "1;x|LineString|", "7000004", {1}, {1}, 2, 0, 1, {}},
        {"TypeCode.7000005", 0, "2;x|LineString|", "7000005", {2}, {1}, 2, 0, 2, {}},
        {"TypeCode.7000004", 1, "1;x|LineString|", "7000004", {1, 1}, {1, 1}, 2, 0, 1, {}},
        {"TypeCode.7000006", 0, "3;x|Boundary|", "7000006", {3}, {1}, 2, 1, 0, {}},
        {"TypeCode.7000007", 0, "4;x|LinearRing,MultiPoint", "7000007", {4}, {1}, 5, 0, 0, {}},
        {"TypeCode.31011010", 0, "7", "31011010", {7}, {1}, 0, 2, 0, {}},
        {"TypeCode.31011130", 0, "8;;|LineString|", "31011130", {8}, {1}, 2, 4, 3, {}},
        {"TypeCode.31011050", 0, "9", "31011050", {9}, {1}, 0, 0, 0, {}},
        // The character after the number is skipped even when it is the "|".
        {"TypeCode.7000008", 0, "9|x|Point|N1#a#lhnr", "7000008", {9}, {1}, 1, 8, 0, {"N1"}},
        {"TypeCode.7000009", 0, "10;x|Point|N2#a#lh,N3#b#r,N4#c#l,N5#,N6#d#rhnrx,N2#e#",
         "7000009", {10}, {1}, 1, 8 | 16, 0, {"N2", "N3", "N4", "N5", "N6"}},
        // An entry without a name type changes nothing, not even the entry before it.
        {"TypeCode.7000010", 0, "11;x|LinearRing|N7#a#,#b#lhnr,#c#rhnr", "7000010", {11}, {1}, 4, 0, 0, {"N7"}},
        // Saturating 32-bit reading, stored as read.
        {"TypeCode.7000011", 0, "99999999999", "7000011", {2147483647}, {1}, 0, 0, 0, {}},
        {"TypeCode.7000012", 0, "-3", "7000012", {-3}, {1}, 0, 0, 0, {}},
        {"TypeCode.7000013", 0, "12;x", "7000013", {12}, {1}, 0, 0, 0, {}},
    };
    for (const Declaration& d : rows) {
        SCOPED_TRACE(std::string(d.key) + " map " + std::to_string(d.mapIndex) + " \"" + d.value + "\"");
        const char* code = defineMapTypeCode(KString(d.key), d.mapIndex, KString(d.value));
        if (d.code == nullptr) {
            EXPECT_EQ(code, routing::emptyTypeCodeName());
            continue;
        }
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(code, TypeCode::lookup(false, d.code));
        const TypeCodeEntry& e = **TypeCodeEntry::get(code);
        // The per-map lists of the table, read through the entry's per-map record, which holds
        // only the maps that declare the code.
        std::vector<long long> locals;
        std::vector<long long> counts;
        for (std::uint32_t i = 0; i < d.localNumbers.size(); ++i) {
            locals.push_back(e.localNumber(i));
            counts.push_back(e.definitionCountIn(i));
        }
        EXPECT_EQ(locals, d.localNumbers);
        EXPECT_EQ(counts, d.definitionCounts);
        long long total = 0;
        std::uint32_t declaring = 0;
        for (long long c : d.definitionCounts) {
            total += c;
            declaring += c != 0 ? 1u : 0u;
        }
        EXPECT_EQ(e.definitionCount, total);
        EXPECT_EQ(e.declarations.size(), declaring);
        EXPECT_EQ(e.shapes, d.shapes);
        EXPECT_EQ(e.properties, d.properties);
        EXPECT_EQ(e.lineTypeIndex, d.lineTypeIndex);
        std::vector<std::string> names;
        for (const char* n : e.nameTypes) names.emplace_back(n);
        EXPECT_EQ(names, d.nameTypes);
        for (const char* n : e.nameTypes) EXPECT_EQ(n, internNameType(n, 0, false)) << "pooled name type";
    }
    EXPECT_EQ(lineTypeCodeList().size(), 4u);
    EXPECT_EQ(lineTypeCodeList()[1], TypeCode::lookup(false, "7000004"));
    EXPECT_EQ(lineTypeCodeList()[3], TypeCode::lookup(false, "31011130"));

    struct NameFlags {
        const char* name;
        unsigned shapes;
        unsigned left;
        unsigned right;
    };
    const NameFlags flags[] = {
        {"N1", 1, 1, 0}, {"N2", 1, 1, 0}, {"N3", 1, 0, 1}, {"N4", 1, 1, 0},
        {"N5", 1, 0, 0}, {"N6", 1, 0, 0}, {"N7", 4, 0, 0},
    };
    for (const NameFlags& f : flags) {
        NameTypeEntry& n = nameType(f.name);
        EXPECT_EQ(n.shapes, f.shapes) << f.name;
        EXPECT_EQ(n.leftHouseNumbers, f.left) << f.name;
        EXPECT_EQ(n.rightHouseNumbers, f.right) << f.name;
    }
    const NameTypeEntry& none = **NameTypeEntry::get(nullptr);
    EXPECT_EQ(none.shapes, 0u);
    EXPECT_EQ(none.leftHouseNumbers, 0u);
    EXPECT_EQ(none.rightHouseNumbers, 0u);
    const NameTypeEntry& empty = **NameTypeEntry::get(internNameType("", 0, true));
    EXPECT_EQ(empty.leftHouseNumbers, 0u);
}

TEST(DefineMapTypeCode, NameTypesGainTheShapesOfEveryCode) {
    defineMapTypeCode(KString("TypeCode.7100001"), 0, KString("1;x|Point|Shared#a#"));
    defineMapTypeCode(KString("TypeCode.7100002"), 0, KString("2;x|LineString|Shared#a#"));
    EXPECT_EQ(nameType("Shared").shapes, 3u);
    // A later declaration with new shapes reaches the name types declared with it.
    defineMapTypeCode(KString("TypeCode.7100001"), 1, KString("1;x|LinearRing|Shared#a#rhnr"));
    EXPECT_EQ(nameType("Shared").shapes, 7u);
    EXPECT_EQ(nameType("Shared").rightHouseNumbers, 1u);
    EXPECT_EQ((*TypeCodeEntry::get(TypeCode::lookup(false, "7100001")))->shapes, 5u);
}

TEST(DefineMapTypeCode, HighestMapIndex) {
    const char* code = defineMapTypeCode(KString("TypeCode.7200001"), 65535, KString("3"));
    const TypeCodeEntry& e = **TypeCodeEntry::get(code);
    EXPECT_EQ(e.localNumber(65535), 3);
    EXPECT_EQ(e.definitionCountIn(65535), 1u);
    EXPECT_EQ(e.localNumber(0), -1);
    EXPECT_EQ(e.definitionCountIn(65534), 0u);
    // One map declares the code: one record, however high its index.
    EXPECT_EQ(e.declarations.size(), 1u);
    EXPECT_LE(e.declarations.capacity(), 1u);
    withdrawMapTypeCode(code, 65535);
    EXPECT_EQ(e.localNumber(65535), -1);
    EXPECT_EQ(e.definitionCount, 0u);
    EXPECT_EQ(e.declarations.capacity(), 0u);
}

TEST(RegisterLineTypeCode, IndexesStopAt65535) {
    NameList<>& list = lineTypeCodeList();
    std::vector<const char*> codes;
    for (int i = 0; i < 65536; ++i) codes.push_back(TypeCode::lookup(true, ("L" + std::to_string(i)).c_str()));
    for (const char* c : codes) registerLineTypeCode(c);
    EXPECT_EQ(list.size(), 65536u);
    EXPECT_EQ((*TypeCodeEntry::get(codes[0]))->lineTypeIndex, 1u);
    EXPECT_EQ((*TypeCodeEntry::get(codes[65534]))->lineTypeIndex, 65535u);
    EXPECT_EQ((*TypeCodeEntry::get(codes[65535]))->lineTypeIndex, 0u) << "no index wraps onto another code";
    EXPECT_EQ(list[65535], codes[65534]);
    registerLineTypeCode(codes[0]);
    EXPECT_EQ(list.size(), 65536u);
}

TEST(NameTypeEntry, GetCreatesOneZeroedEntry) {
    const char* name = internNameType("Strassenname");
    NameTypeEntry** slot = NameTypeEntry::get(name);
    ASSERT_NE(*slot, nullptr);
    EXPECT_EQ(NameTypeEntry::get(name), slot);
    const NameTypeEntry& e = **slot;
    EXPECT_TRUE(e.baseName.empty());
    EXPECT_TRUE(e.tables.empty());
    EXPECT_EQ(e.tableByMap(0), -1);
    EXPECT_EQ(e.tablesByMap(0), 0u);
    EXPECT_EQ(e.queryMark, 0u);
    EXPECT_EQ(e.totalTables, 0);
    EXPECT_EQ(e.side, 0u);
    EXPECT_EQ(e.attribute, 0u);
    EXPECT_EQ(e.shapes, 0u);
    NameTypeEntry** none = NameTypeEntry::get(nullptr);
    ASSERT_NE(*none, nullptr);
    EXPECT_EQ(NameTypeEntry::get(nullptr), none);
    EXPECT_NE(*none, *slot);
}

}  // namespace
}  // namespace com::kest::quor::base
