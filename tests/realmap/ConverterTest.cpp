// The map converter on small extracts written here as OSM XML, with the faults a real file may
// hold: each gives a counted skip or a clear error, never a crash. Expected counts are read off
// the documents by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/access/Database.h"
#include "engine/access/EdgeCursor.h"
#include "engine/access/ExternFilter.h"
#include "engine/access/PointSearch.h"
#include "engine/access/Position.h"
#include "engine/base/Map.h"
#include "engine/base/MapManager.h"
#include "support/OsmExtract.h"
#include "support/TemporaryDirectory.h"
#include "tools/osm-to-map/OsmConversion.h"

namespace {

namespace ts = velmo::testsupport;
namespace om = velmo::osmtomap;

std::string document(const std::string& body) {
    return "<?xml version='1.0' encoding='UTF-8'?>\n<osm version='0.6' generator='test'>\n" + body + "</osm>\n";
}

// Three nodes on a street, 100 m apart eastwards at latitude 47.
std::string street(const std::string& extraTags = {}) {
    return "<node id='1' lat='47.0' lon='9.5'/>\n"
           "<node id='2' lat='47.0' lon='9.5013171'/>\n"
           "<node id='3' lat='47.0' lon='9.5026342'/>\n"
           "<way id='10'><nd ref='1'/><nd ref='2'/><nd ref='3'/>"
           "<tag k='highway' v='residential'/><tag k='name' v='Landstrasse'/>" +
           extraTags + "</way>\n";
}

// An element as the engine reads it back, its ends named by the nearest OSM node.
struct ReadElement {
    std::int64_t from = 0;
    std::int64_t to = 0;
    std::vector<std::int64_t> shape;
    double length = 0.0;
    bool oneWay = false;
    std::string typeCode;
    bool operator<(const ReadElement& o) const { return std::tie(from, to, shape) < std::tie(o.from, o.to, o.shape); }
};

class Converter : public ::testing::Test {
protected:
    om::ConversionReport convert(const std::string& body, const om::ConversionOptions& options = {}) {
        dir.writeFile("in.osm", document(body));
        extract = ts::readOsmExtract(dir.file("in.osm"));
        om::ConversionReport r = om::convertExtract(extract, dir.file("out/map.kvdf"), options);
        EXPECT_GE(db.addMap(dir.file("out/map.kvdf").c_str()), 0);
        return r;
    }
    // The OSM node at the engine position, by the converter's rounding of degrees to units.
    std::int64_t nodeAt(const com::kest::quor::access::Position& p) const {
        std::int64_t best = 0;
        double nearest = 4.0;
        for (const auto& [id, n] : extract.nodes) {
            const double dx = (n.lon + 180.0) / 360.0 * 4294967295.0 - p.x, dy = (n.lat + 90.0) / 180.0 * 4294967295.0 - p.y;
            if (std::hypot(dx, dy) < nearest) {
                nearest = std::hypot(dx, dy);
                best = id;
            }
        }
        return best;
    }
    // Every element of the map: one node record each, the way nodes between as shape points.
    std::vector<ReadElement> elements() {
        namespace access = com::kest::quor::access;
        std::vector<ReadElement> out;
        access::EdgeCursor c;
        c.state().state = 0;
        c.filter().compile(db, access::ExternFilter(), 255, c.state());
        for (c.begin(); c.current != 0; ++c) {
            ReadElement e;
            e.from = nodeAt(c.start);
            e.oneWay = c.oneWay != 0;
            e.typeCode = c.typeCode() == nullptr ? "" : c.typeCode();
            c.firstNode();
            std::size_t records = 0;
            access::Position from = c.start;
            for (; c.currentNode != 0; c.nextNode(), ++records) {
                for (c.firstShapePoint(from); c.shape.currentPoint != 0; c.nextShapePoint()) e.shape.push_back(nodeAt(c.shape.point));
                e.to = nodeAt(c.destination);
                e.length = com::kest::quor::base::MapManager::instance()
                               .getMap(c.mapIndex)
                               ->decodeEdgeLength(static_cast<std::uint32_t>(c.lengthDimension), static_cast<std::uint32_t>(c.lengthValue));
                from = c.destination;
            }
            EXPECT_EQ(records, 1u) << "element from " << e.from;
            out.push_back(std::move(e));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // The number of points of the code the point search finds on the map.
    std::size_t pointsOf(const char* code) {
        namespace access = com::kest::quor::access;
        access::ExternFilter filter;
        filter.addTypeCodes(code);
        access::PointSearch points;
        std::size_t found = 0;
        for (points.beginOrderedByDistance(db, filter, access::lonLatToEngine(9.5, 47.0), 1e10, 0); points.valid != 0; points.next()) {
            ++found;
        }
        return found;
    }
    static std::size_t skipped(const om::ConversionReport& r, const std::string& cause) {
        const auto it = r.skipped.find(cause);
        return it == r.skipped.end() ? 0 : it->second;
    }
    velmo::test::TemporaryDirectory dir;
    ts::OsmExtract extract;
    com::kest::quor::access::Database db{0};
};

TEST_F(Converter, FaultsBecomeCountedSkips) {
    struct Case {
        const char* what;
        std::string body;
        const char* cause;
        std::size_t count;
        std::size_t roads;
    };
    const std::string longName(300, 'x');
    const Case cases[] = {
        {"a way with a missing node", street() + "<way id='11'><nd ref='1'/><nd ref='99'/><tag k='highway' v='service'/></way>\n",
         "way with a missing or invalid node", 1, 1},
        {"a node out of range, and the way through it", street() +
             "<node id='4' lat='97.0' lon='9.5'/>\n<way id='11'><nd ref='3'/><nd ref='4'/><tag k='highway' v='service'/></way>\n",
         "node with a missing or out-of-range position", 1, 1},
        {"a way of one node repeated", street() + "<way id='11'><nd ref='1'/><nd ref='1'/><tag k='highway' v='service'/></way>\n",
         "way with fewer than two nodes", 1, 1},
        {"relations referring to each other",
         street() + "<relation id='20'><member type='relation' ref='21' role=''/><tag k='type' v='route'/></relation>\n"
                    "<relation id='21'><member type='relation' ref='20' role=''/><tag k='type' v='route'/></relation>\n",
         "route relation", 2, 1},
        {"a turn restriction",
         street() + "<relation id='20'><member type='way' ref='10' role='from'/><member type='node' ref='2' role='via'/>"
                    "<member type='way' ref='10' role='to'/><tag k='type' v='restriction'/>"
                    "<tag k='restriction' v='no_u_turn'/></relation>\n",
         "turn restriction", 1, 1},
        {"a name longer than 255 bytes", street() + "<way id='11'><nd ref='1'/><nd ref='3'/><tag k='highway' v='service'/>"
                                                    "<tag k='name' v='" + longName + "'/></way>\n",
         "name longer than 255 bytes", 1, 2},
        {"a highway value no group names", street() + "<way id='11'><nd ref='1'/><nd ref='3'/><tag k='highway' v='No Such'/></way>\n",
         "tag without a group (highway=No Such)", 1, 1},
        {"a value that would define a group", street() + "<way id='11'><nd ref='1'/><nd ref='3'/><tag k='highway' v='x=31011050'/></way>\n",
         "tag without a group (highway=x=31011050)", 1, 1},
        {"a localised name", street("<tag k='name:en' v='Country road'/>"), "name:<lang> (one text per name type)", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const om::ConversionReport r = convert(c.body);
        EXPECT_EQ(skipped(r, c.cause), c.count);
        EXPECT_EQ(r.roads, c.roads);
    }
}

TEST_F(Converter, ValuesBeyondTheReadersLimitGiveAClearError) {
    // libosmium refuses keys and values over 1024 characters: the whole file is refused, cleanly.
    dir.writeFile("in.osm", document(street("<tag k='note' v='" + std::string(5000, 'y') + "'/>")));
    EXPECT_THROW(ts::readOsmExtract(dir.file("in.osm")), std::runtime_error);
    EXPECT_THROW(ts::readOsmExtract(dir.file("missing.osm")), std::runtime_error);
}

TEST_F(Converter, TagsMapThroughTheConfigurationGroups) {
    struct Case {
        const char* key;
        const char* value;
        om::TagUse use;
        const char* code;  // from the built-in group lines, read by hand
    };
    const Case cases[] = {
        {"highway", "residential", om::TagUse::road, "31011080"},  // "3103090|31011080": the road code
        {"highway", "residential", om::TagUse::area, "31011080"},  // the smaller text
        {"highway", "footway", om::TagUse::road, "3102103"},
        {"highway", "primary", om::TagUse::road, "31011040"},
        {"building", "yes", om::TagUse::area, "2157000"},  // through osm_building_any
        {"addr:housenumber", "any", om::TagUse::point, "71011310"},
        {"place", "village", om::TagUse::point, "71010860"},
        // "2163000|23150411": a point the longer, more specific code, an area the smaller text
        {"amenity", "restaurant", om::TagUse::point, "23150411"},
        {"amenity", "restaurant", om::TagUse::area, "2163000"},
        // "2117000|3103010": codes of one length, the smaller text
        {"amenity", "parking", om::TagUse::point, "2117000"},
        // "2143000|23150309|23150311|23150320|23150321"
        {"amenity", "place_of_worship", om::TagUse::point, "23150309"},
        {"highway", "Residential", om::TagUse::road, ""},
        {"highway", "residential;service", om::TagUse::road, ""},
        {"no_such_key", "x", om::TagUse::point, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        EXPECT_EQ(om::typeCodeOfTag(c.key, c.value, c.use), c.code);
    }
}

TEST_F(Converter, OneWaysAndNamesGoWhereTheFormatPutsThem) {
    const om::ConversionReport r = convert(
        street("<tag k='oneway' v='-1'/>") +
        "<node id='5' lat='47.001' lon='9.5'><tag k='addr:housenumber' v='7a'/><tag k='addr:street' v='Landstrasse'/>"
        "<tag k='addr:postcode' v='9490'/><tag k='addr:city' v='Vaduz'/></node>\n"
        "<node id='6' lat='47.002' lon='9.5'><tag k='place' v='village'/><tag k='name' v='Dorf'/>"
        "<tag k='population' v='1200'/></node>\n"
        "<node id='7' lat='47.003' lon='9.5'><tag k='amenity' v='cafe'/></node>\n");
    EXPECT_EQ(r.roads, 1u);
    EXPECT_EQ(r.elements, 1u);
    EXPECT_EQ(r.shapePoints, 1u);
    EXPECT_EQ(r.houseNumbers, 1u);
    EXPECT_EQ(r.settlements, 1u);
    EXPECT_EQ(r.pointsOfInterest, 0u);
    EXPECT_EQ(skipped(r, "point without a name"), 1u);
}

}  // namespace

namespace {

// Nodes 4.4478 m apart along the meridian 9.5 (0.00004 degrees of latitude on the mean earth
// radius, 6371008.8 m x 0.00004 x pi / 180), with a footway east from node 2.
std::string lane() {
    return "<node id='1' lat='47.0' lon='9.5'/>\n"
           "<node id='2' lat='47.00004' lon='9.5'/>\n"
           "<node id='3' lat='47.00008' lon='9.5'/>\n"
           "<node id='4' lat='47.00012' lon='9.5'/>\n"
           "<node id='5' lat='47.00004' lon='9.5001'/>\n"
           "<node id='6' lat='47.00016' lon='9.5'/>\n"
           "<way id='100'><nd ref='1'/><nd ref='2'/><nd ref='3'/><tag k='highway' v='residential'/><tag k='name' v='Kirchgasse'/></way>\n"
           "<way id='101'><nd ref='3'/><nd ref='4'/><tag k='highway' v='residential'/><tag k='name' v='Kirchgasse'/></way>\n"
           "<way id='102'><nd ref='2'/><nd ref='5'/><tag k='highway' v='footway'/></way>\n"
           "<way id='103'><nd ref='4'/><nd ref='6'/><tag k='highway' v='residential'/><tag k='name' v='Muehlweg'/></way>\n";
}

TEST_F(Converter, ElementsRunFromJunctionToJunctionAndJoinConsecutiveWays) {
    const om::ConversionReport r = convert(lane());
    // Kirchgasse is cut at node 2, where the footway meets it, and runs on over node 3, where its
    // two ways meet end to end; at node 4 the name changes. Lengths: 4.4478 m rounds to 4; the
    // two segments of 2-3-4 are rounded once, 8.8956 m to 9 (one by one they would give 8).
    const std::vector<ReadElement> got = elements();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(std::make_tuple(got[0].from, got[0].to, got[0].shape, got[0].length), std::make_tuple(1, 2, std::vector<std::int64_t>{}, 4.0));
    EXPECT_EQ(std::make_tuple(got[1].from, got[1].to, got[1].shape, got[1].length), std::make_tuple(2, 4, std::vector<std::int64_t>{3}, 9.0));
    EXPECT_EQ(std::make_tuple(got[2].from, got[2].to), std::make_tuple(2, 5));
    EXPECT_EQ(std::make_tuple(got[3].from, got[3].to, got[3].length), std::make_tuple(4, 6, 4.0));
    EXPECT_EQ(r.roads, 4u);
    EXPECT_EQ(r.elements, 4u);
    EXPECT_EQ(r.shapePoints, 1u);
    EXPECT_EQ(r.junctions, 5u);  // 1, 2, 4, 5, 6
    EXPECT_EQ(r.wayNodes, 6u);
}

TEST_F(Converter, NodeByNodeEveryWayNodeIsARoutingNode) {
    om::ConversionOptions o;
    o.everyNodeARoutingNode = true;
    const om::ConversionReport r = convert(lane(), o);
    const std::vector<ReadElement> got = elements();
    ASSERT_EQ(got.size(), 5u);
    for (const ReadElement& e : got) {
        EXPECT_TRUE(e.shape.empty());
        if (e.to != 5) {
            EXPECT_EQ(e.length, 4.0) << e.from << "-" << e.to;
        }
    }
    EXPECT_EQ(r.elements, 5u);
    EXPECT_EQ(r.shapePoints, 0u);
    EXPECT_EQ(r.junctions, 6u);
}

TEST_F(Converter, OneWaysJoinInTheirDirectionOfTravelOnly) {
    const auto node = [](int id, double lat) {
        return "<node id='" + std::to_string(id) + "' lat='" + std::to_string(lat) + "' lon='9.5'/>\n";
    };
    const auto way = [](int id, const std::vector<int>& refs, const std::string& oneway) {
        std::string w = "<way id='" + std::to_string(id) + "'>";
        for (int r : refs) w += "<nd ref='" + std::to_string(r) + "'/>";
        return w + "<tag k='highway' v='residential'/><tag k='oneway' v='" + oneway + "'/></way>\n";
    };
    // 10 -> 11 -> 12 go on; 20 -> 21 <- 22 meet head on; 32 -> 31 and, against its drawing, 31 -> 30.
    const om::ConversionReport r = convert(node(10, 47.0) + node(11, 47.00004) + node(12, 47.00008) + node(20, 47.001) +
                                           node(21, 47.00104) + node(22, 47.00108) + node(30, 47.002) + node(31, 47.00204) +
                                           node(32, 47.00208) + way(200, {10, 11}, "yes") + way(201, {11, 12}, "yes") +
                                           way(202, {20, 21}, "yes") + way(203, {22, 21}, "yes") + way(204, {30, 31}, "-1") +
                                           way(205, {32, 31}, "yes"));
    const std::vector<ReadElement> got = elements();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(std::make_tuple(got[0].from, got[0].to, got[0].shape, got[0].oneWay), std::make_tuple(10, 12, std::vector<std::int64_t>{11}, true));
    EXPECT_EQ(std::make_tuple(got[1].from, got[1].to, got[1].shape), std::make_tuple(20, 21, std::vector<std::int64_t>{}));
    EXPECT_EQ(std::make_tuple(got[2].from, got[2].to, got[2].shape), std::make_tuple(22, 21, std::vector<std::int64_t>{}));
    EXPECT_EQ(std::make_tuple(got[3].from, got[3].to, got[3].shape, got[3].oneWay), std::make_tuple(32, 30, std::vector<std::int64_t>{31}, true));
    EXPECT_EQ(r.junctions, 7u);  // 10, 12, 20, 21, 22, 30, 32
}

TEST_F(Converter, RingsCloseAtAJunctionAndKeptBarriersCut) {
    // A roundabout ring drawn from node 41, met by roads at 42 and 44: its elements run 42-43-44 and
    // 44-45-41-42, so 41 is a shape point. A ring of one junction (60, met at 61) is cut in two at
    // its middle node. Along 50-51-52-53 the toll booth at 51 cuts (its tag names a group), the
    // bollard at 52 does not (no group holds it).
    const om::ConversionReport r = convert(
        "<node id='41' lat='47.0' lon='9.5'/><node id='42' lat='47.0001' lon='9.5001'/>"
        "<node id='43' lat='47.0002' lon='9.5'/><node id='44' lat='47.0001' lon='9.4999'/>"
        "<node id='45' lat='47.00005' lon='9.49995'/><node id='46' lat='47.0001' lon='9.5003'/>"
        "<node id='47' lat='47.0001' lon='9.4997'/>\n"
        "<way id='400'><nd ref='41'/><nd ref='42'/><nd ref='43'/><nd ref='44'/><nd ref='45'/><nd ref='41'/>"
        "<tag k='highway' v='secondary'/><tag k='junction' v='roundabout'/></way>\n"
        "<way id='401'><nd ref='42'/><nd ref='46'/><tag k='highway' v='secondary'/></way>\n"
        "<way id='402'><nd ref='44'/><nd ref='47'/><tag k='highway' v='secondary'/></way>\n"
        "<node id='60' lat='47.01' lon='9.5'/><node id='61' lat='47.0101' lon='9.5001'/>"
        "<node id='62' lat='47.0102' lon='9.5'/><node id='63' lat='47.0101' lon='9.4999'/><node id='64' lat='47.0101' lon='9.5003'/>\n"
        "<way id='600'><nd ref='60'/><nd ref='61'/><nd ref='62'/><nd ref='63'/><nd ref='60'/><tag k='highway' v='footway'/></way>\n"
        "<way id='601'><nd ref='61'/><nd ref='64'/><tag k='highway' v='footway'/></way>\n"
        "<node id='50' lat='47.02' lon='9.5'/><node id='51' lat='47.02004' lon='9.5'><tag k='barrier' v='toll_booth'/></node>"
        "<node id='52' lat='47.02008' lon='9.5'><tag k='barrier' v='bollard'/></node><node id='53' lat='47.02012' lon='9.5'/>\n"
        "<way id='500'><nd ref='50'/><nd ref='51'/><nd ref='52'/><nd ref='53'/><tag k='highway' v='service'/></way>\n");
    const std::vector<ReadElement> got = elements();
    std::vector<std::tuple<std::int64_t, std::int64_t, std::vector<std::int64_t>>> ends;
    for (const ReadElement& e : got) ends.emplace_back(e.from, e.to, e.shape);
    using Shape = std::vector<std::int64_t>;
    const std::vector<std::tuple<std::int64_t, std::int64_t, Shape>> want = {
        {42, 44, Shape{43}}, {42, 46, Shape{}}, {44, 42, Shape{45, 41}}, {44, 47, Shape{}},
        {50, 51, Shape{}},   {51, 53, Shape{52}},
        // The ring of 60: from 61 over 62, 63 and 60 back to 61, cut at its middle node 63.
        {61, 63, Shape{62}}, {61, 64, Shape{}},   {63, 61, Shape{60}}};
    EXPECT_EQ(ends, want);
    for (const ReadElement& e : got) {
        if (e.from == 42 && e.to == 44) {
            EXPECT_TRUE(e.oneWay);
        }
    }
    EXPECT_EQ(r.elements, 9u);
}

TEST_F(Converter, AccessClosesWaysPerMode) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> tags;
        unsigned closed;  // by the rules as the tool's documentation states them, read by hand
    };
    const Case cases[] = {
        {{}, 0},
        {{{"access", "private"}}, om::kCar | om::kFoot | om::kBicycle},
        {{{"access", "no"}, {"foot", "yes"}}, om::kCar | om::kBicycle},
        {{{"access", "no"}, {"foot", "designated"}, {"bicycle", "permissive"}}, om::kCar},
        {{{"access", "private"}, {"foot", "destination"}}, om::kCar | om::kFoot | om::kBicycle},
        {{{"motor_vehicle", "no"}}, om::kCar},
        {{{"vehicle", "no"}}, om::kCar},  // bicycles are closed out only by bicycle=no or access
        {{{"motorcar", "private"}}, om::kCar},
        // The more specific key decides: motorcar over motor_vehicle over vehicle over access.
        {{{"access", "no"}, {"motorcar", "yes"}, {"foot", "yes"}, {"bicycle", "yes"}}, 0},
        {{{"motor_vehicle", "yes"}, {"motorcar", "no"}}, om::kCar},
        {{{"motor_vehicle", "no"}, {"motorcar", "destination"}}, 0},
        {{{"access", "destination"}}, 0},
        {{{"foot", "no"}}, om::kFoot},
        {{{"bicycle", "no"}, {"foot", "private"}}, om::kBicycle},
        {{{"access", "agricultural"}}, 0},
    };
    for (const Case& c : cases) {
        std::string text;
        for (const auto& [k, v] : c.tags) text += k + "=" + v + " ";
        SCOPED_TRACE(text);
        EXPECT_EQ(om::closedModes(c.tags), c.closed);
    }
    EXPECT_EQ(om::accessTypeCode("31011100", 0), "31011100");
    EXPECT_EQ(om::accessTypeCode("31011100", om::kCar), "31011100-c");
    EXPECT_EQ(om::accessTypeCode("31011100", om::kBicycle | om::kFoot), "31011100-fb");
    EXPECT_EQ(om::accessTypeCode("3102103", om::kCar | om::kFoot | om::kBicycle), "3102103-cfb");

    const om::ConversionReport r = convert(street("<tag k='motor_vehicle' v='no'/>"));
    const std::vector<ReadElement> got = elements();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].typeCode, "31011080-c");
    EXPECT_EQ(r.closedWays.at(om::kCar), 1u);
    EXPECT_EQ(r.closedWays.count(om::kFoot), 0u);
}

TEST_F(Converter, PointsKeepCodesThatAreasUseToo) {
    // Named parking and a named restaurant, as nodes and as areas: the parking code 2117000 stands on
    // both shapes; the restaurant node takes 23150411, its building 2163000.
    const std::string square = "<nd ref='90'/><nd ref='91'/><nd ref='92'/><nd ref='93'/><nd ref='90'/>";
    const om::ConversionReport r = convert(
        "<node id='80' lat='47.0' lon='9.5'><tag k='amenity' v='parking'/><tag k='name' v='Zentrum'/></node>\n"
        "<node id='81' lat='47.0001' lon='9.5'><tag k='amenity' v='restaurant'/><tag k='name' v='Ratskeller'/></node>\n"
        "<node id='90' lat='47.001' lon='9.5'/><node id='91' lat='47.001' lon='9.501'/>"
        "<node id='92' lat='47.002' lon='9.501'/><node id='93' lat='47.002' lon='9.5'/>\n"
        "<way id='900'>" + square + "<tag k='amenity' v='parking'/><tag k='name' v='Nord'/></way>\n"
        "<way id='901'>" + square + "<tag k='amenity' v='restaurant'/><tag k='name' v='Krone'/></way>\n");
    EXPECT_EQ(r.pointsOfInterest, 2u);
    EXPECT_EQ(r.areas, 2u);
    EXPECT_EQ(pointsOf("2117000"), 1u);
    EXPECT_EQ(pointsOf("23150411"), 1u);
    EXPECT_EQ(pointsOf("2163000"), 0u);
}

TEST_F(Converter, MapGroupsFromTheAddressesWithoutABoundary) {
    const std::string addresses =
        "<node id='70' lat='47.01' lon='9.5'><tag k='addr:country' v='LI'/><tag k='addr:housenumber' v='1'/></node>\n"
        "<node id='71' lat='47.01' lon='9.501'><tag k='addr:country' v='li'/><tag k='addr:housenumber' v='2'/></node>\n"
        "<node id='72' lat='47.01' lon='9.502'><tag k='addr:country' v='CH'/><tag k='addr:housenumber' v='3'/></node>\n";
    EXPECT_EQ(convert(street() + addresses).groups, "country=Liechtenstein|iso2=LI");
    // A national boundary wins, named as tagged.
    EXPECT_EQ(convert(street() + addresses +
                      "<relation id='80'><tag k='type' v='boundary'/><tag k='boundary' v='administrative'/>"
                      "<tag k='admin_level' v='2'/><tag k='name' v='Fuerstentum'/><tag k='ISO3166-1' v='LI'/></relation>\n")
                  .groups,
              "country=Fuerstentum|iso2=LI");
    // A code the table does not know names no country.
    EXPECT_EQ(convert(street() + "<node id='70' lat='47.01' lon='9.5'><tag k='addr:country' v='QQ'/></node>\n").groups, "");
    EXPECT_EQ(om::countryName("AT"), "Austria");
    EXPECT_EQ(om::countryName("XK"), "");
}

}  // namespace
