// Route descriptions built from paths on drawn road maps: entries, sums, names, junction arms,
// roundabouts and the texts of whole routes in English and German.
#include "engine/guidance/RouteDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/guidance/JunctionAnalysis.h"
#include "engine/routing/BidirectionalRouter.h"
#include "engine/routing/Path.h"
#include "support/RoadMapFixture.h"

namespace com::kest::quor::guidance {
namespace {

namespace ts = velmo::testsupport;
using access::ElementId;
using access::Path;
using access::Position;

constexpr std::uint32_t kAppend = 0xFFFFFFFFu;

Position at(const ts::TilePoint& p) { return {p.x, p.y}; }

// A crossroads X with four two-way roads of one class, 40 m to each side.
ts::RoadMapBuilder crossroads() {
    ts::RoadMapBuilder b(R"(
    N
    |
    |
    |
W---X---E
    |
    |
    |
    S
)");
    b.cellSize(10, 10).anchor(0x80000000u, 0x80000000u);
    b.road("S-X", "street=Suedstrasse").road("X-N", "street=Nordstrasse");
    b.road("X-W", "street=Weststrasse").road("X-E", "street=Oststrasse;number=B 3");
    return b;
}

const char* const kCarEnglish = "vehicle=car|verbosity=4|locale=en_US|types=31011050";

class RouteDescriptions : public ts::RoadMapFixture {
protected:
    ElementId edge(const ts::RoadMapModel& m, const std::string& a, const std::string& b) const {
        return ElementId{0, m.directed(a, b), m.index};
    }
    Position node(const ts::RoadMapModel& m, const std::string& n) const { return at(m.nodes.at(n)); }
    Position middle(const ts::RoadMapModel& m, const std::string& a, const std::string& b) const {
        const Position p = node(m, a);
        const Position q = node(m, b);
        return access::midpoint(p, q);
    }
    // Nodes "S X W": from the middle of the first edge through the nodes to the middle of the last
    // one, as routed paths begin and end mid-edge.
    void route(Path& path, const ts::RoadMapModel& m, const std::vector<std::string>& nodes) const {
        for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
            const Position from = i == 0 ? middle(m, nodes[0], nodes[1]) : Position::invalid;
            const Position to = i + 2 == nodes.size() ? middle(m, nodes[i], nodes[i + 1]) : Position::invalid;
            path.addElement(edge(m, nodes[i], nodes[i + 1]), from, to, false, kAppend);
        }
    }
    std::unique_ptr<RouteDescription> describe(Path& path, bool withDatabase, const char* options) const {
        auto d = std::make_unique<RouteDescription>();
        d->build(path, withDatabase, options);
        return d;
    }
    static std::vector<std::string> texts(const RouteDescription& d) {
        std::vector<std::string> out;
        for (const auto& e : d.entries) out.emplace_back(e->text);
        return out;
    }
};

TEST_F(RouteDescriptions, CrossroadsTurnsInEnglishAndGerman) {
    const ts::RoadMaps maps = open(crossroads());
    const ts::RoadMapModel& m = maps.map("main");
    struct Case {
        std::vector<std::string> nodes;
        const char* locale;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{"S", "X", "W"}, "en_US",
         {"Departure point", "[In %D ]turn left onto Weststrasse[ and drive %E]",
          "You have reached your destination[ in %D]"}},
        {{"S", "X", "E"}, "en_US",
         {"Departure point", "[In %D ]turn right onto Oststrasse[ and drive %E]",
          "You have reached your destination[ in %D]"}},
        {{"S", "X", "N"}, "en_US",
         {"Departure point", "[In %D ]keep straight onto Nordstrasse[ and drive %E]",
          "You have reached your destination[ in %D]"}},
        // Lines 66 (mirrored for the left) and 20 of the German templates, filled by hand.
        {{"S", "X", "W"}, "de",
         {"Startpunkt", "[In %D ]links auf Weststrasse abbiegen[ und %E der Straße folgen]",
          "Sie haben ihr Ziel[ in %D] erreicht"}},
        {{"S", "X", "E"}, "de",
         {"Startpunkt", "[In %D ]rechts auf Oststrasse abbiegen[ und %E der Straße folgen]",
          "Sie haben ihr Ziel[ in %D] erreicht"}},
        {{"S", "X", "N"}, "de",
         {"Startpunkt", "[In %D ]geradeaus auf Nordstrasse weiterfahren[ und %E der Straße folgen]",
          "Sie haben ihr Ziel[ in %D] erreicht"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodes[2] + " " + c.locale);
        Path path(&db);
        route(path, m, c.nodes);
        const std::string options = std::string("vehicle=car|verbosity=4|types=31011050|locale=") + c.locale;
        const auto d = describe(path, true, options.c_str());
        EXPECT_EQ(texts(*d), c.expected);
        EXPECT_EQ(d->textEntries.size(), 3u);
    }
}

TEST_F(RouteDescriptions, CrossroadsEntriesArmsAndSums) {
    const ts::RoadMaps maps = open(crossroads());
    const ts::RoadMapModel& m = maps.map("main");
    Path path(&db);
    route(path, m, {"S", "X", "W"});
    const auto d = describe(path, true, kCarEnglish);
    ASSERT_EQ(d->entries.size(), 3u);
    ManoeuvreEntry& departure = *d->entries[0];
    ManoeuvreEntry& left = *d->entries[1];
    ManoeuvreEntry& destination = *d->entries[2];
    // Half of S-X, then half of X-W, by the model's positions.
    const double south = std::sqrt(access::squaredDistance(middle(m, "S", "X"), node(m, "X")));
    const double west = std::sqrt(access::squaredDistance(node(m, "X"), middle(m, "X", "W")));
    EXPECT_TRUE(departure.arms.empty());
    EXPECT_EQ(departure.junctionCode(), "-----------------8");
    EXPECT_EQ(departure.name, "Suedstrasse");
    EXPECT_NEAR(departure.heading, 0.0, 0.1);
    EXPECT_EQ(departure.position, middle(m, "S", "X"));
    EXPECT_DOUBLE_EQ(departure.distance, 0.0);
    EXPECT_EQ(left.name, "Weststrasse");
    EXPECT_EQ(left.position, node(m, "X"));
    EXPECT_NEAR(left.distance, south, 0.05);
    EXPECT_NEAR(left.turn, 90.0, 0.1);
    EXPECT_NEAR(left.heading, 90.0, 0.1);
    EXPECT_EQ(left.element, edge(m, "X", "W"));
    EXPECT_EQ(left.speedLimit, -1.0);
    ASSERT_EQ(left.arms.size(), 4u);
    const double angles[] = {-90, 0, 90};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(left.arms[i].angle, angles[i], 0.1) << i;
    EXPECT_EQ(left.arms[3].angle, 180.0);
    EXPECT_EQ(left.arms[3].element, edge(m, "X", "S"));
    EXPECT_EQ(left.arms[0].element, edge(m, "X", "E"));
    EXPECT_EQ(left.arms[1].element, edge(m, "X", "N"));
    EXPECT_EQ(left.leavingArm, 2);
    EXPECT_EQ(left.junctionCount, 1);
    EXPECT_EQ(left.kind, -1);
    EXPECT_EQ(left.junctionCode(), "G---G---G---G----4");
    EXPECT_EQ(destination.position, middle(m, "X", "W"));
    EXPECT_NEAR(destination.distance, south + west, 0.1);
    EXPECT_EQ(destination.turn, 180.0);
    EXPECT_EQ(destination.heading, 0.0);
    EXPECT_EQ(destination.junctionCode(), "-----------------0");
    EXPECT_EQ(destination.index, 2);
}

TEST_F(RouteDescriptions, WithoutTheDatabaseFlag) {
    const ts::RoadMaps maps = open(crossroads());
    const ts::RoadMapModel& m = maps.map("main");
    Path path(&db);
    route(path, m, {"S", "X", "W"});
    const auto d = describe(path, false, "vehicle=car|verbosity=4|types=31011050");
    ASSERT_EQ(d->entries.size(), 3u);
    for (const auto& e : d->entries) {
        EXPECT_TRUE(e->arms.empty());
        EXPECT_EQ(e->kind, -1);
    }
    EXPECT_EQ(d->entries[1]->junctionCode(), "-----------------8");
    EXPECT_EQ(d->entries[1]->name, "Weststrasse");
    EXPECT_EQ(d->locale, "(null)");
    EXPECT_EQ(d->entries[0]->text, "no text reason(s): no valid locale ((null))");
}

TEST_F(RouteDescriptions, AllNineLocalesLeaveOnlyDistancePlaceholders) {
    const ts::RoadMaps maps = open(crossroads());
    const ts::RoadMapModel& m = maps.map("main");
    for (const char* locale : {"en_US", "it", "es", "ru", "nl", "ko", "fr", "de", "ja"}) {
        for (const char* end : {"W", "E", "N"}) {
            SCOPED_TRACE(std::string(locale) + " " + end);
            Path path(&db);
            route(path, m, {"S", "X", end});
            const std::string options = std::string("vehicle=car|verbosity=4|types=31011050|locale=") + locale;
            const auto d = describe(path, true, options.c_str());
            ASSERT_EQ(d->entries.size(), 3u);
            for (const auto& e : d->entries) {
                EXPECT_FALSE(e->text.empty());
                for (std::size_t p = e->text.find('%'); p != std::string::npos; p = e->text.find('%', p + 1)) {
                    ASSERT_LT(p + 1, e->text.size());
                    const bool distance = e->text[p + 1] == 'D' || e->text[p + 1] == 'E';
                    // Departure and destination keep their raw templates.
                    EXPECT_TRUE(distance || e.get() != d->entries[1].get()) << e->text;
                }
            }
        }
    }
}

TEST_F(RouteDescriptions, ABendHasTwoArmsAndNoInstruction) {
    ts::RoadMapBuilder b(R"(
A---B
    |
    |
    C
)");
    b.cellSize(10, 10).anchor(0x80000000u, 0x80000000u);
    const ts::RoadMaps maps = open(b);
    const ts::RoadMapModel& m = maps.map("main");
    Path path(&db);
    route(path, m, {"A", "B", "C"});
    const auto d = describe(path, true, kCarEnglish);
    ASSERT_EQ(d->entries.size(), 3u);
    const ManoeuvreEntry& bend = *d->entries[1];
    ASSERT_EQ(bend.arms.size(), 2u);
    EXPECT_NEAR(bend.arms[0].angle, -90.0, 0.1);
    EXPECT_EQ(bend.arms[1].angle, 180.0);
    EXPECT_EQ(bend.junctionCount, 0);
    EXPECT_EQ(bend.text, "");
}

TEST_F(RouteDescriptions, PointIndexesTimesAndWholeElements) {
    ts::RoadMapBuilder b(R"(
A-+-+-+-B-+-C
)");
    b.cellSize(10, 10).anchor(0x80000000u, 0x80000000u);
    b.road("A-B", "tc=31011010;speed=50 km/h").road("B-C", "tc=31011040;number=A 7");
    const ts::RoadMaps maps = open(b);
    const ts::RoadMapModel& m = maps.map("main");
    Path path(&db);
    path.addElement(edge(m, "A", "B"), Position::invalid, Position::invalid, false, kAppend);
    path.addElement(edge(m, "B", "C"), Position::invalid, Position::invalid, false, kAppend);
    const auto d = describe(path, true, "timesc#31011010=13.9,5");
    ASSERT_EQ(d->entries.size(), 3u);
    const double ab = m.segment("A", "B")->length;
    const double bc = m.segment("B", "C")->length;
    EXPECT_EQ(d->entries[0]->firstPointIndex, 0);
    EXPECT_EQ(d->entries[1]->firstPointIndex, 4);
    EXPECT_EQ(d->entries[2]->firstPointIndex, 6);
    EXPECT_NEAR(d->entries[0]->speedLimit, 50 / 3.6, 1e-12);
    EXPECT_EQ(d->entries[1]->number, "A 7");
    EXPECT_DOUBLE_EQ(d->entries[1]->distance, ab);
    EXPECT_DOUBLE_EQ(d->entries[1]->time, ab / 13.9 + 5);
    EXPECT_DOUBLE_EQ(d->entries[2]->distance, ab + bc);
    // No rule for the second element's code: its time adds nothing.
    EXPECT_DOUBLE_EQ(d->entries[2]->time, ab / 13.9 + 5);
    EXPECT_EQ(d->entries[0]->position, node(m, "A"));
    EXPECT_EQ(d->entries[2]->position, node(m, "C"));
    // No vehicle: the reasons, in the first entry only.
    EXPECT_EQ(d->entries[0]->text, "no text reason(s): no/wrong vehicle definedverbosity <0no valid locale (DEFAULT)");
}

TEST_F(RouteDescriptions, EmptyPathsMissingElementsAndOneElement) {
    const ts::RoadMaps maps = open(crossroads());
    const ts::RoadMapModel& m = maps.map("main");
    {
        Path path(&db);
        EXPECT_TRUE(describe(path, true, kCarEnglish)->entries.empty());
    }
    {
        Path path(&db);
        path.addElement(edge(m, "S", "X"), Position::invalid, Position::invalid, false, kAppend);
        const auto d = describe(path, true, "");
        ASSERT_EQ(d->entries.size(), 2u);
        EXPECT_DOUBLE_EQ(d->entries[1]->distance, m.segment("S", "X")->length);
        EXPECT_EQ(d->entries[1]->position, node(m, "X"));
        EXPECT_EQ(d->entries[0]->text, "no text reason(s): no/wrong vehicle definedverbosity <0no valid locale (DEFAULT)");
    }
    {
        // The last element is not found: no entry for it and no destination.
        Path path(&db);
        path.addElement(edge(m, "S", "X"), Position::invalid, Position::invalid, false, kAppend);
        path.addElement(ElementId{0, 0x00FFFFF0u, m.index}, Position::invalid, Position::invalid, false, kAppend);
        const auto d = describe(path, true, kCarEnglish);
        ASSERT_EQ(d->entries.size(), 1u);
        EXPECT_EQ(d->entries[0]->name, "Suedstrasse");
    }
}

// Route points on nodes: links from a node to itself at both ends give no entries and no arms;
// the description is that of the roads alone, the destination entry included, and the point
// indexes still count the links' points. A link of some length keeps its entry.
TEST_F(RouteDescriptions, LinksOfNoLengthGiveNoEntries) {
    const ts::RoadMaps maps = open(crossroads());
    const ts::RoadMapModel& m = maps.map("main");
    const Position s = node(m, "S"), w = node(m, "W");
    Path roads(&db);
    roads.addElement(edge(m, "S", "X"), Position::invalid, Position::invalid, false, kAppend);
    roads.addElement(edge(m, "X", "W"), Position::invalid, Position::invalid, false, kAppend);
    Path linked(&db);
    linked.addConnection(s, s, false, kAppend);
    linked.addElement(edge(m, "S", "X"), Position::invalid, Position::invalid, false, kAppend);
    linked.addElement(edge(m, "X", "W"), Position::invalid, Position::invalid, false, kAppend);
    linked.addConnection(w, w, false, kAppend);
    const auto plain = describe(roads, true, kCarEnglish);
    const auto d = describe(linked, true, kCarEnglish);
    ASSERT_EQ(plain->entries.size(), 3u);
    ASSERT_EQ(d->entries.size(), 3u);
    EXPECT_EQ(texts(*d), texts(*plain));
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ManoeuvreEntry& a = *plain->entries[i];
        const ManoeuvreEntry& b = *d->entries[i];
        EXPECT_EQ(b.element, a.element);
        EXPECT_EQ(b.position, a.position);
        EXPECT_DOUBLE_EQ(b.distance, a.distance);
        EXPECT_DOUBLE_EQ(b.turn, a.turn);
        EXPECT_EQ(b.arms.size(), a.arms.size());
        for (const JunctionArm& arm : b.arms) EXPECT_NE(arm.element.number, 0u);
        // The walk has the first link's second point before every entry, and the last link's
        // before the destination.
        EXPECT_EQ(b.firstPointIndex, a.firstPointIndex + (i < 2 ? 1 : 2));
    }
    EXPECT_EQ(d->entries[2]->position, w);

    // A link one unit long is a link: it keeps its entry.
    Path shortLink(&db);
    shortLink.addConnection(Position{s.x + 1, s.y}, s, false, kAppend);
    shortLink.addElement(edge(m, "S", "X"), Position::invalid, Position::invalid, false, kAppend);
    const auto k = describe(shortLink, true, kCarEnglish);
    ASSERT_EQ(k->entries.size(), 3u);
    EXPECT_EQ(k->entries[0]->element.number, 0u);
}

// The bidirectional router's own path from a point on the road south to one on the road west.
TEST_F(RouteDescriptions, RoutedPathEndToEnd) {
    const ts::RoadMaps maps = open(crossroads());
    const ts::RoadMapModel& m = maps.map("main");
    routing::BidirectionalRouter router(db);
    ASSERT_TRUE(router.context.configure("offroad=0.1|tc=31011050,v=1", false));
    ASSERT_TRUE(router.addStart(middle(m, "S", "X"), 0.0, 30.0, -1, false));
    ASSERT_TRUE(router.addDestination(middle(m, "X", "W"), 0.0, 30.0, -1, false));
    router.start();
    while (!router.isIdle()) router.step();
    ASSERT_TRUE(router.hasResult());
    const auto d = describe(router.resultPath(), true, kCarEnglish);
    // The path begins with a connection of no length to the road, which gives no entry: the part
    // of S-X is the departure, without a direction of arrival.
    ASSERT_EQ(d->entries.size(), 3u);
    EXPECT_EQ(router.resultPath().elements()[0].element.number, 0u);
    EXPECT_EQ(router.resultPath().elements()[0].from, router.resultPath().elements()[0].to);
    EXPECT_EQ(d->entries[0]->element, edge(m, "S", "X"));
    EXPECT_EQ(d->entries[0]->turn, 0.0);
    std::vector<std::string> real;
    for (const std::string& t : texts(*d)) {
        if (!t.empty()) real.push_back(t);
    }
    EXPECT_EQ(real, (std::vector<std::string>{"Departure point", "[In %D ]turn left onto Weststrasse[ and drive %E]",
                                              "You have reached your destination[ in %D]"}));
    EXPECT_EQ(d->entries.front()->position, middle(m, "S", "X"));
    EXPECT_LE(access::maxAxisDistance(d->entries.back()->position, middle(m, "X", "W")), 1u);
}

// A diamond ring 1-4-... travelled counter-clockwise (3, 4, 1, 2), with roads leaving at every
// corner; kinds of the ring elements as given. The road to 3 comes from the south (S), or from the
// east (A), turning sharp right into the ring.
ts::RoadMapBuilder roundabout(const std::string& kinds, double cell, bool fromTheEast = false) {
    ts::RoadMapBuilder b(fromTheEast ? R"(
        N
        |
        1
       / \
  W---2   4---E
       \ /
        3---A
)"
                                     : R"(
        N
        |
        1
       / \
  W---2   4---E
       \ /
        3
        |
        S
)");
    b.cellSize(cell, cell).anchor(0x80000000u, 0x80000000u);
    const char* ring[] = {"3-4", "4-1", "1-2", "2-3"};
    for (std::size_t i = 0; i < 4; ++i) {
        std::string attributes = "oneway";
        if (kinds[i] == 'r') attributes += ";kind=junction=roundabout";
        b.road(ring[i], attributes);
    }
    b.road(fromTheEast ? "A-3" : "S-3", "street=Suedstrasse").road("2-W", "street=Weststrasse");
    return b;
}

// The kinds of departure, the three ring entries, the leaving entry and the destination.
class Roundabouts : public RouteDescriptions {
protected:
    std::vector<std::int32_t> kinds(const char* ringKinds, double cell) {
        const ts::RoadMaps maps = open(roundabout(ringKinds, cell));
        const ts::RoadMapModel& m = maps.map("main");
        Path path(&db);
        route(path, m, {"S", "3", "4", "1", "2", "W"});
        description = describe(path, true, kCarEnglish);
        std::vector<std::int32_t> out;
        for (const auto& e : description->entries) out.push_back(e->kind);
        return out;
    }
    std::unique_ptr<RouteDescription> description;
};

const std::vector<std::int32_t> kNoRing = {-1, -1, -1, -1, -1, -1};

TEST_F(Roundabouts, AttributeOnEveryRingElement) {
    // Three exits passed: at 4 (E), 1 (N) and 2 (W), where the route leaves.
    EXPECT_EQ(kinds("rrrr", 10), (std::vector<std::int32_t>{-1, 3, 2, 1, 0, -1}));
    const auto& entries = description->entries;
    // Each junction on the ring has three arms: the ring on, the ring back and its road.
    for (std::size_t i = 1; i <= 3; ++i) EXPECT_EQ(entries[i]->arms.size(), 3u) << i;
    EXPECT_EQ(entries[1]->junctionCode()[16], '3');
    EXPECT_EQ(entries[4]->junctionCode()[16], '0');
}

// Inside the ring the driver is not told to enter it again: the passage reads the entering text
// where it enters (template 9, its exits counted from there) and the leaving text (template 12),
// and the two ring junctions between give none; their kinds and codes stay. The bicycle table has
// the car's roundabout rows. From the east the sharp right turn into the ring (direction e) has no
// row in the table, and the passage keeps the first entering text it has, at 4 (the mirror of
// "?-!*****-*****--2c", template 8). There the road E leaves parallel to A (exit headings within
// 10 degrees), so 4 is no exit of its own and 3 takes kind 2 as well.
TEST_F(Roundabouts, APassageReadsItsEnteringAndLeavingTextsOnce) {
    const std::string depart = "Departure point", arrive = "You have reached your destination[ in %D]";
    const std::string leave = "[In %D ]take next exit[ and drive %E]";
    struct Case {
        const char* name;
        ts::RoadMapBuilder builder;
        const char* from;
        std::vector<const char*> vehicles;
        std::vector<std::string> texts;
        std::vector<std::int32_t> kinds;
    };
    // Each map named and placed apart: both are opened in one database.
    const std::vector<Case> cases = {
        {"from the south", roundabout("rrrr", 10).map(ts::RoadMapOptions("south")), "S", {"car", "bicycle"},
         {depart, "[In %D ]enter roundabout and take third exit", "", "", leave, arrive},
         {-1, 3, 2, 1, 0, -1}},
        {"from the east", roundabout("rrrr", 10, true).anchor(0x70000000u, 0x70000000u).map(ts::RoadMapOptions("east")), "A",
         {"car"}, {depart, "", "[In %D ]enter roundabout and take second exit", "", leave, arrive}, {-1, 2, 2, 1, 0, -1}},
    };
    for (const Case& c : cases) {
        const ts::RoadMaps maps = open(c.builder);
        const ts::RoadMapModel& m = maps.maps.front();
        for (const char* vehicle : c.vehicles) {
            SCOPED_TRACE(std::string(c.name) + " " + vehicle);
            Path path(&db);
            route(path, m, {c.from, "3", "4", "1", "2", "W"});
            const std::string options = std::string("vehicle=") + vehicle + "|verbosity=4|locale=en_US|types=31011050";
            const auto d = describe(path, true, options.c_str());
            EXPECT_EQ(texts(*d), c.texts);
            std::vector<std::int32_t> kinds;
            std::string roles, expectedRoles;
            std::vector<const ManoeuvreEntry*> withText;
            for (const auto& e : d->entries) {
                kinds.push_back(e->kind);
                roles.push_back(e->junctionCode()[16]);
                expectedRoles.push_back("-0123456789"[e->kind + 1]);
                if (!e->text.empty()) withText.push_back(e.get());
            }
            EXPECT_EQ(kinds, c.kinds);
            EXPECT_EQ(roles, expectedRoles);
            // At 4 the ring goes on to the left, 90 degrees.
            EXPECT_EQ(d->entries[2]->junctionCode()[17], '4');
            EXPECT_EQ(std::vector<const ManoeuvreEntry*>(d->textEntries.begin(), d->textEntries.end()), withText);
        }
    }
}

TEST_F(Roundabouts, AttributeOnSomeRingElements) { EXPECT_EQ(kinds("rr--", 10), kNoRing); }

// Four kept points: not round.
TEST_F(Roundabouts, SquareWithoutAttribute) { EXPECT_EQ(kinds("----", 10), kNoRing); }

// Each ring side about 424 m at a cell of 150 m: the walk gives up at 1000 m.
TEST_F(Roundabouts, LongerThan1000Metres) { EXPECT_EQ(kinds("rrrr", 150), kNoRing); }

// The crossroads stored in two overlapping maps.
class OverlappingMaps : public RouteDescriptions {
protected:
    ts::RoadMaps openTwice() {
        ts::RoadMapBuilder b = crossroads();
        b.map(ts::RoadMapOptions("first")).map(ts::RoadMapOptions("second"));
        return open(b);
    }
};

TEST_F(OverlappingMaps, OneArmPerRoadAndTheRoutesCopyIsKept) {
    const ts::RoadMaps maps = openTwice();
    for (const char* name : {"first", "second"}) {
        for (const char* end : {"W", "S"}) {
            SCOPED_TRACE(std::string(name) + " " + end);
            const ts::RoadMapModel& m = maps.map(name);
            Path path(&db);
            // Arriving from the north as well: the road south heads about 180 or -180 in either copy.
            route(path, m, {std::string(end) == "S" ? "N" : "S", "X", end});
            const auto d = describe(path, true, kCarEnglish);
            ASSERT_EQ(d->entries.size(), 3u);
            const ManoeuvreEntry& turn = *d->entries[1];
            ASSERT_EQ(turn.arms.size(), 4u);
            EXPECT_EQ(turn.arms[static_cast<std::size_t>(turn.leavingArm)].element, edge(m, "X", end));
            EXPECT_EQ(turn.arms[static_cast<std::size_t>(turn.leavingArm)].element.mapIndex(), m.index);
            EXPECT_EQ(turn.junctionCount, 1);
        }
    }
}

// The second copy shifted by d units on both axes, so each pair of copies is d apart by cross
// distance. Every drawn map has the tolerance 2 << 0 = 2 (8-bit addresses, 24-bit coordinates).
// The search at X walks "first" and then "second" and ends in the last: in the route's own map
// with tolerance 0, in the other one with 2 + 2 = 4 (the search holds an address of the route's
// map). Worked by hand: a route in "first" ends at 4, so for d up to 4 the copies are duplicates
// and four arms stay; a route in "second" ends at 0, so for d > 0 all eight stay. The departure's
// analysis leaves the search at 0, so the route in "first" kept eight arms when the tolerance was
// read before this junction's search.
struct ShiftedCopy {
    std::int64_t shift;
    const char* routeMap;
    std::size_t arms;
};

class ShiftedOverlappingMaps : public OverlappingMaps, public ::testing::WithParamInterface<ShiftedCopy> {};

TEST_P(ShiftedOverlappingMaps, ComparedWithThisJunctionsTolerance) {
    const ShiftedCopy& c = GetParam();
    ts::RoadMapBuilder b = crossroads();
    b.map(ts::RoadMapOptions("first")).map(ts::RoadMapOptions("second").offset(c.shift, c.shift));
    const ts::RoadMaps maps = open(b);
    const ts::RoadMapModel& m = maps.map(c.routeMap);
    Path path(&db);
    route(path, m, {"S", "X", "W"});
    const auto d = describe(path, true, kCarEnglish);
    ASSERT_EQ(d->entries.size(), 3u);
    const ManoeuvreEntry& turn = *d->entries[1];
    ASSERT_EQ(turn.arms.size(), c.arms);
    EXPECT_EQ(turn.arms[static_cast<std::size_t>(turn.leavingArm)].element, edge(m, "X", "W"));
    EXPECT_EQ(turn.junctionCount, 1);
}

INSTANTIATE_TEST_SUITE_P(ByShiftAndRouteMap, ShiftedOverlappingMaps,
                         ::testing::Values(ShiftedCopy{1, "first", 4u}, ShiftedCopy{4, "first", 4u},
                                           ShiftedCopy{1, "second", 8u}, ShiftedCopy{4, "second", 8u}));

TEST(HeadingDifference, TheShortWayRound) {
    EXPECT_NEAR(headingDifference(179.9, -179.9), -0.2, 1e-9);
    EXPECT_NEAR(headingDifference(-179.9, 179.9), 0.2, 1e-9);
    EXPECT_NEAR(headingDifference(10, -10), 20, 1e-9);
    EXPECT_NEAR(headingDifference(90, -90), 180, 1e-9);
}

// A motorway A-B-C left at B by a ramp at -45 degrees to the road D-E.
ts::RoadMapBuilder motorwayExit(const std::string& motorway, const std::string& road) {
    ts::RoadMapBuilder b(R"(
A-------B-------C
         \
          \
           D-------E
)");
    b.cellSize(10, 10).anchor(0x80000000u, 0x80000000u);
    b.road("A-B-C", motorway).road("B-D", "tc=31011020").road("D-E", road);
    return b;
}

// A motorway numbered "A 7" left by an unnamed ramp at -45 degrees that leads to Hauptstrasse.
TEST_F(RouteDescriptions, RampTakesTheNameOfTheRoadItLeadsTo) {
    const ts::RoadMaps maps = open(motorwayExit("tc=31011010;number=A 7", "tc=31011040;street=Hauptstrasse"));
    const ts::RoadMapModel& m = maps.map("main");
    Path path(&db);
    route(path, m, {"A", "B", "D", "E"});
    const auto d = describe(path, true, "vehicle=car|verbosity=4|locale=en_US|types=31011010,31011020,31011040");
    ASSERT_EQ(d->entries.size(), 4u);
    EXPECT_EQ(d->entries[0]->number, "A 7");
    EXPECT_EQ(d->entries[1]->name, "Hauptstrasse");
    EXPECT_EQ(d->entries[1]->number, "");
    // The motorway is of another class than the street: the ramp keeps its own type code.
    EXPECT_EQ(std::string(d->entries[1]->typeCode), "31011020");
    EXPECT_EQ(d->entries[1]->text, "[In %D ]exit A 7 right onto Hauptstrasse");
}

// The same exit at verbosity 1 and 2: its row asks for 2.
TEST_F(RouteDescriptions, MotorwayExitNeedsVerbosityTwo) {
    const ts::RoadMaps maps = open(motorwayExit("tc=31011010", "tc=31011040"));
    const ts::RoadMapModel& m = maps.map("main");
    for (const int verbosity : {1, 2}) {
        SCOPED_TRACE(verbosity);
        Path path(&db);
        route(path, m, {"A", "B", "D", "E"});
        const std::string options = "vehicle=car|locale=en_US|types=31011010,31011020,31011040|verbosity=" +
                                    std::to_string(verbosity);
        const auto d = describe(path, true, options.c_str());
        ASSERT_EQ(d->entries.size(), 4u);
        EXPECT_EQ(d->entries[1]->text, verbosity == 2 ? "[In %D ]exit motorway right" : "");
        EXPECT_EQ(d->entries[1]->matchCode != nullptr, verbosity == 2);
    }
}

// A straight connection leaving the road mid-edge: its own arm, and along and back the road.
TEST_F(RouteDescriptions, StraightConnectionGetsItsArms) {
    const ts::RoadMaps maps = open(crossroads());
    const ts::RoadMapModel& m = maps.map("main");
    const Position mid = middle(m, "S", "X");
    const Position east{mid.x + 2146, mid.y};  // about 20 m east
    Path path(&db);
    path.addElement(edge(m, "S", "X"), node(m, "S"), mid, false, kAppend);
    path.addConnection(mid, east, false, kAppend);
    const auto d = describe(path, true, kCarEnglish);
    ASSERT_EQ(d->entries.size(), 3u);
    const ManoeuvreEntry& link = *d->entries[1];
    EXPECT_EQ(link.element.number, 0u);
    EXPECT_EQ(link.name, "");
    ASSERT_EQ(link.arms.size(), 3u);
    EXPECT_NEAR(link.arms[0].angle, -90.0, 0.1);
    EXPECT_EQ(link.arms[0].element.number, 0u);
    EXPECT_EQ(link.arms[1].angle, 0.0);
    EXPECT_EQ(link.arms[1].element, edge(m, "S", "X"));
    EXPECT_EQ(link.arms[2].angle, 180.0);
    EXPECT_EQ(link.arms[2].element, edge(m, "X", "S"));
    // The road of arrival heads north (0): turned round by - 180.
    EXPECT_NEAR(link.arms[2].heading, -180.0, 0.1);
    EXPECT_EQ(link.leavingArm, 0);
    EXPECT_EQ(link.junctionCount, 1);
}

// Motorway, ramp, motorway: the ramp run takes the motorway's type code, in its own arm too.
TEST_F(RouteDescriptions, RampBetweenMotorwaysTakesTheirTypeCode) {
    const ts::RoadMaps maps = open(motorwayExit("tc=31011010;number=A 7", "tc=31011010;number=A 8"));
    const ts::RoadMapModel& m = maps.map("main");
    Path path(&db);
    route(path, m, {"A", "B", "D", "E"});
    const auto d = describe(path, true, "types=31011010,31011020");
    ASSERT_EQ(d->entries.size(), 4u);
    const ManoeuvreEntry& ramp = *d->entries[1];
    EXPECT_EQ(ramp.number, "A 8");
    EXPECT_EQ(std::string(ramp.typeCode), "31011010");
    ASSERT_FALSE(ramp.arms.empty());
    EXPECT_EQ(std::string(ramp.arms[static_cast<std::size_t>(ramp.leavingArm)].typeCode), "31011010");
}

// Everything an entry carries, doubles to the bit.
std::string dumped(ManoeuvreEntry& e) {
    std::string out;
    auto add = [&](const char* format, auto... values) {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, format, values...);
        out += buffer;
    };
    auto id = [&](const ElementId& i) { add(" %u:%u:%u", i.cursorWord, i.number, i.mapWord); };
    add("%a %a %a %a %a", e.distance, e.time, e.heading, e.turn, e.speedLimit);
    id(e.element);
    out += std::string(" ") + (e.typeCode != nullptr ? e.typeCode : "-") + "|" + std::string(e.name) + "|" +
           std::string(e.number) + "|" + std::string(e.junctionCode()) + "|" + std::string(e.text) + "|" +
           (e.matchCode != nullptr ? e.matchCode : "-");
    add(" %u,%u %d %d %d %d %d", e.position.x, e.position.y, e.firstPointIndex, e.index, e.kind, e.junctionCount,
        e.leavingArm);
    for (const JunctionArm& arm : e.arms) {
        add(" [%a %a %s", arm.angle, arm.heading, arm.typeCode != nullptr ? arm.typeCode : "-");
        id(arm.element);
        add(" %d]", arm.onewayAgainst ? 1 : 0);
    }
    return out;
}

// A description over more junction nodes than the junction analysis may keep: the nodes it cannot
// keep are searched afresh, and every entry is the same as with no bound. A staircase along a grid
// turns at every node and walks round a square from each; a route round a roundabout walks its ring.
TEST_F(RouteDescriptions, BoundedJunctionEdgesGiveTheSameEntries) {
    ts::RoadGridOptions o;
    o.columns = 21;
    o.rows = 2;
    o.spacing = 50.0;
    struct Case {
        const char* name;
        ts::RoadMapBuilder builder;
        std::vector<std::string> nodes;
        // The roundabout kinds of the entries, where they matter.
        std::vector<std::int32_t> kinds;
    };
    std::vector<std::string> staircase;
    for (std::uint32_t i = 0, row = 0; i < o.columns; ++i, row = 1 - row) {
        staircase.push_back(std::to_string(i) + "," + std::to_string(row));
        if (i + 1 < o.columns) staircase.push_back(std::to_string(i + 1) + "," + std::to_string(row));
    }
    std::vector<Case> cases;
    // Each map named and placed apart: all are opened in one database.
    cases.push_back({"staircase",
                     ts::RoadMapBuilder::grid(o).anchor(0x70000000u, 0x70000000u).map(ts::RoadMapOptions("grid")),
                     staircase, {}});
    cases.push_back(
        {"staircase, cross-ordered",
         ts::RoadMapBuilder::grid(o).anchor(0x60000000u, 0x60000000u).map(ts::RoadMapOptions("cross").cross()),
         staircase, {}});
    cases.push_back({"roundabout", roundabout("rrrr", 10), {"S", "3", "4", "1", "2", "W"}, {-1, 3, 2, 1, 0, -1}});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ts::RoadMaps maps = open(c.builder);
        const ts::RoadMapModel& m = maps.maps.front();
        auto describeWith = [&](std::size_t budget) {
            Path path(&db);
            route(path, m, c.nodes);
            RouteDescription d;
            d.junctionEdgeBudget = budget;
            d.build(path, true, kCarEnglish);
            std::vector<std::string> out;
            std::vector<std::int32_t> kinds;
            for (const auto& e : d.entries) {
                out.push_back(dumped(*e));
                kinds.push_back(e->kind);
            }
            if (!c.kinds.empty()) {
                EXPECT_EQ(kinds, c.kinds);
            }
            return out;
        };
        const std::vector<std::string> unbounded = describeWith(std::numeric_limits<std::size_t>::max());
        // A departure and an entry per element.
        ASSERT_EQ(unbounded.size(), c.nodes.size());
        // Nothing kept, the measures table and a few nodes, and the default.
        for (const std::size_t budget : {std::size_t{0}, JunctionEdges::fixedBytes() + 2000,
                                         JunctionEdges::fixedBytes() + 6000, JunctionEdges::kDefaultBudget}) {
            SCOPED_TRACE(budget);
            EXPECT_EQ(describeWith(budget), unbounded);
        }
    }
}

TEST(RoundShape, KeptRingPoints) {
    const std::uint32_t c = 0x80000000u;
    auto ring = [&](std::size_t n, double radius) {
        std::vector<Position> out;
        for (std::size_t k = 0; k < n; ++k) {
            const double a = 2 * 3.14159265358979323846 * static_cast<double>(k) / static_cast<double>(n);
            out.push_back({static_cast<std::uint32_t>(c + std::lround(radius * 107.28 * std::cos(a))),
                           static_cast<std::uint32_t>(c + std::lround(radius * 214.56 * std::sin(a)))});
        }
        return out;
    };
    // Counter-clockwise polygons turn left at every corner by 360 / n degrees: 180 + 45 for 8.
    EXPECT_TRUE(ringIsRound(ring(8, 20)));
    EXPECT_TRUE(ringIsRound(ring(16, 20)));
    EXPECT_FALSE(ringIsRound(ring(7, 20)));
    // Clockwise: every bend turns right.
    std::vector<Position> backwards = ring(8, 20);
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_FALSE(ringIsRound(backwards));
    // A square with its side midpoints: straight on, then 90 degrees at the corners.
    std::vector<Position> square;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}) {
        square.push_back({static_cast<std::uint32_t>(c + x * 2000), static_cast<std::uint32_t>(c + y * 4000)});
    }
    EXPECT_FALSE(ringIsRound(square));
}

}  // namespace
}  // namespace com::kest::quor::guidance
