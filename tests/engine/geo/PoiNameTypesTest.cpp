// The POI name types of the loaded maps and the point type-code filter built on them, on tiny
// maps of the road-map builder.
#include "engine/geo/PoiNameTypes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/access/ExternFilter.h"
#include "engine/base/NamedPools.h"
#include "support/GeocodingTownFixture.h"
#include "support/RoadMapFixture.h"

namespace {

namespace ts = velmo::testsupport;
namespace geo = com::kest::quor::geo;
using com::kest::quor::access::ExternFilter;

const char* const kPlan = R"(
  A---B
)";

class PoiNameTypes : public ts::RoadMapFixture {
protected:
    // One map named name: a street A-B and a point on A with the given attributes.
    void load(const std::string& name, const std::string& pointAttributes, const std::string& roadAttributes = {}) {
        ts::RoadMapBuilder b(kPlan);
        b.road("A-B", "tc=31011070; street=Weg" + roadAttributes + "; maps=" + name);
        b.poi("A", pointAttributes + "; maps=" + name);
        b.map(ts::RoadMapOptions(name));
        open(b);
    }
    static std::set<std::string> texts(const com::kest::quor::base::NameList<>& list) {
        std::set<std::string> out;
        for (const char* t : list) out.insert(t);
        return out;
    }
    std::set<std::string> codes(std::string_view ftypes) {
        ExternFilter filter;
        geo::buildPoiTypeFilter(db, filter, ftypes);
        std::set<std::string> out;
        for (const auto& r : filter.typeCodes) {
            EXPECT_EQ(r.minimumSize, 0u);
            out.insert(r.typeCode);
        }
        return out;
    }
};

TEST_F(PoiNameTypes, StreetAndHouseNumberOnlyGiveNothing) {
    load("S", "tc=2353000; street=Weg; name:Hausnummer=1");
    EXPECT_TRUE(geo::poiNameTypes(db).empty());
    EXPECT_TRUE(codes("").empty());
}

TEST_F(PoiNameTypes, StationNamesOnlyAndTheListFollowsTheMaps) {
    load("S", "tc=2353000; street=Weg; name:Hausnummer=1");
    const com::kest::quor::base::NameList<>& first = geo::poiNameTypes(db);
    EXPECT_TRUE(first.empty());
    load("T", "tc=3501100; name:Bahnhofname=Hbf");
    // Strassenname never counts, although its text holds "name".
    EXPECT_EQ(texts(geo::poiNameTypes(db)), (std::set<std::string>{"Bahnhofname"}));
    EXPECT_EQ(&geo::poiNameTypes(db), &first);
    EXPECT_EQ(codes(""), (std::set<std::string>{"3501100"}));
    EXPECT_TRUE(geo::isPoiNameType(geo::poiNameTypes(db), com::kest::quor::base::internNameType("Bahnhofname", 0, false)));
    EXPECT_FALSE(geo::isPoiNameType(geo::poiNameTypes(db), com::kest::quor::base::internNameType("Strassenname", 0, false)));
}

TEST_F(PoiNameTypes, PointCodesWithANameTypeAndNeverTheHouseCode) {
    // The line code 31011070 lists "Name" too, but has no point shape; 71011310 qualifies.
    load("P", "tc=71011310; name:Name=Haus; name:Gebaeude=Altbau", "; name:Name=Allee");
    load("Q", "tc=9200000; name:Name=Kiosk; name:Sehenswuerdigkeit=Turm; name:Hausnummer=2");
    EXPECT_EQ(texts(geo::poiNameTypes(db)), (std::set<std::string>{"Gebaeude", "Sehenswuerdigkeit", "Name"}));
    EXPECT_EQ(codes(""), (std::set<std::string>{"9200000"}));
    EXPECT_EQ(codes("71011310, 31011070 ;9200000|2353000"), (std::set<std::string>{"9200000"}));
    EXPECT_TRUE(codes("Unbekannt").empty());
    EXPECT_EQ(com::kest::quor::base::nameTypePool().find("Bevoelkerung"), nullptr);
    const char* population = geo::nameTypePopulation();
    EXPECT_STREQ(population, "Bevoelkerung");
    EXPECT_EQ(geo::nameTypePopulation(), population);
}

TEST_F(PoiNameTypes, AnotherDatabaseRebuildsTheList) {
    load("T", "tc=3501100; name:Bahnhofname=Hbf");
    EXPECT_EQ(texts(geo::poiNameTypes(db)), (std::set<std::string>{"Bahnhofname"}));
    // A second, empty database: nothing is defined in it, but the name types stay defined by the
    // first one's maps, which the pool shares. Its key differs, so the list is rebuilt.
    com::kest::quor::access::Database other{0};
    ASSERT_NE(other.id(), db.id());
    const std::uint32_t before = db.changeCounter();
    EXPECT_EQ(texts(geo::poiNameTypes(other)), (std::set<std::string>{"Bahnhofname"}));
    EXPECT_EQ(db.changeCounter(), before);
}

class PoiNameTypesOnTheTown : public ts::GeocodingTownFixture {};

TEST_F(PoiNameTypesOnTheTown, PointCodesOfTheTown) {
    openTown();
    // Name types the town defines holding "name" or "Name" (not Strassenname), and the two sight
    // types; the settlements' "Stadtname" counts.
    std::set<std::string> types;
    for (const char* t : geo::poiNameTypes(db)) types.insert(t);
    EXPECT_EQ(types, (std::set<std::string>{"Gebaeude", "Sehenswuerdigkeit", "Stadtname", "Bahnhofname", "Name"}));
    struct Case {
        const char* ftypes;
        std::set<std::string> codes;
    };
    // Points with such a name: the town hall, the kiosk, the station and the three settlement
    // codes. 71011310 carries "Name" on the parish hall but is removed; the path code 31011050
    // lists "Name" and has no point shape; the house-number and postcode points carry none.
    const std::vector<Case> cases = {
        {"", {"2144000", "9200000", "3501100", "71010830", "71010890", "71010860"}},
        {"71011310, 31011050|2144000", {"2144000"}},
        {"71011310", {}},
        {"2353000;71011190", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ftypes);
        ExternFilter filter;
        geo::buildPoiTypeFilter(db, filter, c.ftypes);
        std::set<std::string> got;
        for (const auto& r : filter.typeCodes) got.insert(r.typeCode);
        EXPECT_EQ(got, c.codes);
    }
}

}  // namespace
