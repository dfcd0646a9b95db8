// Postcode regions on the town: the names a phrase finds, the area and cluster hits with their
// centres and radii, and the regions handed to the later passes. Expected values come from the
// town's model (the postcode areas' corners and the points carrying a postcode) and the rules:
// a box centre is the rounded-up midpoint of its corners, a cluster circle 1.5 x max(H, 40 km).
#include "engine/geo/PostcodeRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/access/AreaFeatureRegion.h"
#include "engine/access/Database.h"
#include "engine/access/IntersectionRegion.h"
#include "engine/access/Region.h"
#include "engine/geo/AddressFieldNames.h"
#include "engine/geo/NameHits.h"
#include "engine/geo/PhraseSearch.h"
#include "engine/geo/SearchConfig.h"
#include "engine/geo/Tokenizer.h"
#include "support/GeocodingTownFixture.h"

namespace {

namespace ts = velmo::testsupport;
using com::kest::base::KString;
using com::kest::base::KVector;
using namespace com::kest::quor::access;
using com::kest::quor::geo::PostcodeRegion;
using com::kest::quor::geo::QueryPhrase;
using com::kest::quor::geo::SearchConfig;
using com::kest::quor::geo::Tokenizer;

Position pos(const ts::TilePoint& p) { return Position{p.x, p.y}; }

class PostcodeRegionTown : public ts::GeocodingTownFixture {
protected:
    void SetUp() override {
        town = openTown();
        db.setLocale("de");
        config.locale = Database::getLocale(&db);
    }
    // Tokenizes the query and runs the pass over it within the region.
    bool run(const char* query, const RegionPtr& region = DummyRegion::shared()) {
        tokenizer.tokenize(KString(query), config);
        return postcodes.run(config, region, tokenizer);
    }
    // The box of a postcode area of the town, from its ring's corners.
    BoundingBoxRegion areaBox(const std::string& code) const {
        const ts::RoomModel* room = town.area(town.town(), "71011100", "Postleitzahl", code);
        BoundingBoxRegion box;
        for (const std::string& node : room->ring) {
            const Position p = pos(town.town().nodes.at(node));
            if (box.isValid()) {
                box.extend(p);
            } else {
                box = BoundingBoxRegion::withCorners(true, p, p);
            }
        }
        return box;
    }
    Position poiAt(const std::string& code) const {
        return pos(town.poi(town.town(), ts::kPostcodePointCode, "Postleitzahl", code)->position);
    }

    ts::GeocodingTown town;
    SearchConfig config{&db};
    Tokenizer tokenizer;
    PostcodeRegion postcodes;
};

double metres(const Position& a, const Position& b) { return std::sqrt(squaredDistance(a, b)); }

// "12345" and "12346" are each borne by one postcode area and by points inside it only, so each
// gives one area hit; "12340" and "12399" are borne by one point each, which makes one circle
// of the least radius around it; the others find nothing of their length or are not searched.
TEST_F(PostcodeRegionTown, HitsOfPhrases) {
    struct Case {
        const char* query;
        const char* areaCode;  // the one area hit's postcode, or null
        const char* pointCode; // the one cluster hit's point, or null
    };
    const std::vector<Case> cases = {
        {"12345", "12345", nullptr},
        {"12346", "12346", nullptr},
        {"12340", nullptr, "12340"},
        {"12399", nullptr, "12399"},
        // The key is cut at the blank: "1234" finds no five-byte name of variant 0's length.
        {"1234 Neustadt", nullptr, nullptr},
        // Not a postcode under this locale's classes.
        {"Neustadt", nullptr, nullptr},
        {"99999", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        postcodes.reset();
        const bool found = run(c.query);
        const std::size_t expected = (c.areaCode != nullptr ? 1 : 0) + (c.pointCode != nullptr ? 1 : 0);
        EXPECT_EQ(found, expected > 0);
        ASSERT_EQ(postcodes.hits.size(), expected);
        if (expected == 0) continue;
        const com::kest::quor::geo::PostcodeHit& hit = *postcodes.hits.front();
        EXPECT_EQ(hit.score, 1.0);
        if (c.areaCode != nullptr) {
            const BoundingBoxRegion box = areaBox(c.areaCode);
            EXPECT_EQ(hit.isArea, 1);
            EXPECT_EQ(std::string(hit.text), c.areaCode);
            EXPECT_EQ(hit.region->kind(), Region::kAreaFeature);
            EXPECT_EQ(hit.centre, box.center());
            EXPECT_DOUBLE_EQ(hit.radius, metres(box.center(), box.max()));
        } else {
            const Position p = poiAt(c.pointCode);
            EXPECT_EQ(hit.isArea, 0);
            EXPECT_EQ(std::string(hit.text), c.pointCode);
            EXPECT_EQ(std::string(hit.folded), c.pointCode);
            EXPECT_EQ(hit.region->kind(), Region::kSphereOrCross);
            EXPECT_EQ(hit.centre, p);
            EXPECT_DOUBLE_EQ(hit.radius, 60000.0);
            EXPECT_TRUE(hit.region->contains(p));
        }
    }
}

TEST_F(PostcodeRegionTown, NamesOfLongPhrasesAreNotSearched) {
    QueryPhrase phrase;
    phrase.text = "12345678901";
    phrase.variants.push_back(phrase.text);
    phrase.classes.set(com::kest::quor::geo::kSlotZip);
    postcodes.config = &config;
    postcodes.phrase = &phrase;
    EXPECT_FALSE(postcodes.findNames());
    EXPECT_EQ(postcodes.names.size(), 0u);
    // Without the zip class a phrase is passed over at once.
    QueryPhrase plain;
    plain.text = plain.variants.emplace_back("12345");
    EXPECT_FALSE(postcodes.searchPhrase(plain));
    EXPECT_TRUE(postcodes.hits.empty());
}

TEST_F(PostcodeRegionTown, FoundNamesHavePenaltyZeroAndCarryTheirElements) {
    ASSERT_TRUE(run("12345"));
    // The names of the last phrase are emptied after it; search it again step by step.
    postcodes.phrase = &tokenizer.phrases.front();
    ASSERT_TRUE(postcodes.findNames());
    for (std::uint32_t i = 0; i < postcodes.names.size(); ++i) {
        EXPECT_EQ(postcodes.names[i].extra, 0u);
        EXPECT_EQ(std::string(postcodes.names[i].foldedText()), "12345");
    }
    ASSERT_TRUE(postcodes.collectElements());
    // The area and the point "postcodenorth" bear "12345" as "Postleitzahl".
    EXPECT_EQ(postcodes.elements.size(), 2u);
    EXPECT_TRUE(std::is_sorted(postcodes.elements.begin(), postcodes.elements.end(), ElementIdLess{}));
}

// The town's postcode table holds 12345, 12346, 12340, 12399, 123456 and 12345678: the writer
// stores 8 bits a byte, so its average is 34 / 6 = 5.67 bytes, rounded to 6. Against the key
// "12345" (L 5): 5 and 6 bytes lie within one of it, 8 counts as 100, so 100 - 5.
TEST_F(PostcodeRegionTown, PenaltiesOfFoundNames) {
    tokenizer.tokenize(KString("12345"), config);
    NameRecordList list;
    ASSERT_GT(com::kest::quor::geo::searchPhraseInNameIndex(list, config, "Postleitzahl", tokenizer.phrases.front(),
                                                          nullptr, 3, 0, 100),
              0u);
    const std::map<std::string, std::uint32_t> expected = {{"12345", 0}, {"123456", 1}, {"12345678", 95}};
    std::map<std::string, std::uint32_t> found;
    for (std::uint32_t i = 0; i < list.size(); ++i) {
        NameRecord& name = list[i];
        EXPECT_NEAR(com::kest::quor::geo::averageNameLength(name.table), 34.0 / 6.0, 1e-9);
        found[std::string(name.foldedText())] = com::kest::quor::geo::postcodePenalty(name, 5);
    }
    EXPECT_EQ(found, expected);
    // Only the exact name survives the pass's cut.
    postcodes.config = &config;
    postcodes.phrase = &tokenizer.phrases.front();
    ASSERT_TRUE(postcodes.findNames());
    for (std::uint32_t i = 0; i < postcodes.names.size(); ++i) {
        EXPECT_EQ(std::string(postcodes.names[i].foldedText()), "12345");
    }
}

TEST_F(PostcodeRegionTown, RegionsOfTheHits) {
    // No hits: the run's own region, or the whole globe.
    const RegionPtr given = std::make_shared<BoundingBoxRegion>(areaBox("12346"));
    EXPECT_FALSE(run("99999", given));
    EXPECT_EQ(postcodes.region().get(), given.get());
    postcodes.reset();
    EXPECT_EQ(postcodes.region().get(), DummyRegion::shared().get());

    // One area hit and no run region: the hit's own region, shared.
    ASSERT_TRUE(run("12345"));
    ASSERT_EQ(postcodes.hits.size(), 1u);
    EXPECT_EQ(postcodes.region().get(), postcodes.hits.front()->region.get());
    // Widened: the area's box grown by 15 km.
    const RegionPtr wide = postcodes.widenedRegion();
    ASSERT_EQ(wide->kind(), Region::kBoundingBox);
    EXPECT_TRUE(wide->equals(areaBox("12345").expanded(15000.0)));

    // A cluster's circle stays as it is; two hits make a union.
    ASSERT_TRUE(run("12340"));
    ASSERT_EQ(postcodes.hits.size(), 2u);
    const RegionPtr both = postcodes.region();
    EXPECT_EQ(both->kind(), Region::kUnion);
    const Position point = poiAt("12340");
    const Position east = pos(town.shifted(town.town().nodes.at("A"), 59000.0, 0.0));
    EXPECT_TRUE(both->contains(point));
    EXPECT_TRUE(both->contains(east));
    EXPECT_TRUE(postcodes.widenedRegion()->contains(east));

    // Within a run region the hits are intersected with it.
    postcodes.reset();
    ASSERT_TRUE(run("12345", given));
    const RegionPtr inside = postcodes.region();
    EXPECT_EQ(inside->kind(), Region::kIntersection);
    // West of the given box though inside the area "12345".
    EXPECT_FALSE(inside->contains(pos(town.onPlan(0, 300))));
    EXPECT_TRUE(inside->contains(pos(town.onPlan(550, 300))));
}

// Positions 150 km apart make two circles of the least radius around themselves; 50 km apart
// one circle centred between them. Distances are the engine's own, the points laid out east.
TEST_F(PostcodeRegionTown, ClustersOfPositions) {
    const ts::TilePoint a = town.town().nodes.at("A");
    const Position origin = pos(a);
    const Position far = pos(town.shifted(a, 150000.0, 0.0));
    const Position near = pos(town.shifted(a, 50000.0, 0.0));
    using com::kest::quor::geo::clusterPositions;
    using com::kest::quor::geo::clusterRadius;

    const std::vector<Position> apart = {origin, far};
    const KVector<BoundingBoxRegion> two = clusterPositions(apart);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].center(), origin);
    EXPECT_EQ(two[1].center(), far);
    EXPECT_DOUBLE_EQ(clusterRadius(two[0]), 60000.0);
    EXPECT_DOUBLE_EQ(clusterRadius(two[1]), 60000.0);

    const std::vector<Position> together = {origin, near, origin};
    const KVector<BoundingBoxRegion> one = clusterPositions(together);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].min(), origin);
    EXPECT_EQ(one[0].max(), near);
    EXPECT_DOUBLE_EQ(clusterRadius(one[0]), 60000.0);

    // A box whose half-diagonal exceeds 40 km: 1.5 times it.
    const Position wide = pos(town.shifted(a, 90000.0, 0.0));
    const KVector<BoundingBoxRegion> spread = clusterPositions(std::vector<Position>{origin, wide});
    ASSERT_EQ(spread.size(), 1u);
    EXPECT_DOUBLE_EQ(clusterRadius(spread[0]), 1.5 * metres(spread[0].center(), origin));
    EXPECT_GT(clusterRadius(spread[0]), 60000.0);
}

}  // namespace

namespace {

// With map C: its point carries A's postcode 12345 150 km away, and two of its points 98765 50 km
// apart.
class PostcodeRegionWithMapC : public ts::GeocodingTownFixture {
protected:
    void SetUp() override {
        town = openTown(true);
        db.setLocale("de");
        config.locale = Database::getLocale(&db);
    }
    Position farPoint(const std::string& code, std::size_t which = 0) const {
        std::size_t seen = 0;
        for (const ts::PoiModel& p : town.farVillage().pois) {
            for (const auto& [type, text] : p.names) {
                if (type == "Postleitzahl" && text == code && seen++ == which) return pos(p.position);
            }
        }
        return Position::invalid;
    }
    ts::GeocodingTown town;
    SearchConfig config{&db};
    Tokenizer tokenizer;
    PostcodeRegion postcodes;
};

// The rounded-up midpoint of two words, worked by hand: a/2 + b/2 + (a%2 + b%2 + 1)/2.
std::uint32_t roundedUp(std::uint32_t a, std::uint32_t b) { return a / 2 + b / 2 + ((a % 2) + (b % 2) + 1) / 2; }

TEST_F(PostcodeRegionWithMapC, OnePostcodeInTwoMaps) {
    tokenizer.tokenize(KString("12345"), config);
    postcodes.config = &config;
    postcodes.runRegion = DummyRegion::shared();
    postcodes.phrase = &tokenizer.phrases.front();
    ASSERT_TRUE(postcodes.findNames());
    // A's name before C's: equal penalties, then the map index.
    ASSERT_EQ(postcodes.names.size(), 2u);
    EXPECT_EQ(postcodes.names[0].mapIndex, town.town().index);
    EXPECT_EQ(postcodes.names[1].mapIndex, town.farVillage().index);
    // A's area and point, and C's point.
    ASSERT_TRUE(postcodes.collectElements());
    ASSERT_EQ(postcodes.elements.size(), 3u);
    EXPECT_EQ(postcodes.elements.back().mapIndex(), town.farVillage().index);

    // The area hit in A; A's point lies inside it, so only C's point makes a circle, of the least
    // radius, around itself.
    postcodes.reset();
    ASSERT_TRUE(postcodes.run(config, DummyRegion::shared(), tokenizer));
    ASSERT_EQ(postcodes.hits.size(), 2u);
    EXPECT_EQ(postcodes.hits[0]->isArea, 1);
    EXPECT_EQ(postcodes.hits[1]->isArea, 0);
    EXPECT_EQ(postcodes.hits[1]->centre, farPoint("12345"));
    EXPECT_DOUBLE_EQ(postcodes.hits[1]->radius, 60000.0);
}

// Two points 50 km apart: one cluster at the midpoint of their box, 25 km to its corner, so the
// least radius of 1.5 x 40 km.
TEST_F(PostcodeRegionWithMapC, PointsFiftyKilometresApartMakeOneCluster) {
    tokenizer.tokenize(KString("98765"), config);
    ASSERT_TRUE(postcodes.run(config, DummyRegion::shared(), tokenizer));
    ASSERT_EQ(postcodes.hits.size(), 1u);
    const Position a = farPoint("98765", 0);
    const Position b = farPoint("98765", 1);
    ASSERT_NE(b, Position::invalid);
    const Position lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Position hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    EXPECT_EQ(postcodes.hits[0]->centre, (Position{roundedUp(lo.x, hi.x), roundedUp(lo.y, hi.y)}));
    EXPECT_DOUBLE_EQ(postcodes.hits[0]->radius, 60000.0);
    EXPECT_NEAR(metres(postcodes.hits[0]->centre, a), 25000.0, 50.0);
}

}  // namespace
