// House numbers placed on streets of a road map: points and buildings of the street near an edge,
// the nearest road's street for numbers without one, the nearer-than-300-m stop, the ranges on
// both sides of an edge (swapped on the reversed visit), and the hits collected along a street.
// Expected places come from the builder's model and the range rules by hand.
#include "engine/access/HouseNumberLocation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/access/Database.h"
#include "engine/access/ExternFilter.h"
#include "support/RoadMapFixture.h"

namespace com::kest::quor::access {
namespace {

namespace ts = velmo::testsupport;

constexpr const char* kLeft = "Hausnummern (links)";
constexpr const char* kRight = "Hausnummern (rechts)";

ts::TilePoint pointOf(const Position& p) { return {p.x, p.y}; }

// Hauptstrasse runs west to east over A, B and C (one element, two edges) with odd numbers 1 to 9
// on its left and even ones 2 to 10 on its right; Nebenstrasse runs south from B; Diagonale runs
// from E north-east to F, far east; G-H is a road without a name. Positions in metres east and north of the bottom left cell.
ts::RoadMapBuilder streets() {
    ts::RoadMapBuilder b(R"(
A-B-C
  |
  D   E-F G-H
)");
    b.cellSize(10, 10)
        .place("A", 0, 100)
        .place("B", 400, 100)
        .place("C", 800, 100)
        .place("D", 400, 0)
        .place("E", 1500, 0)
        .place("F", 2500, 1000)
        .place("G", 1000, 600)
        .place("H", 1200, 600)
        .houseNumberRanges(kLeft, kRight)
        .road("A-B-C", std::string("tc=31011040; street=Hauptstrasse; name:") + kLeft + "=1,3,,9; name:" + kRight + "=2,4,,10")
        .road("B-D", "tc=31011070; street=Nebenstrasse")
        .road("E-F", "tc=31011070; street=Diagonale");
    const auto point = [&b](const std::string& name, double east, double north, const std::string& attributes) {
        b.place(name, east, north).poi(name, "tc=2353000; " + attributes);
    };
    point("h3", 100, 115, "street=Hauptstrasse; name:Hausnummer=3");
    point("h4", 100, 85, "street=Hauptstrasse; name:Hausnummer=4");
    point("h9", 300, 110, "name:Hausnummer=9");   // 10 m from Hauptstrasse, no street of its own
    point("h13", 700, 115, "street=Hauptstrasse; name:Hausnummer=13");  // beyond 200 m of A-B's box
    point("other3", 420, 20, "street=Nebenstrasse; name:Hausnummer=3");
    // Along Diagonale: 5 first at 353.6 m, then at 70.7 m; 7 first at 247.5 m, then at 70.7 m.
    point("d5far", 2200, 200, "street=Diagonale; name:Hausnummer=5");
    point("d5near", 2000, 400, "street=Diagonale; name:Hausnummer=5");
    point("d7far", 2100, 250, "street=Diagonale; name:Hausnummer=7");
    point("d7near", 1950, 350, "street=Diagonale; name:Hausnummer=7");
    b.place("b1", 200, 120).place("b2", 220, 120).place("b3", 220, 140).place("b4", 200, 140);
    b.room("b1-b2-b3-b4", "tc=2157000; street=Hauptstrasse; name:Hausnummer=11");
    return b;
}

// A hit as the model states it.
struct Hit {
    std::string text;
    ts::TilePoint at;
    std::uint32_t number;
    std::string typeCode;
    int kind;
    bool operator==(const Hit&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Hit& h) {
    return out << h.text << " at " << h.at.x << "," << h.at.y << " #" << h.number << " " << h.typeCode << " kind " << h.kind;
}

class HouseNumbers : public ts::RoadMapFixture {
protected:
    void SetUp() override { maps = open(streets()); }
    const ts::RoadMapModel& model() const { return maps.map("main"); }
    ts::TilePoint node(const std::string& n) const { return model().nodes.at(n); }
    ts::TilePoint poi(const std::string& n) const {
        for (const ts::PoiModel& p : model().pois) {
            if (p.node == n) return p.position;
        }
        ADD_FAILURE() << n;
        return {};
    }
    // Metres east of A on Hauptstrasse, in the builder's units.
    ts::TilePoint onMainStreet(double east) const {
        const ts::TilePoint a = node("A");
        return {a.x + static_cast<std::uint32_t>(std::llround(east * builderUnitsX)), a.y};
    }

    // The place found: the model point named, else metres east of A on Hauptstrasse (within two
    // units), -1 for the invalid position and -2 for the building's centre.
    void expectPlace(const Position& out, const char* point, double alongMetres) const {
        if (point != nullptr) {
            EXPECT_EQ(pointOf(out), poi(point));
        } else if (alongMetres >= 0) {
            const ts::TilePoint want = onMainStreet(alongMetres);
            EXPECT_EQ(out.y, want.y);
            EXPECT_NEAR(static_cast<double>(out.x), static_cast<double>(want.x), 2.0);
        } else if (alongMetres == -1) {
            EXPECT_EQ(out, Position::invalid);
        } else {
            EXPECT_EQ(pointOf(out), buildingCentre());
        }
    }

    // The middle of the building's box, halves rounded up.
    ts::TilePoint buildingCentre() const {
        const ts::TilePoint lo = node("b1");
        const ts::TilePoint hi = node("b3");
        return {static_cast<std::uint32_t>((std::uint64_t{lo.x} + hi.x + 1) / 2),
                static_cast<std::uint32_t>((std::uint64_t{lo.y} + hi.y + 1) / 2)};
    }

    // The edge search on the edge record starting at the node, visited forwards or backwards.
    void standOn(PolylineSearch& edge, const std::string& from, bool backwards) {
        ASSERT_TRUE(edge.begin(db, ExternFilter()));
        const ts::TilePoint start = node(from);
        for (int n = 0; edge.valid != 0 && n < 100; ++n, edge.next()) {
            if (pointOf(edge.segmentStart) == start && (edge.direction != 0) == backwards) return;
        }
        FAIL() << "no edge from " << from;
    }

    ts::RoadMaps maps;
    double builderUnitsX = streets().unitsXPerMetre();
};

TEST_F(HouseNumbers, LocatedOnAnEdge) {
    struct Case {
        const char* from;
        bool backwards;
        const char* number;
        std::uint8_t side;
        const char* at;        // a point of the model
        double alongMetres;    // as expectPlace takes them
    };
    const Case cases[] = {
        {"A", false, "", 1, nullptr, -1},
        {"A", false, "3", 2, "h3", 0},            // its own street; Nebenstrasse's 3 is another street's
        {"A", false, "4", 3, "h4", 0},
        {"A", false, "9", 2, "h9", 0},            // the nearest road is Hauptstrasse
        {"A", false, "11", 2, nullptr, -2},       // the building's centre
        // The right range's 6 of 2 4 6 8 10, 40 % along A-B.
        {"A", false, "6", 3, nullptr, 160},
        {"A", false, "7", 2, nullptr, 240},       // the left range, 60 %
        {"A", false, "8", 3, nullptr, 240},
        // Walked backwards, the left side holds the right range reversed: 10 8 6 4 2, 8 at 20 %
        // from B; 7 is on the right, 1 3 5 7 9 reversed puts it at 20 %.
        {"A", true, "8", 2, nullptr, 320},
        {"A", true, "7", 3, nullptr, 320},
        {"A", true, "3", 3, "h3", 0},
        {"A", false, "99", 1, nullptr, -1},
        {"A", false, "13", 1, nullptr, -1},
        {"A", false, "3a", 1, nullptr, -1},
        // Diagonale: the point at 353.6 m comes first and the walk goes on to the nearer one; the
        // one at 247.5 m ends the walk.
        {"E", false, "5", 3, "d5near", 0},
        {"E", false, "7", 3, "d7far", 0},
        {"G", false, "3", 1, nullptr, -1},  // no street name, no ranges
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + (c.backwards ? " backwards " : " ") + c.number);
        PolylineSearch edge;
        standOn(edge, c.from, c.backwards);
        const std::uint32_t standing = edge.edgeNumber();
        Position out{1, 1};
        EXPECT_EQ(db.locateHouseNumber(edge, c.number, out), c.side);
        expectPlace(out, c.at, c.alongMetres);
        // The caller's search still stands where it stood.
        EXPECT_EQ(edge.edgeNumber(), standing);
        EXPECT_EQ(edge.valid, 1);
    }
}

TEST_F(HouseNumbers, RangesOfAnEdgeSide) {
    PolylineSearch edge;
    standOn(edge, "A", false);
    EXPECT_TRUE(hasHouseNumberRanges(edge));
    const auto entries = [](const HouseNumberRange& r) { return std::vector<std::string>(r.entries.begin(), r.entries.end()); };
    EXPECT_EQ(entries(leftHouseNumbers(edge)), (std::vector<std::string>{"1", "3", "5", "7", "9"}));
    EXPECT_EQ(entries(rightHouseNumbers(edge)), (std::vector<std::string>{"2", "4", "6", "8", "10"}));
    EXPECT_EQ(leftHouseNumbers(edge).text, "1,3,,9");
    edge.direction = 1;
    EXPECT_EQ(entries(leftHouseNumbers(edge)), (std::vector<std::string>{"10", "8", "6", "4", "2"}));
    EXPECT_EQ(entries(rightHouseNumbers(edge)), (std::vector<std::string>{"9", "7", "5", "3", "1"}));
    // Nebenstrasse's code declares the range types, but the street has no range names.
    PolylineSearch side;
    standOn(side, "B", false);
    while (side.valid != 0 && pointOf(side.segmentEnd) != node("D")) side.next();
    ASSERT_EQ(side.valid, 1);
    EXPECT_FALSE(hasHouseNumberRanges(side));
    EXPECT_FALSE(leftHouseNumbers(side).valid);
    EXPECT_TRUE(leftHouseNumbers(side).entries.empty());
}

TEST_F(HouseNumbers, LocatedOnAComposedStreet) {
    MultiPolylineSearch street;
    ASSERT_TRUE(street.begin(db, ExternFilter()));
    while (street.valid != 0 && pointOf(street.cursor.start) != node("A")) street.next();
    ASSERT_EQ(street.valid, 1);
    struct Case {
        const char* number;
        std::uint8_t side;
        const char* at;
        double alongMetres;  // as expectPlace takes them
    };
    const Case cases[] = {
        {"3", 2, "h3", 0},
        {"7", 2, nullptr, 240},  // A-B's left range
        {"13", 2, "h13", 0},     // found from the second edge B-C only
        {"99", 1, nullptr, -1},
        {"", 1, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Position out{1, 1};
        EXPECT_EQ(street.locateHouseNumber(db, c.number, out), c.side);
        expectPlace(out, c.at, c.alongMetres);
        EXPECT_EQ(pointOf(street.cursor.start), node("A"));
        EXPECT_EQ(street.valid, 1);
    }
}

TEST_F(HouseNumbers, FoundAlongAStreet) {
    MultiPolylineSearch street;
    ASSERT_TRUE(street.begin(db, ExternFilter()));
    while (street.valid != 0 && pointOf(street.cursor.start) != node("A")) street.next();
    ASSERT_EQ(street.valid, 1);
    const ts::RoadElementModel* main = nullptr;
    for (const ts::RoadElementModel& e : model().elements) {
        if (e.nodes.front() == "A") main = &e;
    }
    ASSERT_NE(main, nullptr);

    const auto recordOf = [&](const std::string& n) {
        for (const ts::PoiModel& p : model().pois) {
            if (p.node == n) return p.recordAddress;
        }
        return 0u;
    };
    const Hit h3{"3", poi("h3"), recordOf("h3"), "2353000", 2};
    const Hit h4{"4", poi("h4"), recordOf("h4"), "2353000", 3};
    const Hit h9{"9", poi("h9"), recordOf("h9"), "2353000", 2};
    const Hit h13{"13", poi("h13"), recordOf("h13"), "2353000", 2};
    const Hit b11{"11", buildingCentre(), model().rooms.at(0).recordAddress, "2157000", 2};
    const auto range = [&](const char* text) { return Hit{text, node("A"), main->recordAddress, "31011040", 2}; };

    ExternFilter points;
    points.addTypeCodeOrGroup("2353000", 0.0);
    struct Case {
        const char* pattern;
        bool ranges;
        std::vector<Hit> hits;
        const ExternFilter* filter = nullptr;
    };
    // Diagonale's numbers lie beyond 50 m of the street's box; with ranges the found hits are sorted by key, then every range entry not found follows once.
    const Case cases[] = {
        {"", false, {h3, h4, h9, h13, b11}},
        {"", true, {b11, h13, h3, h4, h9, range("1"), range("5"), range("7"), range("2"), range("6"), range("8"), range("10")}},
        {"*", true, {b11, h13, h3, h4, h9, range("1"), range("5"), range("7"), range("2"), range("6"), range("8"), range("10")}},
        {"1.*", true, {b11, h13, range("1"), range("10")}},
        {"3", true, {h13, h3}},  // the expression may match within the number
        {"13", true, {h13}},
        {"14", true, {}},  // 4, 11 and 13 would need an edit
        // A filter listing codes gets the house-number codes with ranges, else keeps its own.
        {"", false, {h3, h4, h9, h13}, &points},
        {"1.*", true, {b11, h13, range("1"), range("10")}, &points},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("pattern ") + c.pattern + (c.ranges ? " with ranges" : ""));
        com::kest::base::KVector<HouseNumberRecord> records;
        db.findHouseNumbers(records, street, c.ranges, c.pattern, c.filter != nullptr ? *c.filter : ExternFilter());
        std::vector<Hit> got;
        for (const HouseNumberRecord& r : records) {
            EXPECT_EQ(r.key, r.text);  // digits fold to themselves
            EXPECT_EQ(r.id.mapIndex(), model().index);
            got.push_back({std::string(r.text), pointOf(r.position), r.id.number, r.typeCode, r.kind});
        }
        EXPECT_EQ(got, c.hits);
        EXPECT_EQ(pointOf(street.cursor.start), node("A"));  // the street search stays
    }

    // A street without a name has no house numbers.
    while (street.valid != 0 && pointOf(street.cursor.start) != node("G")) street.next();
    ASSERT_EQ(street.valid, 1);
    com::kest::base::KVector<HouseNumberRecord> records;
    db.findHouseNumbers(records, street, true, "", ExternFilter());
    EXPECT_TRUE(records.empty());
}

}  // namespace
}  // namespace com::kest::quor::access
