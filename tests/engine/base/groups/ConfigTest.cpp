#include "engine/base/Config.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/PooledHeapBackend.h"
#include "engine/base/TypeCode.h"

namespace com::kest::quor::base {
namespace {

using Texts = std::set<std::string>;

std::size_t groupCount() {
    std::size_t n = 0;
    for (auto it = Config::begin(); it != Config::end(); ++it) ++n;
    return n;
}

Texts memberTexts(const TypeCodeGroup& group) {
    Texts texts;
    for (const char* code : Config::members(group)) texts.insert(code == nullptr ? "(null)" : code);
    return texts;
}

// The invariant every definition keeps: sorted by identity, each code once.
bool sortedAndUnique(const Config::Members& list) {
    for (std::uint32_t i = 1; i < list.size(); ++i) {
        if (!std::less<const char*>()(list[i - 1], list[i])) return false;
    }
    return true;
}

TypeCodeGroup group(const char* name) {
    const char* pooled = typeCodeGroupPool().find(name);
    return TypeCodeGroup(pooled);
}

struct LineCase {
    std::string line;
    const char* name;  // the group returned; null for the null group
    Texts members;
    int countChange;
};

// Run in order: later lines see the groups of earlier ones. Names start with "Tk" so that no
// built-in group hides an effect.
TEST(ConfigParseLine, LineTable) {
    const std::vector<LineCase> cases = {
        {"", nullptr, {}, 0},
        {"Tk0 = 31011010|31011020", "Tk0", {"31011010", "31011020"}, 1},
        {"Tk0", "Tk0", {"31011010", "31011020"}, 0},                      // the whole line names a group
        {" Tk0", nullptr, {}, 0},                                         // untrimmed, and no separator
        {"Tk1 : 1001|Tk0", "Tk1", {"1001", "31011010", "31011020"}, 1},   // ":" names; a group expands
        {"Tk2 = a:b|c", "Tk2", {"a:b", "c"}, 1},                          // a later ":" is item text
        {"Tk3 = 1;2,3|  |4 ", "Tk3", {"1", "2", "3", "4"}, 1},            // mixed separators, blank item
        {"Tk4 = \t5|6", "Tk4", {"\t5", "6"}, 1},                          // a tab is no blank
        {"Tk5 = TkLater|7", "Tk5", {"TkLater", "7"}, 1},                  // forward reference: a code
        {"Tk6 = 8|8|9|8", "Tk6", {"8", "9"}, 1},
        {"Tk0 = 31011030", "Tk0", {"31011030"}, 0},                       // replaces, never adds
        {"Tk1", "Tk1", {"1001", "31011010", "31011020"}, 0},              // expanded at definition time
        {"Tk6 = 11|Tk6|12", "Tk6", {"11", "12"}, 0},                      // self-reference adds nothing
        {"Tk7 =", nullptr, {}, 0},                                        // no group: nothing created
        {"Tk6 =", nullptr, {}, -1},                                       // removes
        {"Tk6", nullptr, {}, 0},
        {"  = 5", nullptr, {}, 0},                                        // empty name
        {"NoSeparatorAtAll", nullptr, {}, 0},
        {" Tk8 = 13 ", "Tk8", {"13"}, 1},
        {"Tk9=   ", nullptr, {}, 0},                                      // only blanks: empty list
        {"Tk\t = 14", "Tk\t", {"14"}, 1},
        {std::string("Tk10 = 15\0|16", 13), "Tk10", {"15"}, 1},           // a line ends at a zero byte
    };
    std::size_t count = groupCount();
    for (const LineCase& c : cases) {
        SCOPED_TRACE("line \"" + c.line + "\"");
        TypeCodeGroup g = Config::parseLine(c.line);
        std::size_t now = groupCount();
        EXPECT_EQ(static_cast<long long>(now) - static_cast<long long>(count), c.countChange);
        count = now;
        if (c.name == nullptr) {
            EXPECT_TRUE(g.isNull());
            continue;
        }
        ASSERT_FALSE(g.isNull());
        EXPECT_STREQ(g.name(), c.name);
        EXPECT_EQ(g, group(c.name));
        EXPECT_EQ(memberTexts(g), c.members);
        EXPECT_TRUE(sortedAndUnique(Config::members(g)));
    }
    EXPECT_TRUE(group("Tk6").isNull());
    EXPECT_TRUE(group("Tk7").isNull());
}

// The first line of a process: the built-in table is loaded before it, not over it.
TEST(ConfigParseLine, FirstLineComesAfterTheBuiltInTable) {
    TypeCodeGroup g = Config::parseLine("TimeZone = 7900001");
    EXPECT_EQ(memberTexts(g), (Texts{"7900001"}));
    EXPECT_EQ(groupCount(), 393u);
}

TEST(ConfigParseLine, MakingAGroupLoadsTheBuiltInTable) {
    TypeCodeGroup none;
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(typeCodeGroupPool().size(), 393u);
    EXPECT_FALSE(group("osm_highway").isNull());
}

TEST(ConfigParseLine, ContainsComparesIdentity) {
    TypeCodeGroup g = Config::parseLine("TkC = 40000001|40000002|40000003");
    EXPECT_TRUE(Config::contains(g, TypeCode::lookup(true, "40000002")));
    EXPECT_FALSE(Config::contains(g, TypeCode::lookup(true, "40000004")));
    std::string copy = "40000002";
    EXPECT_FALSE(Config::contains(g, copy.c_str())) << "an unpooled text is no member";
    EXPECT_FALSE(Config::contains(TypeCodeGroup(), TypeCode::lookup(true, "40000002")));
    EXPECT_FALSE(Config::contains(g, nullptr));
    EXPECT_TRUE(Config::members(TypeCodeGroup()).empty());
}

TEST(ConfigMembers, ParseMembersAppendsUnnormalised) {
    Config::parseLine("TkM = 40000011|40000012");
    Config::Members list;
    Config::parseMembers(list, "40000012 ; TkM,x||");
    std::multiset<std::string> texts;
    for (const char* code : list) texts.insert(code);
    EXPECT_EQ(texts, (std::multiset<std::string>{"40000011", "40000012", "40000012", "x"}));
    EXPECT_EQ(list[0], TypeCode::lookup(false, "40000012")) << "text order first";
    Config::normalizeGroup(list);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_TRUE(sortedAndUnique(list));
}

TEST(ConfigMembers, AppendMembers) {
    Config::Members a;
    Config::Members b;
    Config::parseMembers(b, "40000021|40000022|40000023");
    Config::appendMembers(a, b);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0], b[0]);
    EXPECT_EQ(a[2], b[2]);
    EXPECT_GE(a.reserved(), 3u);
    Config::appendMembers(a, a);
    EXPECT_EQ(a.size(), 3u) << "appending a list to itself appends nothing";
}

TEST(ConfigGroups, RemoveGroupAndIteration) {
    TypeCodeGroup g = Config::parseLine("TkR = 40000031");
    std::size_t before = groupCount();
    bool seen = false;
    for (auto it = Config::begin(); it != Config::end(); ++it) seen = seen || *it == g;
    EXPECT_TRUE(seen);
    Config::removeGroup(g);
    EXPECT_TRUE(g.isNull());
    EXPECT_EQ(groupCount(), before - 1);
    EXPECT_EQ(typeCodeGroupPool().find("TkR"), nullptr);
    Config::removeGroup(g);  // the null group: nothing happens
    EXPECT_EQ(groupCount(), before - 1);
    // The name can be defined again afresh.
    EXPECT_EQ(memberTexts(Config::parseLine("TkR = 40000032")), (Texts{"40000032"}));
}

TEST(ConfigGroups, PoolParameters) {
    Config::ensureDefaults();
    StringPool& pool = typeCodeGroupPool();
    EXPECT_EQ(pool.loadFactor(), 2u);
    EXPECT_EQ(pool.headerSize(), sizeof(Config::Members) + 1);
    EXPECT_TRUE(pool.copies());
    // 50 buckets, rehashed twice by the built-in groups.
    EXPECT_EQ(pool.bucketCount(), 200u);
}

// A line whose last item is too long for any block the allocator gives: parsing it runs out of
// memory after the name and an earlier new code were interned. The answer is the null group, and
// the configuration is as it was: a new name is not defined, an existing group keeps its members,
// the new code is gone from the pool.
TEST(ConfigParseLine, LineThatCannotGetMemoryChangesNothing) {
    constexpr std::size_t tooLong = com::kest::base::kPrivateHeapSize + 16;
    static char line[tooLong + 64];  // not from the allocator the line is to exhaust
    EXPECT_EQ(memberTexts(Config::parseLine("TkKeep = 40000041|40000042")), (Texts{"40000041", "40000042"}));
    const std::size_t before = groupCount();
    const std::uint32_t codes = typeCodePool().size();

    for (const char* prefix : {"TkNew = 40000043|TkFresh|", "TkKeep = 40000044,TkKeep;"}) {
        const std::size_t n = std::strlen(prefix);
        std::memcpy(line, prefix, n);
        std::memset(line + n, '7', tooLong);
        TypeCodeGroup g;
        EXPECT_NO_THROW(g = Config::parseLine(line, static_cast<std::uint32_t>(n + tooLong))) << prefix;
        EXPECT_TRUE(g.isNull()) << prefix;
    }
    EXPECT_EQ(groupCount(), before);
    EXPECT_EQ(typeCodeGroupPool().find("TkNew"), nullptr);
    EXPECT_EQ(memberTexts(group("TkKeep")), (Texts{"40000041", "40000042"}));
    EXPECT_TRUE(sortedAndUnique(Config::members(group("TkKeep"))));
    EXPECT_EQ(typeCodePool().size(), codes);
    for (const char* code : {"40000043", "TkFresh", "40000044"}) EXPECT_EQ(TypeCode::lookup(false, code), nullptr);
    // The same lines without the long item are recorded.
    EXPECT_EQ(memberTexts(Config::parseLine("TkNew = 40000043|TkFresh")), (Texts{"40000043", "TkFresh"}));
    EXPECT_EQ(memberTexts(Config::parseLine("TkKeep = 40000044,TkKeep;")), (Texts{"40000044"}));
}

// Distinct lines until the process-wide pools are full (about 400,000 where the small blocks come
// from the fixed pool; without it there is no such limit and nothing to test). The failing line
// answers null and leaves no group behind; every earlier line is whole.
TEST(ConfigParseLine, FullPoolsGiveTheNullGroup) {
    if (!com::kest::base::processBackend().hasPool()) GTEST_SKIP() << "small blocks are not drawn from a fixed pool";
    char text[64];
    const std::size_t before = groupCount();
    std::uint32_t defined = 0;
    for (;; ++defined) {
        std::snprintf(text, sizeof text, "TkFill%u = F%u", defined, defined);
        if (Config::parseLine(text, static_cast<std::uint32_t>(std::strlen(text))).isNull()) break;
        ASSERT_LT(defined, 10000000u);
    }
    // The line that failed defined nothing and interned nothing.
    char failedName[32];
    char failedCode[32];
    std::snprintf(failedName, sizeof failedName, "TkFill%u", defined);
    std::snprintf(failedCode, sizeof failedCode, "F%u", defined);
    const bool nameLeft = typeCodeGroupPool().find(failedName) != nullptr;
    const bool codeLeft = TypeCode::lookup(false, failedCode) != nullptr;
    // Room for the checks below: take the filled groups away again.
    for (std::uint32_t i = 0; i + 1 < defined; ++i) {
        std::snprintf(text, sizeof text, "TkFill%u", i);
        TypeCodeGroup g = group(text);
        Config::removeGroup(g);
    }
    EXPECT_GT(defined, 100000u);
    EXPECT_FALSE(nameLeft);
    EXPECT_FALSE(codeLeft);
    std::snprintf(text, sizeof text, "TkFill%u", defined - 1);
    std::snprintf(failedCode, sizeof failedCode, "F%u", defined - 1);
    EXPECT_EQ(memberTexts(group(text)), (Texts{failedCode}));
    EXPECT_EQ(groupCount(), before + 1);
}

}  // namespace
}  // namespace com::kest::quor::base
