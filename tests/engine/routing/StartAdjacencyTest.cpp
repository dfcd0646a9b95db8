// The adjacency search a route context starts at a node of a road map: the directed edges it
// offers are the model's edges leaving the node, less what the arrival record's level, band and
// turning-back flag rule out.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/access/AdjacencySearch.h"
#include "engine/base/TypeCode.h"
#include "engine/routing/RouteContext.h"
#include "engine/routing/TypeCodeEntry.h"
#include "support/RoadMapFixture.h"

namespace com::kest::quor::routing {
namespace {

namespace ts = velmo::testsupport;

// Main (31011040, level 0) runs A-B-C, Side (31011070, level 1) runs B-D, and C-E is a track
// (31011080) the profile makes unusable.
ts::RoadMapBuilder roads() {
    ts::RoadMapBuilder b(R"(
A---B---C---E
    |
    D
)");
    b.cellSize(10, 10)
        .road("A-B", "tc=31011040")
        .road("B-C", "tc=31011040")
        .road("B-D", "tc=31011070")
        .road("C-E", "tc=31011080");
    return b;
}

constexpr const char* kProfile = "tc=31011040,v=50,l=0|tc=31011070,v=30,l=1,u=true|tc=31011080,v=0";

class StartAdjacency : public ts::RoadMapFixture {
protected:
    void SetUp() override {
        maps = open(roads());
        ASSERT_TRUE(context.configure(kProfile, false));
    }
    const ts::RoadMapModel& model() const { return maps.map("main"); }
    std::uint16_t lineType(const char* code) const {
        const TypeCodeEntry* entry = TypeCodeEntry::existing(base::TypeCode::lookup(false, code));
        return entry == nullptr ? 0 : entry->lineTypeIndex;
    }
    // The directed numbers the search offers from its begin on.
    static std::set<std::uint32_t> offered(access::AdjacencySearch* s) {
        std::set<std::uint32_t> out;
        for (int n = 0; s != nullptr && s->valid != 0 && n < 100; ++n) {
            out.insert(s->advanceId().number);
            s->next();
        }
        return out;
    }
    std::set<std::uint32_t> leaving(const std::string& node, std::initializer_list<const char*> to) const {
        std::set<std::uint32_t> out;
        for (const char* n : to) out.insert(model().directed(node, n));
        return out;
    }

    ts::RoadMaps maps;
    RouteContext context{db};
};

TEST_F(StartAdjacency, OffersTheEdgesLeavingTheNode) {
    const ts::TilePoint b = model().nodes.at("B");
    const access::Position at{b.x, b.y};
    const access::ElementId fromA{0, model().directed("A", "B"), model().index};
    const access::ElementId fromD{0, model().directed("D", "B"), model().index};
    const std::uint16_t mainRoad = lineType("31011040");
    const std::uint16_t sideRoad = lineType("31011070");
    ASSERT_NE(mainRoad, 0u);
    ASSERT_NE(sideRoad, 0u);

    // Line type 0: every road of the profile, turning back onto A-B included.
    EXPECT_EQ(offered(context.startAdjacency(at, fromA, 0, 100.0)), leaving("B", {"A", "C", "D"}));
    // Arrived on level 0 with u false: the level-0 filter holds Main only, without turning back.
    EXPECT_EQ(offered(context.startAdjacency(at, fromA, mainRoad, 100.0)), leaving("B", {"C"}));
    // Arrived on level 1 with u true: levels 0 and 1, turning back onto B-D included.
    EXPECT_EQ(offered(context.startAdjacency(at, fromD, sideRoad, 100.0)), leaving("B", {"A", "C", "D"}));
    // The search handed out is the continuation filter's own.
    ContinuationFilter* level0 = context.findContinuationFilter(0, 1e10);
    ASSERT_NE(level0, nullptr);
    EXPECT_EQ(context.startAdjacency(at, fromA, mainRoad, 100.0), &level0->search);
    EXPECT_EQ(context.startAdjacency(at, fromA, 0, 100.0), &context.defaultAdjacency);

    // An unusable arrival record, and a line type beyond the lists, give none.
    EXPECT_EQ(context.startAdjacency(at, fromA, lineType("31011080"), 100.0), nullptr);
    EXPECT_EQ(context.startAdjacency(at, fromA, 60000, 100.0), nullptr);
}

TEST_F(StartAdjacency, PreparesBeforeItStarts) {
    // A new profile replaces the filters and their searches; the next start applies it first and
    // hands out a search of the new filters.
    const ts::TilePoint b = model().nodes.at("B");
    const access::Position at{b.x, b.y};
    const access::ElementId fromA{0, model().directed("A", "B"), model().index};
    const std::uint16_t mainRoad = lineType("31011040");
    ASSERT_NE(context.startAdjacency(at, fromA, mainRoad, 100.0), nullptr);
    ASSERT_TRUE(context.configure("tc=31011040,v=50,l=0,u=true|tc=31011070,v=30,l=0", false));
    access::AdjacencySearch* s = context.startAdjacency(at, fromA, mainRoad, 100.0);
    ContinuationFilter* level0 = context.findContinuationFilter(0, 1e10);
    ASSERT_NE(level0, nullptr);
    EXPECT_EQ(s, &level0->search);
    EXPECT_EQ(offered(s), leaving("B", {"A", "C", "D"}));
    // A second start finds nothing to apply: the same search, the same offer.
    const std::uint32_t changes = context.changeCount;
    EXPECT_EQ(context.startAdjacency(at, fromA, mainRoad, 100.0), s);
    EXPECT_EQ(context.changeCount, changes);
    EXPECT_EQ(offered(s), leaving("B", {"A", "C", "D"}));

    // Also on line type 0: once started, the cost look-ups of the expansion re-apply nothing.
    ASSERT_TRUE(context.configure(kProfile, false));
    ASSERT_EQ(context.startAdjacency(at, fromA, 0, 100.0), &context.defaultAdjacency);
    const ContinuationFilter* before = context.findContinuationFilter(0, 1e10);
    const std::uint32_t started = context.changeCount;
    EXPECT_TRUE(context.costRecord(mainRoad, 100.0).isUsable());
    EXPECT_EQ(context.findContinuationFilter(0, 1e10), before);
    EXPECT_EQ(context.changeCount, started);
    EXPECT_EQ(offered(&context.defaultAdjacency), leaving("B", {"A", "C", "D"}));
}

}  // namespace
}  // namespace com::kest::quor::routing
