// The filter set of id and address ranges: joining, empty ranges and the ends of a range.
#include "engine/access/FilterSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using com::kest::quor::access::ElementId;
using com::kest::quor::access::FilterSet;
using com::kest::quor::access::IdInterval;

constexpr std::uint8_t kClosed = 3;
constexpr std::uint8_t kRightOpen = IdInterval::kLowerIncluded;
constexpr std::uint8_t kOpen = 0;
constexpr std::uint32_t kTop = 0xFFFFFFFFu;

struct Range {
    std::uint16_t fromMap;
    std::uint32_t from;
    std::uint16_t toMap;
    std::uint32_t to;
    std::uint8_t bounds;
};

// First and last included id of each range, as "map:number-map:number".
std::vector<std::string> contents(const FilterSet& set) {
    std::vector<std::string> out;
    for (const IdInterval& r : set) {
        const ElementId lo = r.lowestIncluded();
        const ElementId hi = r.highestIncluded();
        out.push_back(std::to_string(lo.mapIndex()) + ":" + std::to_string(lo.number) + "-" +
                      std::to_string(hi.mapIndex()) + ":" + std::to_string(hi.number));
    }
    return out;
}

IdInterval interval(const Range& r) {
    return IdInterval(ElementId{9, r.from, r.fromMap}, ElementId{9, r.to, r.toMap}, r.bounds);
}

TEST(FilterSet, AddingRanges) {
    struct Case {
        const char* what;
        std::vector<Range> added;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"neighbours join", {{0, 1, 0, 5, kClosed}, {0, 6, 0, 9, kClosed}}, {"0:1-0:9"}},
        {"a right-open range and the next", {{0, 1, 0, 5, kRightOpen}, {0, 5, 0, 9, kClosed}}, {"0:1-0:9"}},
        {"a gap stays", {{0, 1, 0, 3, kClosed}, {0, 5, 0, 7, kClosed}}, {"0:1-0:3", "0:5-0:7"}},
        {"overlaps merge", {{0, 1, 0, 10, kClosed}, {0, 5, 0, 20, kClosed}}, {"0:1-0:20"}},
        {"a range bridging two", {{0, 1, 0, 3, kClosed}, {0, 8, 0, 9, kClosed}, {0, 2, 0, 8, kClosed}}, {"0:1-0:9"}},
        {"a range inside another", {{0, 1, 0, 30, kClosed}, {0, 5, 0, 6, kClosed}}, {"0:1-0:30"}},
        {"empty ranges add nothing",
         {{0, 5, 0, 5, kOpen}, {0, 5, 0, 5, kRightOpen}, {0, 9, 0, 3, kClosed}, {0, 5, 0, 6, kOpen}},
         {}},
        {"a one-id range", {{0, 5, 0, 5, kClosed}}, {"0:5-0:5"}},
        {"touching across the map index", {{0, kTop - 15, 0, kTop, kClosed}, {1, 0, 1, 5, kClosed}}, {"0:4294967280-1:5"}},
        {"other maps stay apart", {{0, 1, 0, 5, kClosed}, {1, 6, 1, 9, kClosed}}, {"0:1-0:5", "1:6-1:9"}},
        {"ordered by map, then number", {{2, 1, 2, 2, kClosed}, {1, 100, 1, 200, kClosed}}, {"1:100-1:200", "2:1-2:2"}},
    };
    for (const Case& c : cases) {
        FilterSet set;
        for (const Range& r : c.added) com::kest::quor::access::addAddressRange(set, interval(r));
        EXPECT_EQ(contents(set), c.expected) << c.what;
    }
}

TEST(FilterSet, LowestAndHighestIncluded) {
    struct Case {
        Range range;
        std::uint16_t lowMap;
        std::uint32_t low;
        std::uint16_t highMap;
        std::uint32_t high;
    };
    const std::vector<Case> cases = {
        {{0, 4, 0, 9, kClosed}, 0, 4, 0, 9},
        {{0, 4, 0, 9, kOpen}, 0, 5, 0, 8},
        {{0, 4, 0, 9, kRightOpen}, 0, 4, 0, 8},
        {{0, 4, 0, 9, IdInterval::kUpperIncluded}, 0, 5, 0, 9},
        // The successor of the last number carries into the map index, the predecessor of 0 borrows.
        {{3, kTop, 5, 0, kOpen}, 4, 0, 4, kTop},
        {{3, kTop, 4, 7, IdInterval::kUpperIncluded}, 4, 0, 4, 7},
        {{3, 2, 4, 0, kRightOpen}, 3, 2, 3, kTop},
    };
    for (const Case& c : cases) {
        const IdInterval r = interval(c.range);
        EXPECT_EQ(r.lowestIncluded().mapIndex(), c.lowMap);
        EXPECT_EQ(r.lowestIncluded().number, c.low);
        EXPECT_EQ(r.highestIncluded().mapIndex(), c.highMap);
        EXPECT_EQ(r.highestIncluded().number, c.high);
        EXPECT_EQ(r.lowestIncluded().cursorWord, 0u);
        EXPECT_EQ(r.boundBits(), c.range.bounds);
    }
}

}  // namespace
