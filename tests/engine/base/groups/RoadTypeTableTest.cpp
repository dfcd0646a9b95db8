#include "engine/base/RoadTypeTable.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/TypeCode.h"

namespace com::kest::quor::base {
namespace {

const char* code(const char* text) { return text == nullptr ? nullptr : TypeCode::lookup(true, text); }

TEST(RoadTypeTable, RanksBelow) {
    struct Case {
        const char* p;
        const char* q;
        bool below;
    };
    const Case cases[] = {
        {"31011040", "31011010", true},   // E below A
        {"31011010", "31011040", false},  // A below E
        {"31011020", "31011010", true},   // B below A
        {"31011010", "31011010", false},  // a class is not below itself
        {"31011111", "31011150", false},  // N and O: neither way
        {"31011150", "31011111", false},
        {"31011150", "31011110", true},   // O below M
        {"31011111", "31011110", true},   // N below M
        {"31011130", "31011030", true},   // D below C
        {"3102001", "31011010", false},   // a ranks below nothing
        {"3102013", "3102001", false},
        {"31011010", "3102001", false},
        {"99999999", "31011010", false},  // a first code outside the table
        {"31011040", "99999999", false},
        {nullptr, "31011010", false},
        {"31011040", nullptr, false},
    };
    const RoadTypeTable& table = RoadTypeTable::instance();
    for (const Case& c : cases) {
        EXPECT_EQ(table.ranksBelow(code(c.p), code(c.q)), c.below)
            << (c.p ? c.p : "null") << " below " << (c.q ? c.q : "null");
    }
}

TEST(RoadTypeTable, LettersAndCodes) {
    struct Row {
        char letter;
        const char* code;
    };
    const Row rows[] = {
        {'A', "31011010"}, {'B', "31011020"}, {'C', "31011030"}, {'D', "31011130"}, {'E', "31011040"},
        {'F', "31011140"}, {'G', "31011050"}, {'H', "31011060"}, {'I', "31011070"}, {'J', "31011080"},
        {'K', "31011090"}, {'L', "31011100"}, {'M', "31011110"}, {'N', "31011111"}, {'O', "31011150"},
        {'a', "3102001"},  {'b', "3102002"},  {'g', "3102007"},  {'l', "3102012"},  {'m', "3102013"},
    };
    const RoadTypeTable& table = RoadTypeTable::instance();
    EXPECT_EQ(&RoadTypeTable::instance(), &table);
    for (const Row& r : rows) {
        EXPECT_EQ(table.typeCodeOf(r.letter), code(r.code)) << r.letter;
        EXPECT_EQ(table.letterOf(code(r.code)), r.letter) << r.code;
    }
    for (char outside : {'P', 'Z', 'n', 'z', 'X', '\0', '1', '\x7f', '\x80', '\xff'}) {
        EXPECT_EQ(table.typeCodeOf(outside), nullptr) << static_cast<int>(outside);
    }
    EXPECT_EQ(table.letterOf(code("31011071")), '\0');
    EXPECT_EQ(table.letterOf(code("3102014")), '\0');
    EXPECT_EQ(table.letterOf(nullptr), '\0');
}

}  // namespace
}  // namespace com::kest::quor::base
