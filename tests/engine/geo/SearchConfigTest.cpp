#include <gtest/gtest.h>

#include <string>

#include "engine/access/Database.h"
#include "engine/access/IntersectionRegion.h"
#include "engine/access/InternedName.h"
#include "engine/base/Config.h"
#include "engine/base/NamedPools.h"
#include "engine/base/TypeCode.h"
#include "engine/geo/SearchConfig.h"

namespace {

using namespace com::kest::quor::geo;
using com::kest::quor::access::Database;
using com::kest::quor::access::InternedName;
using com::kest::quor::access::Region;
using com::kest::quor::base::Config;
using com::kest::quor::base::TypeCode;

TEST(SearchConfig, Defaults) {
    Database db(0);
    const SearchConfig c(&db);
    EXPECT_EQ(c.index, -1);
    EXPECT_EQ(c.strategy, PrecompiledUnique);
    EXPECT_EQ(c.maxNum, 10);
    EXPECT_EQ(c.database, &db);
    EXPECT_EQ(c.moreKeys, nullptr);
    EXPECT_EQ(c.filter.region->kind(), Region::kDummy);
    EXPECT_TRUE(c.categories.empty());
    EXPECT_FALSE(c.hasCategories);
    EXPECT_EQ(c.locale, com::kest::quor::base::defaultLocaleName());
}

// Each row is one option text on a fresh config. Known beforehand: the locale "en" and the
// map-group key "b".
TEST(SearchConfig, OptionTexts) {
    com::kest::quor::base::localePool().intern("en");
    const InternedName b(true, "b");
    const char* en = com::kest::quor::base::localePool().find("en");
    const struct {
        const char* text;
        std::int32_t index, strategy, maxNum;
        bool hasCategories;
        std::uint32_t categories;
        bool english;
        std::size_t moreKeys;
        std::int32_t regionKind;
    } rows[] = {
        {"", -1, 1, 10, false, 0, false, 0, Region::kDummy},
        {"strategy=AUTO", -1, 1, 10, false, 0, false, 0, Region::kDummy},
        {"strategy=auto", -1, 0, 10, false, 0, false, 0, Region::kDummy},
        {"strategy=grep", -1, 2, 10, false, 0, false, 0, Region::kDummy},
        {"strategy=brudix", -1, 3, 10, false, 0, false, 0, Region::kDummy},
        {"strategy=fenwo", -1, 4, 10, false, 0, false, 0, Region::kDummy},
        {"strategy=PrecompiledUnique", -1, 1, 10, false, 0, false, 0, Region::kDummy},
        {"strategy=auto|auto=0", -1, 0, 10, false, 0, false, 0, Region::kDummy},
        {"auto=1", -1, 0, 10, false, 0, false, 0, Region::kDummy},
        {"auto=true", -1, 0, 10, false, 0, false, 0, Region::kDummy},
        {"auto=yes", -1, 1, 10, false, 0, false, 0, Region::kDummy},
        {"max-num=5|limit=7", -1, 1, 5, false, 0, false, 0, Region::kDummy},
        {"limit=7", -1, 1, 7, false, 0, false, 0, Region::kDummy},
        {"max-num=x|limit=7", -1, 1, 7, false, 0, false, 0, Region::kDummy},
        {"max-num=3x", -1, 1, 3, false, 0, false, 0, Region::kDummy},
        {"max-num=12x", -1, 1, 12, false, 0, false, 0, Region::kDummy},
        {"max-num=x", -1, 1, 0, false, 0, false, 0, Region::kDummy},
        {"max-num=0x20", -1, 1, 32, false, 0, false, 0, Region::kDummy},
        {"max-num=010", -1, 1, 8, false, 0, false, 0, Region::kDummy},
        {"index=2", 2, 1, 10, false, 0, false, 0, Region::kDummy},
        {"index=two", -2, 1, 10, false, 0, false, 0, Region::kDummy},
        {"index=-1", -1, 1, 10, false, 0, false, 0, Region::kDummy},
        {"index=4294967295", 2147483647, 1, 10, false, 0, false, 0, Region::kDummy},
        {"index=0xFFFFFFFE", 2147483647, 1, 10, false, 0, false, 0, Region::kDummy},
        {"sphere=11,48", -2, 1, 10, false, 0, false, 0, Region::kDummy},
        {"sphere=11,48,100,5", -2, 1, 10, false, 0, false, 0, Region::kDummy},
        {"sphere=11,48,x", -2, 1, 10, false, 0, false, 0, Region::kDummy},
        {"sphere=11,,48,100", -1, 1, 10, false, 0, false, 0, Region::kSphereOrCross},
        {"sphere=11, 48, 100", -1, 1, 10, false, 0, false, 0, Region::kSphereOrCross},
        {"circle=11,48,100", -1, 1, 10, false, 0, false, 0, Region::kSphereOrCross},
        {"circle=11,48", -2, 1, 10, false, 0, false, 0, Region::kDummy},
        {"bbox=10,47,12,49", -1, 1, 10, false, 0, false, 0, Region::kBoundingBox},
        {"bbox=10,47,12", -2, 1, 10, false, 0, false, 0, Region::kDummy},
        {"bbox=10,47,12,49|sphere=11,48,100", -1, 1, 10, false, 0, false, 0, Region::kIntersection},
        {"category=71010810;71010820,71010810", -1, 1, 10, true, 2, false, 0, Region::kDummy},
        {"category=osr_space", -1, 1, 10, true, 2, false, 0, Region::kDummy},
        {"locale=en", -1, 1, 10, false, 0, true, 0, Region::kDummy},
        {"locale=xx", -1, 1, 10, false, 0, false, 0, Region::kDummy},
        {"more=a,b", -1, 1, 10, false, 0, false, 1, Region::kDummy},
        {"more=b,,b", -1, 1, 10, false, 0, false, 2, Region::kDummy},
        {"more=a", -1, 1, 10, false, 0, false, 0, Region::kDummy},
        {"unknown=1|index=3", 3, 1, 10, false, 0, false, 0, Region::kDummy},
    };
    for (const auto& r : rows) {
        Database db(0);
        SearchConfig c(&db);
        c.parse(r.text);
        SCOPED_TRACE(r.text);
        EXPECT_EQ(c.index, r.index);
        EXPECT_EQ(c.strategy, r.strategy);
        EXPECT_EQ(c.maxNum, r.maxNum);
        EXPECT_EQ(c.hasCategories, r.hasCategories);
        EXPECT_EQ(c.categories.size(), r.categories);
        EXPECT_EQ(c.locale, r.english ? en : com::kest::quor::base::defaultLocaleName());
        EXPECT_EQ(c.moreKeys ? c.moreKeys->size() : 0u, r.moreKeys);
        if (c.moreKeys) {
            for (const char* key : *c.moreKeys) EXPECT_EQ(key, b.get());
        }
        EXPECT_EQ(c.filter.region->kind(), r.regionKind);
        EXPECT_FALSE(c.filter.region->isEmpty());
    }
}

TEST(SearchConfig, OptionsApplyOneAfterAnother) {
    Database db(0);
    SearchConfig c(&db);
    c.parse("limit=7");
    c.parse("max-num=x");
    EXPECT_EQ(c.maxNum, 0);
    c.parse("category=71010810");
    c.parse("category=osr_space|71010810");
    EXPECT_EQ(c.categories.size(), 3u);
    EXPECT_TRUE(std::is_sorted(c.categories.begin(), c.categories.end()));
    EXPECT_NE(std::find(c.categories.begin(), c.categories.end(), TypeCode::lookup(false, "71010810")),
              c.categories.end());
    const auto& group = Config::members(Config::parseLine("osr_space"));
    for (const char* code : group) {
        EXPECT_NE(std::find(c.categories.begin(), c.categories.end(), code), c.categories.end());
    }
}

TEST(SearchConfig, ASphereWinsOverACircle) {
    Database db(0);
    SearchConfig c(&db);
    c.parse("sphere=11,48,100|circle=12,49,300");
    ASSERT_EQ(c.filter.region->kind(), Region::kSphereOrCross);
    EXPECT_EQ(c.filter.region->center(), com::kest::quor::access::lonLatToEngine(11, 48));
    EXPECT_DOUBLE_EQ(c.filter.region->area(), 100.0 * 100.0 * 3.455751918948773);
}

TEST(SearchConfig, BoxesIntersect) {
    {
        Database db(0);
        SearchConfig c(&db);
        c.parse("bbox=10,40,11,41");
        c.parse("bbox=12,42,13,43");  // above and right of the first
        EXPECT_EQ(c.index, -2);
        EXPECT_TRUE(c.filter.region->isEmpty());
    }
    {
        Database db(0);
        SearchConfig c(&db);
        c.parse("bbox=10,40,11,41");
        c.parse("bbox=12,40.5,13,43");  // apart in longitude only
        EXPECT_EQ(c.index, -1);
        EXPECT_FALSE(c.filter.region->isEmpty());
        EXPECT_EQ(c.filter.region->kind(), Region::kIntersection);
    }
}

TEST(SearchConfig, AddRegionNeverChangesASharedRegion) {
    Database db(0);
    SearchConfig c(&db);
    const std::int32_t t0 = c.filter.time;
    c.parse("bbox=10,40,14,44");
    EXPECT_EQ(c.filter.time, t0 + 1);
    const com::kest::quor::access::ExternFilter beforeIntersection(c.filter);
    c.parse("bbox=11,41,13,43");
    EXPECT_EQ(c.filter.time, t0 + 2);
    const com::kest::quor::access::ExternFilter copy(c.filter);
    ASSERT_EQ(copy.region, c.filter.region);
    c.parse("sphere=12,42,1000");
    EXPECT_EQ(c.filter.time, t0 + 3);

    EXPECT_EQ(beforeIntersection.region->kind(), Region::kBoundingBox);
    const auto& kept = dynamic_cast<const com::kest::quor::access::IntersectionRegion&>(*copy.region);
    EXPECT_EQ(kept.members().size(), 2u);
    const auto& now = dynamic_cast<const com::kest::quor::access::IntersectionRegion&>(*c.filter.region);
    EXPECT_EQ(now.members().size(), 3u);
}

TEST(SearchConfig, ReadsTheDatabaseLocaleAtConstruction) {
    Database db(0);
    db.setLocale("de");
    const SearchConfig c(&db);
    EXPECT_STREQ(c.locale, "de");
    EXPECT_EQ(c.locale, Database::getLocale(&db));
}

TEST(SearchConfig, RunLocaleAndMoreKeyList) {
    Database db(0);
    db.setLocale("de");
    com::kest::quor::base::localePool().intern("en");
    const InternedName a(true, "a");
    SearchConfig c(&db);
    SearchConfig other(&db);
    EXPECT_STREQ(c.runLocale(), "de");
    EXPECT_TRUE(c.moreKeyList().empty());
    EXPECT_EQ(&c.moreKeyList(), &other.moreKeyList());  // one shared empty list
    EXPECT_EQ(c.moreKeys, nullptr);                      // asking makes none

    c.parse("locale=en");
    c.parse("more=a,a");
    EXPECT_STREQ(c.runLocale(), "en");
    EXPECT_EQ(c.moreKeyList().size(), 2u);
    EXPECT_EQ(c.moreKeyList()[0], a.get());
    EXPECT_EQ(&c.moreKeyList(), c.moreKeys.get());
    EXPECT_TRUE(other.moreKeyList().empty());
}

TEST(SearchConfig, ExceedsMaxNumComparesUnsigned) {
    const struct {
        std::uint32_t count;
        std::int32_t maxNum;
        bool exceeds;
    } cases[] = {
        {11, 10, true}, {10, 10, false}, {1, 0, true}, {0, 0, false}, {0xFFFFFFFFu, -1, false}, {3, -2, false},
    };
    for (const auto& c : cases) EXPECT_EQ(exceedsMaxNum(c.count, c.maxNum), c.exceeds) << c.count << ' ' << c.maxNum;
}

// Products worked by hand: 3 × 715827883 = 2147483649, which 32-bit arithmetic wraps to 1.
TEST(SearchConfig, ScaledMaxNumWorksIn64BitsAndCaps) {
    const struct {
        std::int32_t maxNum;
        std::uint32_t factor;
        std::int32_t limit;
    } limits[] = {
        {10, 3, 30},         {0, 3, 0},           {-1, 3, -1},         {-2147483647 - 1, 2, -1},
        {715827882, 3, 2147483646}, {715827883, 3, 2147483647}, {2147483647, 3, 2147483647},
        {1073741824, 2, 2147483647}, {1073741823, 2, 2147483646},
    };
    for (const auto& c : limits) EXPECT_EQ(scaledMaxNum(c.maxNum, c.factor), c.limit) << c.maxNum << " x" << c.factor;

    const struct {
        std::uint32_t count;
        std::uint32_t factor;
        std::int32_t maxNum;
        bool exceeds;
    } counts[] = {
        {4, 3, 10, true},  {3, 3, 10, false}, {3, 3, 9, false},  {1, 3, 0, true},   {0, 3, 0, false},
        {0xFFFFFFFFu, 3, -1, false}, {5, 3, -7, false}, {715827883, 3, 2147483647, true},
        {715827882, 3, 2147483647, false}, {0xFFFFFFFFu, 3, 2147483647, true},
    };
    for (const auto& c : counts)
        EXPECT_EQ(scaledCountExceedsMaxNum(c.count, c.factor, c.maxNum), c.exceeds)
            << c.count << " x" << c.factor << ' ' << c.maxNum;
}

}  // namespace
