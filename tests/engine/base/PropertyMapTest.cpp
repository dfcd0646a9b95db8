#include "engine/base/PropertyMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace com::kest::quor::base {
namespace {

using com::kest::base::KString;
using com::kest::base::KVector;

std::map<std::string, std::string> entriesOf(const char* text) {
    PropertyMap map;
    map.parse(text);
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : map.entries()) out.emplace(std::string(k), std::string(v));
    return out;
}

TEST(PropertyMapParse, Grammar) {
    using Entries = std::map<std::string, std::string>;
    struct Case {
        const char* text;
        Entries expected;
    };
    const Case cases[] = {
        {" a = 1 | b=2|3 || c= |=x|d=4=5 ", {{"a", "1"}, {"b", "2|3"}}},
        {"k=v|", {{"k", "v|"}}},
        {"k=v||", {{"k", "v|"}}},  // a trailing run is one separator
        {"a==b", {{"a", "b"}}},
        {"key=a b\tc\nd", {{"key", "abcd"}}},
        {"|x=1", {{"x", "1"}}},
        {"loose|x=1|y", {{"x", "1|y"}}},
        {"x=1|x=2", {{"x", "2"}}},
        {"", {}},
        {"|||", {}},
        {"===", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(entriesOf(c.text), c.expected) << c.text;
}

TEST(PropertyMapParse, AddsToExistingEntries) {
    PropertyMap map;
    map.parse("a=1|b=2");
    map.parse("b=3|c=4");
    KString v;
    ASSERT_TRUE(map.getString("a", v));
    EXPECT_EQ(v, "1");
    ASSERT_TRUE(map.getString("b", v));
    EXPECT_EQ(v, "3");
    EXPECT_FALSE(map.getString("d", v));
    map.clear();
    EXPECT_TRUE(map.entries().empty());
    map.parse(nullptr);
    EXPECT_TRUE(map.entries().empty());
}

TEST(PropertyMap, Format) {
    PropertyMap map;
    map.parse("b=2|a=1");
    std::ostringstream brackets;
    map.format(brackets, "[]");
    EXPECT_EQ(brackets.str(), "[a=1][b=2]");
    std::ostringstream bars;
    map.format(bars, "|");
    EXPECT_EQ(bars.str(), "a=1|b=2|");
}

TEST(PropertyMap, GetBool) {
    struct Case {
        const char* value;
        bool result;
        bool out;  // true or false when result; otherwise the untouched marker value
    };
    const Case cases[] = {
        {"true", true, true}, {"false", true, false}, {"0", true, false}, {"00", true, true},
        {"7", true, true},    {"", true, true},       {"yes", false, false}, {"TRUE", false, false},
        {"1x", false, false},
    };
    for (const Case& c : cases) {
        PropertyMap map;
        map.set("k", c.value);
        // A marker the getter must not touch on failure: the opposite of what success would give.
        bool out = !c.out;
        if (!c.result) out = true;
        EXPECT_EQ(map.getBool("k", out), c.result) << c.value;
        EXPECT_EQ(out, c.result ? c.out : true) << c.value;
    }
    PropertyMap empty;
    bool out = true;
    EXPECT_FALSE(empty.getBool("k", out));
}

TEST(PropertyMap, GetIntWith32BitSaturation) {
    struct Case {
        const char* value;
        std::int32_t out;
        bool result;
    };
    const Case cases[] = {
        {"0x1F", 31, true},
        {"12abc", 12, false},
        {"010", 8, true},
        {"-17", -17, true},
        {"2147483647", 2147483647, true},
        {"4294967295", 2147483647, true},
        {"0x80000000", 2147483647, true},
        {"-2147483649", INT32_MIN, true},
        {"99999999999999999999", 2147483647, true},
        {"x", 0, false},
    };
    for (const Case& c : cases) {
        PropertyMap map;
        map.set("k", c.value);
        std::int32_t out = -5;
        EXPECT_EQ(map.getInt("k", out), c.result) << c.value;
        EXPECT_EQ(out, c.out) << c.value;
    }
    PropertyMap empty;
    std::int32_t out = -5;
    EXPECT_FALSE(empty.getInt("k", out));
    EXPECT_EQ(out, -5);
}

TEST(PropertyMap, GetListDropsEmptyPieces) {
    struct Case {
        const char* value;
        const char* separators;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"a,b", ",", {"a", "b"}},   {"a,,b", ",", {"a", "b"}}, {",a,", ",", {"a"}},
        {"", ",", {}},              {",,", ",", {}},           {"a;b,c", ",;", {"a", "b", "c"}},
        {"a|b", ",", {"a|b"}},
    };
    for (const Case& c : cases) {
        PropertyMap map;
        map.set("k", c.value);
        KVector<KString> out = {KString("stale")};
        EXPECT_TRUE(map.getList("k", out, c.separators)) << c.value;
        std::vector<std::string> got(out.begin(), out.end());
        EXPECT_EQ(got, c.pieces) << c.value;
    }
    PropertyMap empty;
    KVector<KString> out = {KString("stale")};
    EXPECT_FALSE(empty.getList("k", out, ","));
    EXPECT_TRUE(out.empty());
}

TEST(PropertyMap, NumberLists) {
    PropertyMap map;
    map.parse("ints=1,0x10,-3,,010|none=|bad=1,2x|doubles=1.5,2e3,-.25|zeros=0e400,1.5");
    KVector<std::int32_t> ints = {99};
    EXPECT_TRUE(map.getIntList("ints", ints, ","));
    EXPECT_EQ(ints, (KVector<std::int32_t>{1, 16, -3, 8}));

    // An empty value: the parser drops "none=" entirely, so set it directly.
    map.set("none", "");
    EXPECT_TRUE(map.getIntList("none", ints, ","));
    EXPECT_TRUE(ints.empty());
    KVector<double> doubles = {9.0};
    EXPECT_TRUE(map.getDoubleList("none", doubles, ","));
    EXPECT_TRUE(doubles.empty());

    ints = {99};
    EXPECT_FALSE(map.getIntList("bad", ints, ","));
    EXPECT_TRUE(ints.empty());
    EXPECT_FALSE(map.getIntList("absent", ints, ","));

    EXPECT_TRUE(map.getDoubleList("doubles", doubles, ","));
    EXPECT_EQ(doubles, (KVector<double>{1.5, 2000.0, -0.25}));
    EXPECT_TRUE(map.getDoubleList("zeros", doubles, ","));
    EXPECT_EQ(doubles, (KVector<double>{0.0, 1.5}));
    EXPECT_FALSE(map.getDoubleList("bad", doubles, ","));
    EXPECT_TRUE(doubles.empty());
}

TEST(PropertyMap, GetOrEmptyReadsWithoutInsertingWhileIndexingInserts) {
    PropertyMap map;
    map.parse("a=1");
    EXPECT_EQ(map.getOrEmpty("a"), "1");
    const KString& missing = map.getOrEmpty("b");
    EXPECT_TRUE(missing.empty());
    EXPECT_EQ(&map.getOrEmpty("c"), &missing);  // one shared empty value
    EXPECT_EQ(map.entries().size(), 1u);

    EXPECT_TRUE(map["b"].empty());
    EXPECT_EQ(map.entries().size(), 2u);
    EXPECT_EQ(map.entries().count("b"), 1u);
    map[KString("a")] = "2";
    map[std::string_view("z")] = "3";
    EXPECT_EQ(map.getOrEmpty("a"), "2");
    EXPECT_EQ(map.getOrEmpty("z"), "3");
    EXPECT_EQ(map.entries().size(), 3u);
}

}  // namespace
}  // namespace com::kest::quor::base
