#include <gtest/gtest.h>

#include "engine/access/SearchState.h"

namespace {

using com::kest::quor::access::ElementId;
using com::kest::quor::access::Position;
using com::kest::quor::access::SearchState;

TEST(SearchState, ANewStateIsUnset) {
    const SearchState s;
    EXPECT_EQ(s.state, 6);
    EXPECT_EQ(s.position, Position::invalid);
    EXPECT_EQ(s.element.cursorWord, 0u);
    EXPECT_EQ(s.element.number, 0u);
    EXPECT_EQ(s.element.mapWord, 0u);
    EXPECT_EQ(s.maxDistance, 0u);
    EXPECT_TRUE(s.nameFeatures.empty());
    EXPECT_EQ(s.excludeReverse, 0);
    EXPECT_EQ(s.onePerTypeCode, 0);
}

TEST(SearchState, AssignmentCopiesEveryFieldAndItsOwnQueue) {
    SearchState source;
    source.state = 3;
    source.position = {10, 20};
    source.element = ElementId{1, 2, 0x10003};
    source.maxDistance = 0xFFFFFFFFu;
    source.nameFeatures.push_back(ElementId{0, 2, 3});
    source.nameFeatures.push_back(ElementId{0, 5, 3});
    source.excludeReverse = 1;
    source.onePerTypeCode = 1;
    SearchState copy;
    copy = source;
    EXPECT_EQ(copy.state, 3);
    EXPECT_EQ(copy.position, (Position{10, 20}));
    EXPECT_EQ(copy.element.mapIndex(), 3);
    EXPECT_EQ(copy.element.number, 2u);
    EXPECT_EQ(copy.maxDistance, 0xFFFFFFFFu);
    ASSERT_EQ(copy.nameFeatures.size(), 2u);
    EXPECT_EQ(copy.nameFeatures[1].number, 5u);
    EXPECT_EQ(copy.excludeReverse, 1);
    EXPECT_EQ(copy.onePerTypeCode, 1);
    copy.nameFeatures.clear();
    copy.nameFeatures.push_back(ElementId{0, 9, 9});
    EXPECT_EQ(source.nameFeatures.size(), 2u);
    EXPECT_EQ(source.nameFeatures.front().number, 2u);
}

}  // namespace
