#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/routing/PreviousRouteElements.h"

namespace com::kest::quor::routing {
namespace {

using access::ElementId;

ElementId id(std::uint32_t word0, std::uint32_t number, std::uint32_t mapWord) {
    return ElementId{word0, number, mapWord};
}

TEST(PreviousRouteElements, EmptyListCountsNothing) {
    PreviousRouteElements list;
    EXPECT_EQ(list.count(id(0, 4, 0)), 0u);
    EXPECT_EQ(list.count(id(0, 0, 0)), 0u);
    list.add({});
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.count(id(0, 4, 0)), 0u);
}

TEST(PreviousRouteElements, CountsByMapIndexAndNumber) {
    PreviousRouteElements list;
    // Two routes: the second repeats 12 of map 1; numbers 0 (straight links) are never kept.
    const std::vector<ElementId> first{id(7, 12, 1), id(0, 0, 1), id(0, 13, 1), id(0, 12, 2),
                                       id(0, 5, 0x10001u)};
    const std::vector<ElementId> second{id(9, 12, 1), id(0, 0, 2), id(0, 40, 0)};
    list.add(first);
    list.add(second);
    EXPECT_EQ(list.size(), 6u);
    struct Case {
        ElementId id;
        std::uint32_t count;
    };
    const Case cases[] = {
        {id(0, 12, 1), 2},                              // word 0 takes no part
        {id(123, 12, 1), 2}, {id(0, 12, 0x50001u), 2},  // only the low 16 bits are the map index
        {id(0, 12, 2), 1},   {id(0, 12, 0), 0},
        {id(0, 13, 1), 1},   {id(0, 5, 1), 1},  // stored with map word 0x10001
        {id(0, 40, 0), 1},   {id(0, 0, 1), 0},  // straight links were not added
        {id(0, 0, 2), 0},    {id(0, 11, 1), 0},
        {id(0, 41, 0), 0},   {id(0, 13, 2), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.count(c.id), c.count) << c.id.number << " @ " << c.id.mapWord;
    }
}

TEST(PreviousRouteElements, KeptSortedWithEarlierEntriesFirst) {
    PreviousRouteElements list;
    list.add(std::vector<ElementId>{id(1, 30, 0), id(2, 10, 1), id(3, 10, 0), id(4, 20, 0)});
    list.add(std::vector<ElementId>{id(5, 20, 0), id(6, 10, 0), id(7, 2, 1), id(8, 10, 0)});
    // Map 0 before map 1, numbers ascending; equal ids in the order they came (word 0 tells them apart).
    const std::vector<std::uint32_t> expectedWord0{3, 6, 8, 4, 5, 1, 7, 2};
    ASSERT_EQ(list.size(), expectedWord0.size());
    for (std::size_t i = 0; i < expectedWord0.size(); ++i) {
        EXPECT_EQ(list.elements()[i].cursorWord, expectedWord0[i]) << i;
    }
    EXPECT_EQ(list.count(id(0, 10, 0)), 3u);
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.count(id(0, 10, 0)), 0u);
}

}  // namespace
}  // namespace com::kest::quor::routing
