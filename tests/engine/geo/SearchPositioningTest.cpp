// Re-reading town elements by id: point and polygon searches put on one element, states over
// element lists, names of a type with their feature ranges, map lists and the unique step.
// Expected ids, positions and feature lists come from the town's model.
#include "engine/geo/SearchPositioning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/access/PoiFilter.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/SearchState.h"
#include "engine/base/MapManager.h"
#include "engine/base/NamedPools.h"
#include "support/GeocodingTownFixture.h"

namespace com::kest::quor::geo {
namespace {

namespace ts = velmo::testsupport;
using access::ElementId;
using access::Position;
using com::kest::base::KString;

class SearchPositioning : public ts::GeocodingTownFixture {
protected:
    void SetUp() override { town_ = openTown(); }

    const ts::PoiModel& poi(const std::string& typeCode, const std::string& nameType, const std::string& text) {
        const ts::PoiModel* p = town_.poi(town_.town(), typeCode, nameType, text);
        EXPECT_NE(p, nullptr) << text;
        return p != nullptr ? *p : town_.town().pois.front();
    }
    ElementId idOf(std::uint32_t record) const { return ElementId{0, record, town_.town().index}; }

    ts::GeocodingTown town_;
};

TEST_F(SearchPositioning, SeekPointElementRestartsOnlyForAnotherElement) {
    const ts::PoiModel& hall = poi(ts::kTownHallCode, "Name", "Rathaus");
    const ts::PoiModel& station = poi(ts::kStationCode, "Bahnhofname", "Neustadt Bahnhof");
    access::PointSearch s;
    EXPECT_EQ(&seekPointElement(db, idOf(hall.recordAddress), s), &s);
    ASSERT_FALSE(s.isAtEnd());
    EXPECT_EQ(s.cursor.current, hall.recordAddress);
    EXPECT_EQ(s.cursor.start, (Position{hall.position.x, hall.position.y}));
    EXPECT_EQ(s.cursor.state().state, 2);

    // Collected names stay collected while the search is not restarted.
    ASSERT_NE(s.nameType(0), nullptr);
    ASSERT_EQ(s.names.stale, 0u);
    const ElementId sameElement[] = {
        idOf(hall.recordAddress),
        ElementId{0x12345678u, hall.recordAddress, town_.town().index},            // another first word
        ElementId{0, hall.recordAddress, 0x70000u | town_.town().index},          // above the map index
    };
    for (const ElementId& id : sameElement) {
        seekPointElement(db, id, s);
        EXPECT_EQ(s.names.stale, 0u) << id.cursorWord << " " << id.mapWord;
        EXPECT_EQ(s.cursor.current, hall.recordAddress);
    }

    seekPointElement(db, idOf(station.recordAddress), s);
    ASSERT_FALSE(s.isAtEnd());
    EXPECT_EQ(s.cursor.current, station.recordAddress);
    EXPECT_EQ(s.names.stale, 1u);

    // No point at that address, or no such map: the search is at its end.
    for (const ElementId& missing : {idOf(station.recordAddress + 1), ElementId{0, station.recordAddress, 77}}) {
        seekPointElement(db, missing, s);
        EXPECT_TRUE(s.isAtEnd()) << missing.number << " " << missing.mapWord;
        EXPECT_EQ(s.nameType(0), nullptr);
    }
    // A point of map B.
    const ts::PoiModel& altdorf = town_.village().pois.front();
    seekPointElement(db, ElementId{0, altdorf.recordAddress, town_.village().index}, s);
    ASSERT_FALSE(s.isAtEnd());
    EXPECT_EQ(s.cursor.mapIndex, town_.village().index);
    EXPECT_EQ(s.cursor.current, altdorf.recordAddress);
}

TEST_F(SearchPositioning, SeekPolygonElement) {
    const ts::RoomModel* park = town_.area(town_.town(), ts::kParkCode, "Sehenswuerdigkeit", "Stadtpark");
    const ts::RoomModel* oldtown = town_.area(town_.town(), "71010600", "Gemeinde", "Altstadt");
    ASSERT_NE(park, nullptr);
    ASSERT_NE(oldtown, nullptr);
    access::PolygonSearch s;
    EXPECT_EQ(&seekPolygonElement(db, idOf(park->recordAddress), s), &s);
    ASSERT_TRUE(s.valid != 0 && s.hasElement());
    EXPECT_EQ(s.cursor.current, park->recordAddress);
    // The park lies 850 to 1000 m east and 400 to 550 m north of the origin; node A at (100, 300).
    const auto fromA = [&](double east, double north) {
        const ts::TilePoint p = town_.shifted(town_.town().nodes.at("A"), east, north);
        return Position{p.x, p.y};
    };
    EXPECT_TRUE(s.contains(fromA(825, 175)));
    EXPECT_FALSE(s.contains(fromA(600, 175)));
    KString name;
    ASSERT_TRUE(s.getNameOfType(base::internNameType("Sehenswuerdigkeit"), name));
    EXPECT_EQ(name, "Stadtpark");
    ASSERT_EQ(s.names.stale, 0u);
    seekPolygonElement(db, ElementId{99, park->recordAddress, town_.town().index}, s);
    EXPECT_EQ(s.names.stale, 0u);  // not restarted

    seekPolygonElement(db, idOf(oldtown->recordAddress), s);
    ASSERT_TRUE(s.valid != 0 && s.hasElement());
    EXPECT_EQ(s.cursor.current, oldtown->recordAddress);

    seekPolygonElement(db, idOf(oldtown->recordAddress + 1), s);
    EXPECT_FALSE(s.valid != 0 && s.hasElement());
}

TEST_F(SearchPositioning, SetElementListRunsAStateOverTheIds) {
    access::SearchState st;
    st.state = 4;
    st.position = Position{1, 2};
    st.maxDistance = 99;
    st.onePerTypeCode = 1;
    st.nameFeatures.push_back(ElementId{0, 4, 0});
    setElementList(st, {});
    EXPECT_EQ(st.state, 3);
    EXPECT_TRUE(st.nameFeatures.empty());
    EXPECT_EQ(st.position, Position::invalid);
    EXPECT_EQ(std::tie(st.element.cursorWord, st.element.number, st.element.mapWord), std::make_tuple(0u, 0u, 0u));
    EXPECT_EQ(st.maxDistance, 0u);
    EXPECT_EQ(st.onePerTypeCode, 0u);

    // Three points in address order; a point search over the state visits exactly them.
    std::vector<std::uint32_t> records = {poi(ts::kTownHallCode, "Name", "Rathaus").recordAddress,
                                          poi(ts::kStationCode, "Bahnhofname", "Neustadt Bahnhof").recordAddress,
                                          poi("2353000", "Hausnummer", "10").recordAddress};
    std::sort(records.begin(), records.end());
    const std::vector<ElementId> ids = {idOf(records[0]), idOf(records[1]), idOf(records[2])};
    st.maxDistance = 5;
    setElementList(st, ids);
    EXPECT_EQ(st.state, 3);
    EXPECT_EQ(std::vector<ElementId>(st.nameFeatures.begin(), st.nameFeatures.end()), ids);
    EXPECT_EQ(st.element.number, records[0]);
    EXPECT_EQ(st.maxDistance, 0u);

    access::PointSearch s;
    s.cursor.state() = st;
    std::vector<std::uint32_t> visited;
    for (bool ok = s.begin(db, access::PoiFilter()); ok && visited.size() < 10; ok = s.valid != 0) {
        visited.push_back(s.cursor.current);
        s.next();
    }
    EXPECT_EQ(visited, records);
}

TEST_F(SearchPositioning, FindNameOfTypeAndItsFeatures) {
    const ts::RoadMapModel& a = town_.town();
    const ts::PoiModel& centre = poi("71010830", "Stadtname", "Neustadt");
    access::PointSearch s;
    EXPECT_EQ(findNameOfType(s, base::internNameType("Stadtname"), true), nullptr);  // on no point
    seekPointElement(db, idOf(centre.recordAddress), s);
    ASSERT_FALSE(s.isAtEnd());

    access::NameRecord* unresolved = findNameOfType(s, base::internNameType("Stadtname"), false);
    ASSERT_NE(unresolved, nullptr);
    EXPECT_EQ(unresolved->resolved, 0u);
    EXPECT_TRUE(unresolved->text.empty());
    access::NameRecord* city = findNameOfType(s, base::internNameType("Stadtname"), true);
    ASSERT_EQ(city, unresolved);  // the same record of the point's list
    EXPECT_EQ(city->resolved, 1u);
    EXPECT_EQ(city->text, "Neustadt");
    EXPECT_EQ(findNameOfType(s, base::internNameType("Staat"), true), nullptr);
    EXPECT_EQ(findNameOfType(s, nullptr, true), nullptr);

    // Its features as the model lists them: the town point and the built-up area.
    const auto t = static_cast<std::size_t>(std::find(a.nameTypes.begin(), a.nameTypes.end(), "Stadtname") - a.nameTypes.begin());
    ASSERT_LT(t, a.nameTypes.size());
    ASSERT_LT(city->nameNumber, a.nameFeatures[t].size());
    const std::vector<std::uint32_t>& expected = a.nameFeatures[t][city->nameNumber];
    EXPECT_EQ(expected.size(), 2u);
    access::SearchState st;
    st.beginNameFeatures(nameFeaturesBegin(*city), nameFeaturesEnd(*city), a.index);
    std::vector<std::uint32_t> read;
    for (const ElementId& id : st.nameFeatures) read.push_back(id.number);
    EXPECT_EQ(read, expected);

    // A numeric name has no feature list: both cursors are the same.
    access::NameRecord* population = findNameOfType(s, base::internNameType("Bevoelkerung"), true);
    ASSERT_NE(population, nullptr);
    EXPECT_EQ(population->text, "25000");
    EXPECT_TRUE(nameFeaturesBegin(*population) == nameFeaturesEnd(*population));
    EXPECT_EQ(nameFeaturesBegin(*population).reader, nullptr);
}

TEST_F(SearchPositioning, MapListSelectorAcceptsTheListedMaps) {
    const base::Map* mapA = base::MapManager::instance().getMap(town_.town().index);
    const base::Map* mapB = base::MapManager::instance().getMap(town_.village().index);
    ASSERT_NE(mapA, nullptr);
    ASSERT_NE(mapB, nullptr);
    for (const std::uint16_t i : {std::uint16_t{3}, std::uint16_t{7}}) {
        ASSERT_NE(town_.town().index, i);
        ASSERT_NE(town_.village().index, i);
    }
    const MapListSelector none(std::vector<std::uint16_t>{});
    EXPECT_TRUE(none.accept(*mapA));
    EXPECT_TRUE(none.accept(*mapB));
    const MapListSelector sevenThree(std::vector<std::uint16_t>{7, 3});
    EXPECT_EQ(std::vector<std::uint16_t>(sevenThree.maps.begin(), sevenThree.maps.end()), (std::vector<std::uint16_t>{3, 7}));
    EXPECT_FALSE(sevenThree.accept(*mapA));
    EXPECT_FALSE(sevenThree.accept(*mapB));
    const MapListSelector withB(std::vector<std::uint16_t>{7, town_.village().index, 3});
    EXPECT_FALSE(withB.accept(*mapA));
    EXPECT_TRUE(withB.accept(*mapB));

    // As a filter's predicate: only map B's settlement is found.
    access::ExternFilter f;
    f.addTypeCodes("71010860");
    f.mapPredicate = &withB;
    access::PointSearch s;
    std::vector<std::pair<std::uint16_t, std::uint32_t>> found;
    for (bool ok = s.begin(db, f); ok && found.size() < 10; ok = s.valid != 0) {
        found.emplace_back(s.cursor.mapIndex, s.cursor.current);
        s.next();
    }
    EXPECT_EQ(found, (std::vector<std::pair<std::uint16_t, std::uint32_t>>{
                         {town_.village().index, town_.village().pois.front().recordAddress}}));
}

TEST(UniqueElementIds, KeepsTheFirstOfEachRun) {
    std::vector<ElementId> ids = {{11, 5, 1}, {12, 5, 1}, {13, 5, 2}, {14, 5, 0x10002u}, {15, 6, 2}};
    const auto end = uniqueElementIds(ids.begin(), ids.end());
    ASSERT_EQ(end - ids.begin(), 3);
    EXPECT_EQ(ids[0].cursorWord, 11u);
    EXPECT_EQ(ids[1].cursorWord, 13u);
    EXPECT_EQ(std::make_tuple(ids[2].cursorWord, ids[2].number), std::make_tuple(15u, 6u));
    std::vector<ElementId> none;
    EXPECT_EQ(uniqueElementIds(none.begin(), none.end()), none.end());
}

}  // namespace
}  // namespace com::kest::quor::geo
