// The order of two-word records and the reversal of a directed element id.
#include <gtest/gtest.h>

#include <utility>

#include "engine/access/ElementId.h"
#include "engine/routing/WordPairLess.h"

namespace com::kest::quor::routing {
namespace {

TEST(WordPairLess, FirstWordThenSecondUnsigned) {
    struct Case {
        access::Position a;
        access::Position b;
        bool less;
    };
    const Case cases[] = {
        {{1, 5}, {2, 0}, true},          {{2, 0}, {1, 5}, false},
        {{2, 0}, {2, 1}, true},          {{2, 1}, {2, 0}, false},
        {{2, 1}, {2, 1}, false},         {{0x7FFFFFFFu, 5}, {0xFFFFFFFFu, 0}, true},
        {{0xFFFFFFFFu, 0}, {0x7FFFFFFFu, 5}, false}, {{3, 0x80000000u}, {3, 0x7FFFFFFFu}, false},
    };
    const WordPairLess less;
    for (const Case& c : cases) {
        EXPECT_EQ(less(c.a, c.b), c.less) << c.a.x << "," << c.a.y << " / " << c.b.x << "," << c.b.y;
        using Pair = std::pair<std::uint32_t, std::uint32_t>;
        EXPECT_EQ(less(Pair{c.a.x, c.a.y}, Pair{c.b.x, c.b.y}), c.less);
    }
}

TEST(ElementIdReversed, TogglesTheLowestBitOnly) {
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {6, 7}, {7, 6}, {0, 1}, {1, 0}, {0xFFFFFFFFu, 0xFFFFFFFEu}, {0x80000000u, 0x80000001u},
    };
    for (const auto& [number, reversed] : cases) {
        const access::ElementId id{0x11223344u, number, 0x00050003u};
        const access::ElementId r = id.reversed();
        EXPECT_EQ(r.number, reversed);
        EXPECT_EQ(r.cursorWord, 0x11223344u);
        EXPECT_EQ(r.mapWord, 0x00050003u);
        EXPECT_EQ(r.reversed(), id);
        EXPECT_TRUE(access::ElementId::isReverseOf(id, r));
    }
}

}  // namespace
}  // namespace com::kest::quor::routing
