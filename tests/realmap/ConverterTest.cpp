// The map converter on small extracts written here as OSM XML, with the faults a real file may
// hold: each gives a counted skip or a clear error, never a crash. Expected counts are read off
// the documents by hand.
#include <gtest/gtest.h>

#include <string>

#include "engine/access/Database.h"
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

class Converter : public ::testing::Test {
protected:
    om::ConversionReport convert(const std::string& body) {
        dir.writeFile("in.osm", document(body));
        const ts::OsmExtract extract = ts::readOsmExtract(dir.file("in.osm"));
        om::ConversionReport r = om::convertExtract(extract, dir.file("out/map.kvdf"));
        com::kest::quor::access::Database db{0};
        EXPECT_GE(db.addMap(dir.file("out/map.kvdf").c_str()), 0);
        return r;
    }
    static std::size_t skipped(const om::ConversionReport& r, const std::string& cause) {
        const auto it = r.skipped.find(cause);
        return it == r.skipped.end() ? 0 : it->second;
    }
    velmo::test::TemporaryDirectory dir;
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
        bool way;
        const char* code;  // from the built-in group lines, read by hand
    };
    const Case cases[] = {
        {"highway", "residential", true, "31011080"},  // "3103090|31011080": the road code
        {"highway", "residential", false, "31011080"},  // the smaller text
        {"highway", "footway", true, "3102103"},
        {"highway", "primary", true, "31011040"},
        {"building", "yes", false, "2157000"},  // through osm_building_any
        {"addr:housenumber", "any", false, "71011310"},
        {"place", "village", false, "71010860"},
        {"highway", "Residential", true, ""},
        {"highway", "residential;service", true, ""},
        {"no_such_key", "x", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        EXPECT_EQ(om::typeCodeOfTag(c.key, c.value, c.way), c.code);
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
    EXPECT_EQ(r.segments, 2u);
    EXPECT_EQ(r.houseNumbers, 1u);
    EXPECT_EQ(r.settlements, 1u);
    EXPECT_EQ(r.pointsOfInterest, 0u);
    EXPECT_EQ(skipped(r, "point without a name"), 1u);
}

}  // namespace
