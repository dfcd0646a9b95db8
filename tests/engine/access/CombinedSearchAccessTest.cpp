// The uniform view of a combined search's current element over the geocoding town: ids,
// positions and type codes of every kind against the town's model, names by index and by type,
// the count boundary and the exhausted search.
#include <gtest/gtest.h>

#include <algorithm>
#include <compare>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/access/CombinedSearch.h"
#include "engine/base/NamedPools.h"
#include "support/GeocodingTownFixture.h"

namespace com::kest::quor::access {
namespace {

namespace ts = velmo::testsupport;
using com::kest::base::KString;
using Names = std::vector<std::pair<std::string, std::string>>;

struct Seen {
    std::int32_t kind;
    std::uint16_t map;
    std::uint32_t number;
    std::uint32_t x, y;
    std::string typeCode;
    auto operator<=>(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
    *os << "{" << s.kind << " " << s.map << ":" << s.number << " (" << s.x << "," << s.y << ") " << s.typeCode << "}";
}

Position positionOf(const ts::TilePoint& p) { return Position{p.x, p.y}; }

// The centre of the box of an area's ring nodes, rounded up per axis.
Position ringCentre(const ts::RoadMapModel& m, const ts::RoomModel& r) {
    std::uint64_t minX = ~0ull, minY = ~0ull, maxX = 0, maxY = 0;
    for (const std::string& node : r.ring) {
        const ts::TilePoint& p = m.nodes.at(node);
        minX = std::min<std::uint64_t>(minX, p.x);
        maxX = std::max<std::uint64_t>(maxX, p.x);
        minY = std::min<std::uint64_t>(minY, p.y);
        maxY = std::max<std::uint64_t>(maxY, p.y);
    }
    return Position{static_cast<std::uint32_t>((minX + maxX + 1) / 2), static_cast<std::uint32_t>((minY + maxY + 1) / 2)};
}

class CombinedSearchAccess : public ts::GeocodingTownFixture {
protected:
    void SetUp() override { town_ = openTown(); }

    // Every result of a whole-globe run as the accessors show it.
    std::vector<Seen> walk(bool combineLines) {
        ExternFilter f;
        f.combineLines = combineLines;
        CombinedSearch c;
        c.beginWithState(db, f);
        std::vector<Seen> out;
        for (; c.currentKind != CombinedSearch::kDone && out.size() < 1000; c.next()) {
            const ElementId& id = c.currentElementId();
            const Position p = c.currentPosition();
            const char* code = c.currentTypeCode();
            out.push_back({c.currentKind, id.mapIndex(), id.number, p.x, p.y, code == nullptr ? "null" : code});
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // Runs the search to the result the predicate picks; false when none does.
    template <typename Pick>
    bool runTo(CombinedSearch& c, bool combineLines, Pick pick) {
        ExternFilter f;
        f.combineLines = combineLines;
        c.beginWithState(db, f);
        for (; c.currentKind != CombinedSearch::kDone; c.next()) {
            if (pick(c)) return true;
        }
        return false;
    }

    static Names namesByIndex(CombinedSearch& c) {
        Names out;
        for (std::int32_t i = 0; c.nameType(i) != nullptr; ++i) {
            KString text;
            EXPECT_TRUE(c.nameText(i, text));
            EXPECT_EQ(c.nameRecord(i, false).typeName(), c.nameType(i));
            out.emplace_back(c.nameType(i), std::string(text));
        }
        return out;
    }

    ts::GeocodingTown town_;
};

TEST_F(CombinedSearchAccess, EveryKindsIdPositionAndTypeCodeAsModelled) {
    std::vector<Seen> single, composed;
    for (const ts::RoadMapModel* m : {&town_.town(), &town_.village()}) {
        for (const ts::PoiModel& p : m->pois) {
            const Seen s{CombinedSearch::kPoint, m->index, p.recordAddress, p.position.x, p.position.y, p.typeCode};
            single.push_back(s);
            composed.push_back(s);
        }
        for (const ts::RoomModel& r : m->rooms) {
            const Position centre = ringCentre(*m, r);
            const Seen s{CombinedSearch::kArea, m->index, r.recordAddress, centre.x, centre.y, r.typeCode};
            single.push_back(s);
            composed.push_back(s);
        }
        // Each edge once per direction with its directed number, from its first point that way.
        for (const ts::RoadSegmentModel& e : m->segments) {
            single.push_back({CombinedSearch::kEdge, m->index, e.forward, e.start.x, e.start.y, e.typeCode});
            single.push_back({CombinedSearch::kEdge, m->index, e.backward, e.end.x, e.end.y, e.typeCode});
        }
        for (const ts::RoadElementModel& e : m->elements) {
            const ts::TilePoint& start = m->nodes.at(e.nodes.front());
            composed.push_back({CombinedSearch::kComposedEdge, m->index, e.recordAddress, start.x, start.y, e.typeCode});
        }
    }
    std::sort(single.begin(), single.end());
    std::sort(composed.begin(), composed.end());
    EXPECT_EQ(walk(false), single);
    EXPECT_EQ(walk(true), composed);
}

TEST_F(CombinedSearchAccess, DirectedEdgeNumbersAreTwoKAndTwoKPlusOne) {
    const ts::RoadSegmentModel* de = town_.town().segment("D", "E");
    ASSERT_NE(de, nullptr);
    // The record address rounded up to even, plus one against the stored direction.
    const std::uint32_t even = (de->recordAddress + 1u) & ~1u;
    EXPECT_EQ(de->forward, even);
    EXPECT_EQ(de->backward, even + 1u);
    for (const std::uint32_t number : {even, even + 1u}) {
        CombinedSearch c;
        ASSERT_TRUE(runTo(c, false, [&](CombinedSearch& s) {
            return s.currentKind == CombinedSearch::kEdge && s.currentElementId().number == number;
        })) << number;
        EXPECT_EQ(c.currentElementId().mapIndex(), town_.town().index);
        EXPECT_EQ(c.currentPosition(), positionOf(number == even ? de->start : de->end));
    }
}

TEST_F(CombinedSearchAccess, NamesOfAnEdgeAComposedEdgeAndAnArea) {
    const ts::RoadMapModel& a = town_.town();
    const ts::RoadElementModel& hauptEast = a.elements[1];  // D-E
    ASSERT_EQ(hauptEast.nodes, (std::vector<std::string>{"D", "E"}));
    const ts::RoomModel* park = town_.area(a, ts::kParkCode, "Sehenswuerdigkeit", "Stadtpark");
    ASSERT_NE(park, nullptr);
    const ts::RoadSegmentModel* de = a.segment("D", "E");
    ASSERT_NE(de, nullptr);
    struct Case {
        const char* label;
        bool combineLines;
        std::int32_t kind;
        std::uint32_t number;
        Names names;
    };
    const Case cases[] = {
        {"edge", false, CombinedSearch::kEdge, de->backward, hauptEast.names},
        {"composed edge", true, CombinedSearch::kComposedEdge, hauptEast.recordAddress, hauptEast.names},
        {"area", true, CombinedSearch::kArea, park->recordAddress, park->names},
    };
    const char* rightPostcode = base::internNameType("Postleitzahl (rechts)");
    const char* street = base::internNameType("Strassenname");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        CombinedSearch c;
        ASSERT_TRUE(runTo(c, k.combineLines, [&](CombinedSearch& s) {
            return s.currentKind == k.kind && s.currentElementId() == ElementId{0, k.number, a.index};
        }));
        EXPECT_EQ(namesByIndex(c), k.names);

        const auto count = static_cast<std::int32_t>(k.names.size());
        KString out = "kept";
        EXPECT_EQ(c.nameType(count), nullptr);
        EXPECT_FALSE(c.nameText(count, out));
        EXPECT_FALSE(c.nameText(-1, out));
        EXPECT_EQ(out, "kept");
        EXPECT_THROW(c.nameRecord(count, true), std::out_of_range);
        EXPECT_THROW(c.nameRecord(-1, false), std::out_of_range);
        EXPECT_EQ(c.nameRecord(0, true).resolved, 1u);

        const bool isStreet = k.kind != CombinedSearch::kArea;
        EXPECT_EQ(c.nameOfType(rightPostcode, out), isStreet);
        EXPECT_EQ(out, isStreet ? "12346" : "kept");
        EXPECT_EQ(c.nameOfType(street, out), isStreet);
        EXPECT_EQ(out, isStreet ? "Hauptstra\xC3\x9F" "e" : "kept");
    }
}

TEST_F(CombinedSearchAccess, NullNameTypeCollectsNothing) {
    CombinedSearch c;
    ASSERT_TRUE(runTo(c, true, [](CombinedSearch& s) { return s.currentKind == CombinedSearch::kComposedEdge; }));
    KString out = "kept";
    ASSERT_NE(c.nameType(0), nullptr);  // the first edge's names
    EXPECT_EQ(c.names.stale, 0u);
    c.next();
    ASSERT_EQ(c.currentKind, CombinedSearch::kComposedEdge);
    EXPECT_EQ(c.names.stale, 1u);
    EXPECT_FALSE(c.nameOfType(nullptr, out));
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(c.names.stale, 1u);  // not collected for the new element
    EXPECT_EQ(c.names.count, 0u);
    EXPECT_NE(c.nameType(0), nullptr);
    EXPECT_EQ(c.names.stale, 0u);
}

TEST_F(CombinedSearchAccess, AnExhaustedSearchShowsNothing) {
    CombinedSearch never;  // never begun
    CombinedSearch ran;
    EXPECT_FALSE(runTo(ran, true, [](CombinedSearch&) { return false; }));
    for (CombinedSearch* c : {&never, &ran}) {
        EXPECT_EQ(c->currentKind, CombinedSearch::kDone);
        const ElementId& id = c->currentElementId();
        EXPECT_EQ(std::tie(id.cursorWord, id.number, id.mapWord), std::make_tuple(0u, 0u, 0u));
        EXPECT_EQ(c->currentPosition(), Position::invalid);
        EXPECT_EQ(c->currentTypeCode(), nullptr);
        KString out = "kept";
        EXPECT_EQ(c->nameType(0), nullptr);
        EXPECT_FALSE(c->nameText(0, out));
        EXPECT_FALSE(c->nameOfType(base::internNameType("Strassenname"), out));
        EXPECT_EQ(out, "kept");
        EXPECT_THROW(c->nameRecord(0, false), std::out_of_range);
    }
}

TEST_F(CombinedSearchAccess, PointSearchNamesByIndex) {
    const ts::PoiModel* hall = town_.poi(town_.town(), ts::kTownHallCode, "Name", "Rathaus");
    ASSERT_NE(hall, nullptr);
    PointSearch s;
    KString out = "kept";
    EXPECT_TRUE(s.isAtEnd());  // never begun: no point, no names
    EXPECT_EQ(s.nameType(0), nullptr);
    EXPECT_FALSE(s.nameText(0, out));
    ExternFilter f;
    f.addTypeCodes(ts::kTownHallCode);
    ASSERT_TRUE(s.begin(db, f));
    ASSERT_FALSE(s.isAtEnd());
    ASSERT_EQ(s.cursor.current, hall->recordAddress);
    Names names;
    for (std::int32_t i = 0; s.nameType(i) != nullptr; ++i) {
        ASSERT_TRUE(s.nameText(i, out));
        names.emplace_back(s.nameType(i), std::string(out));
    }
    EXPECT_EQ(names, hall->names);
    out = "kept";
    EXPECT_FALSE(s.nameText(static_cast<std::int32_t>(names.size()), out));
    EXPECT_EQ(out, "kept");
    s.next();
    EXPECT_TRUE(s.isAtEnd());
    EXPECT_EQ(s.nameType(0), nullptr);
    EXPECT_FALSE(s.nameText(0, out));
}

}  // namespace
}  // namespace com::kest::quor::access
