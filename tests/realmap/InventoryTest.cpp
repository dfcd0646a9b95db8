// What the engine's element searches find on the converted extract against what the extract holds:
// named streets, house-number objects, their postcodes and the settlements. The expected figures
// are counted here from the OSM objects by the converter's documented rules.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/access/EdgeCursor.h"
#include "engine/access/ExternFilter.h"

#include "RealMapFixture.h"
#include "tools/osm-to-map/OsmConversion.h"

namespace realmap {
namespace {

namespace om = velmo::osmtomap;

struct Found {
    std::size_t elements = 0;
    std::multiset<std::string> names;  // of one name type, one per element bearing it
};

class Inventory : public RealMapFixture {
protected:
    // Every element of the kind the filter accepts, with the texts of one name type.
    Found search(const char* kind, const std::string& codes, const std::string& nameType) {
        Found f;
        QUOR_Search* s = QUOR_searchNew(handle, QUOR_constantGet(kind));
        QUOR_Filter* filter = QUOR_filterNew();
        QUOR_filterAddTypeCode(filter, codes.c_str());
        for (bool on = QUOR_searchBegin(s, filter); on; on = QUOR_searchNext(s)) {
            ++f.elements;
            for (int i = 0; i < QUOR_searchGetNameSize(s); ++i) {
                if (nameType == QUOR_searchGetNameType(s, i)) f.names.insert(QUOR_searchGetNameValue(s, i));
            }
        }
        QUOR_searchStop(s);
        QUOR_filterFree(filter);
        QUOR_searchFree(s);
        return f;
    }
    static bool allNodes(const ts::OsmWay& w) {
        for (std::int64_t r : w.refs) {
            if (extract().node(r) == nullptr) return false;
        }
        return true;
    }
    // Every house-number object the converter keeps: nodes, and closed ways of valid nodes.
    static void forEachHouseNumber(const std::function<void(const ts::OsmTags&)>& f) {
        for (const auto& [id, n] : extract().nodes) {
            if (!ts::OsmExtract::tag(n.tags, "addr:housenumber").empty()) f(n.tags);
        }
        for (const ts::OsmWay& w : extract().ways) {
            if (ts::OsmExtract::tag(w.tags, "addr:housenumber").empty() || !ts::OsmExtract::tag(w.tags, "highway").empty()) continue;
            if (w.refs.size() >= 4 && w.refs.front() == w.refs.back() && allNodes(w)) f(w.tags);
        }
    }
    static std::string joined(const std::vector<std::string>& codes) {
        std::string out;
        for (const std::string& c : codes) out += (out.empty() ? "" : ",") + c;
        return out;
    }
};

TEST_F(Inventory, NamedStreets) {
    std::set<std::string> expected;
    std::set<std::string> everyHighwayName;  // the extract's own figure, skipped ways included
    for (const ts::OsmWay& w : extract().ways) {
        const std::string& highway = ts::OsmExtract::tag(w.tags, "highway");
        const std::string& name = ts::OsmExtract::tag(w.tags, "name");
        if (highway.empty() || name.empty()) continue;
        everyHighwayName.insert(name);
        if (om::typeCodeOfTag("highway", highway, om::TagUse::road).empty() || !allNodes(w) || name.size() > 255) continue;
        expected.insert(name);
    }
    const Found f = search("QUOR_SEARCH_POLYLINE", joined(codesOpenTo(roads().walkCodes, 0)), om::kStreetNameType);
    const std::set<std::string> found(f.names.begin(), f.names.end());
    EXPECT_EQ(found, expected);
    RecordProperty("streets_in_extract", static_cast<int>(everyHighwayName.size()));
    RecordProperty("streets_found", static_cast<int>(found.size()));
    std::printf("named streets: extract %zu, convertible %zu, found %zu\n", everyHighwayName.size(), expected.size(),
                found.size());
}

TEST_F(Inventory, HouseNumbersAndPostcodes) {
    std::size_t objects = 0;
    std::multiset<std::string> numbers;
    std::set<std::string> postcodes;
    forEachHouseNumber([&](const ts::OsmTags& tags) {
        ++objects;
        numbers.insert(ts::OsmExtract::tag(tags, "addr:housenumber"));
        const std::string& pc = ts::OsmExtract::tag(tags, "addr:postcode");
        if (!pc.empty()) postcodes.insert(pc);
    });
    std::size_t onRelations = 0;
    std::set<std::string> everyPostcode;
    for (const ts::OsmRelation& r : extract().relations) {
        if (!ts::OsmExtract::tag(r.tags, "addr:housenumber").empty()) ++onRelations;
    }
    for (const auto& [id, n] : extract().nodes) {
        const std::string& pc = ts::OsmExtract::tag(n.tags, "addr:postcode");
        if (!pc.empty()) everyPostcode.insert(pc);
    }
    for (const ts::OsmWay& w : extract().ways) {
        const std::string& pc = ts::OsmExtract::tag(w.tags, "addr:postcode");
        if (!pc.empty()) everyPostcode.insert(pc);
    }
    const std::string code = om::typeCodeOfTag("addr:housenumber", "any", om::TagUse::point);
    const Found f = search("QUOR_SEARCH_POINT", code, om::kHouseNumberType);
    EXPECT_EQ(f.elements, objects);
    EXPECT_EQ(f.names, numbers);
    const Found p = search("QUOR_SEARCH_POINT", code, om::kPostcodeType);
    const std::set<std::string> foundPostcodes(p.names.begin(), p.names.end());
    EXPECT_EQ(foundPostcodes, postcodes);
    std::printf("house-number objects: extract %zu (+%zu on relations), found %zu; postcodes: on them %zu, "
                "extract-wide %zu, found %zu\n",
                objects, onRelations, f.elements, postcodes.size(), everyPostcode.size(), foundPostcodes.size());
}

// The road network's graph: the report's junctions are the distinct ends of the map's elements,
// every end and junction of the OSM ways is among them, and they are at most 45 % of the way
// nodes.
TEST_F(Inventory, RoutingNodesAreTheElementEndsAndAtMost45PercentOfTheWayNodes) {
    std::map<std::string, std::size_t> report;
    std::ifstream in(VELMO_REAL_MAP_REPORT);
    ASSERT_TRUE(in) << VELMO_REAL_MAP_REPORT;
    for (std::string line; std::getline(in, line);) {
        const std::size_t space = line.find_last_of(' ');
        if (space == std::string::npos || line.rfind("skipped", 0) == 0 || line.rfind("groups", 0) == 0) continue;
        report[line.substr(0, space)] = std::stoul(line.substr(space + 1));
    }
    const OsmRoads& g = roads();
    std::set<std::uint32_t> ends;
    std::size_t elements = 0, unmatched = 0;
    namespace access = com::kest::quor::access;
    access::EdgeCursor c;
    c.state().state = 0;
    c.filter().compile(*db, access::ExternFilter(), 255, c.state());
    for (c.begin(); c.current != 0; ++c) {
        ++elements;
        c.firstNode();
        for (const access::Position& p : {c.start, c.destination}) {
            const std::uint32_t n = g.nodeAt(p.x, p.y);
            if (n == OsmRoads::npos) {
                ++unmatched;
            } else {
                ends.insert(n);
            }
        }
    }
    std::size_t notTwo = 0, notTwoAtEnds = 0;
    for (std::uint32_t n = 0; n < g.ids.size(); ++n) {
        if (g.arcs[n].size() == 2) continue;
        ++notTwo;
        notTwoAtEnds += ends.count(n);
    }
    EXPECT_EQ(unmatched, 0u);
    EXPECT_EQ(report["road elements"], elements);
    EXPECT_EQ(report["junctions"], ends.size());
    EXPECT_EQ(report["way nodes"], g.ids.size());
    EXPECT_EQ(notTwoAtEnds, notTwo);
    EXPECT_LE(static_cast<double>(ends.size()), 0.45 * static_cast<double>(g.ids.size()));
    std::printf("routing nodes %zu of %zu way nodes (%.1f %%), %zu elements; OSM nodes where other than two arcs meet %zu\n",
                ends.size(), g.ids.size(), 100.0 * static_cast<double>(ends.size()) / static_cast<double>(g.ids.size()), elements,
                notTwo);
}

TEST_F(Inventory, Settlements) {
    std::multiset<std::string> expected;
    std::size_t places = 0;
    for (const auto& [id, n] : extract().nodes) {
        const std::string& place = ts::OsmExtract::tag(n.tags, "place");
        if (place.empty()) continue;
        ++places;
        const std::string& name = ts::OsmExtract::tag(n.tags, "name");
        if (!name.empty() && !om::typeCodeOfTag("place", place, om::TagUse::point).empty()) expected.insert(name);
    }
    const Found f = search("QUOR_SEARCH_POINT", "osm_place", om::kSettlementType);
    EXPECT_EQ(f.names, expected);
    std::printf("settlements: place nodes %zu, convertible %zu, found %zu\n", places, expected.size(), f.names.size());
}

}  // namespace
}  // namespace realmap
