// The street map over the converted extract through the native map-file loader: what a frame of
// Vaduz draws must not depend on how the map loads or where it was first shown. The streets'
// layer draws Landstrasse in red by a variation that reads the street name, and the bus stops'
// hit texts read their names: properties that only the styles ask for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "OsmPoints.h"
#include "OsmRoads.h"
#include "sdf/parser/SDFParser.h"
#include "support/OsmExtract.h"
#include "support/RasterRenderEngine.h"
#include "support/RuntimeText.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/layout/street/HitZone.h"
#include "toolkit/layout/street/StreetMapRenderable.h"
#include "toolkit/render/RenderContext.h"
#include "toolkit/util/locator/FileResourceLocator.h"
#include "tools/osm-to-map/OsmConversion.h"

namespace realmap {
namespace {

namespace feature = com::kest::map::tarnel::feature;
namespace street = com::kest::map::tarnel::layout::street;
namespace render = com::kest::map::tarnel::render;
namespace lang = ::tolv::base::java::lang;
using velmo::test::RasterRenderEngine;
using velmo::test::RasterRenderEnginePtr;
using velmo::test::str;

constexpr std::int32_t kWidth = 400, kHeight = 300;
// Degrees: the centre of Vaduz about the town hall and Landstrasse, and Balzers in the south;
// the view 0.03 degrees of longitude across.
constexpr double kVaduz[2] = {9.521, 47.141};
constexpr double kBalzers[2] = {9.500, 47.066};
constexpr double kSize = 0.03;

lang::StringPtr sdfText(const std::string& s) { return str(s.c_str()); }

const ts::OsmExtract& extract() {
    static const ts::OsmExtract e = ts::readOsmExtract(VELMO_OSM_EXTRACT);
    return e;
}

std::string joined(const std::vector<std::string>& codes) {
    std::string out;
    for (const std::string& c : codes) out += (out.empty() ? "" : ",") + c;
    return out;
}

// One frame's outcome: the screen's pixels and the texts of its hit zones.
struct Frame {
    std::vector<std::int32_t> pixels;
    std::vector<std::string> hitTexts;
    double box[4] = {};  // the visible map area: x, y, width, height in degrees
};

// A map over the extract shown first at each of the places, in order, then painted there; the
// frame of the last place.
Frame frameAfter(bool synchronous, const std::vector<const double*>& places) {
    const std::filesystem::path map(VELMO_REAL_MAP);
    const feature::FeatureDatabasePtr db(new feature::FeatureDatabase());
    const com::kest::sdf::parser::SDFParserPtr parser(new com::kest::sdf::parser::SDFParser());
    db->init(parser->parseText(sdfText("featureSources = { native = { class = \"plinqo.FastKVDFFeatureLoader\" file = \"" +
                                       map.filename().string() + "\" } }")),
             com::kest::map::tarnel::util::locator::StreamLocatorPtr(lang::ObjectPtr(
                 new com::kest::map::tarnel::util::locator::FileResourceLocator(str(map.parent_path().string().c_str())))));
    const street::StreetMapRenderablePtr streetMap(new street::StreetMapRenderable());
    streetMap->setFeatureDatabase(db);
    const std::string stops = velmo::osmtomap::typeCodeOfTag("highway", "bus_stop", velmo::osmtomap::TagUse::point);
    streetMap->init(parser->parseText(sdfText(
                        "background = \"240 240 240\"\n"
                        "layers = {\n"
                        "  streets = { type = \"line\" features = { types = [ \"" + joined(OsmRoads::build(extract()).walkCodes) +
                        "\" ] } width = \"4\" fillColor = \"white\" variations = [ { pattern = \"" +
                        velmo::osmtomap::kStreetNameType + "=Landstrasse\" fillColor = \"255,0,0\" } ] }\n"
                        "  stops = { type = \"symbol\" features = { type = \"" + stops +
                        "\" } symbol = { type = \"circle\" fillColor = \"0,0,200\" size = \"6\" } hitString = \"stop \\${" +
                        velmo::osmtomap::kPoiNameType + "}\" }\n"
                        "}\n"
                        "drawGroups = [ [ \"streets\" \"stops\" ] ]\n")),
                    {});
    streetMap->setSynchronousLoad(synchronous);
    const render::RenderContextPtr context(new render::RenderContext());
    const RasterRenderEnginePtr engine(new RasterRenderEngine(kWidth, kHeight));
    streetMap->getTransformation()->setOutput(0, 0, kWidth, kHeight);
    for (const double* place : places) {
        streetMap->getTransformation()->setView(place[0], place[1], kSize);
        if (!synchronous) {
            streetMap->loadViewAsync(engine, context, false);
            db->getWorkerThread()->waitUntilIdle();
        }
        streetMap->paint(context, engine);
    }
    Frame frame;
    const com::kest::map::tarnel::geo::BoundingBoxPtr visible = streetMap->getTransformation()->getSourceRegion()->getBox(0);
    frame.box[0] = visible->x;
    frame.box[1] = visible->y;
    frame.box[2] = visible->width;
    frame.box[3] = visible->height;
    frame.pixels.assign(engine->pixels()->data, engine->pixels()->data + engine->pixels()->length);
    for (std::int32_t i = 0; i < streetMap->hitZones->size(); ++i) {
        const street::HitZonePtr zone(streetMap->hitZones->elementAt(i));
        frame.hitTexts.push_back(zone->text.isNull() ? "null" : zone->text->toUTF8());
    }
    streetMap->dispose();
    db->dispose();
    return frame;
}

std::int64_t redPixels(const Frame& f) {
    std::int64_t n = 0;
    for (const std::int32_t argb : f.pixels) {
        const auto p = static_cast<std::uint32_t>(argb);
        if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60 && (p & 0xFF) < 60) ++n;
    }
    return n;
}

// Pixels of which a channel differs by more than 8 levels.
std::int64_t differingPixels(const Frame& a, const Frame& b) {
    std::int64_t n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const auto p = static_cast<std::uint32_t>(a.pixels[i]);
        const auto q = static_cast<std::uint32_t>(b.pixels[i]);
        for (const int shift : {0, 8, 16, 24}) {
            if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > 8) {
                ++n;
                break;
            }
        }
    }
    return n;
}

TEST(RealMapStreetMap, AFrameOfVaduzIsTheSameHoweverTheMapLoadsAndWhereverItStarted) {
    // From the extract: Landstrasse runs through the view, and the named bus stops there.
    bool landstrasse = false;
    const double west = kVaduz[0] - kSize / 2, east = kVaduz[0] + kSize / 2;
    for (const ts::OsmWay& w : extract().ways) {
        if (ts::OsmExtract::tag(w.tags, "name") != "Landstrasse" || ts::OsmExtract::tag(w.tags, "highway").empty()) continue;
        for (const std::int64_t ref : w.refs) {
            const ts::OsmNode* n = extract().node(ref);
            landstrasse = landstrasse || (n != nullptr && n->lon > west && n->lon < east && std::abs(n->lat - kVaduz[1]) < 0.005);
        }
    }
    ASSERT_TRUE(landstrasse);
    const Frame reference = frameAfter(true, {kVaduz});
    const std::int64_t red = redPixels(reference);
    EXPECT_GT(red, 100);
    // The stops of the converter's rule: every one well inside the view has its zone, none far
    // outside it; each zone names its stop.
    const std::string code = velmo::osmtomap::typeCodeOfTag("highway", "bus_stop", velmo::osmtomap::TagUse::point);
    std::set<std::string> near, inside;
    const double* v = reference.box;
    const double margin = 0.1 * v[2];
    for (const OsmPoint& p : namedPointsOfInterest(extract())) {
        if (p.typeCode != code) continue;
        const auto within = [&](double m) {
            return p.lon > v[0] - m && p.lon < v[0] + v[2] + m && p.lat > v[1] - m && p.lat < v[1] + v[3] + m;
        };
        if (within(margin)) near.insert("stop " + p.name);
        if (within(-margin)) inside.insert("stop " + p.name);
    }
    std::printf("Vaduz frame: %lld red pixels, %zu bus stop hit zones (stops: %zu well inside, %zu near)\n",
                static_cast<long long>(red), reference.hitTexts.size(), inside.size(), near.size());
    ASSERT_FALSE(inside.empty());
    const std::set<std::string> zones(reference.hitTexts.begin(), reference.hitTexts.end());
    for (const std::string& text : zones) EXPECT_EQ(near.count(text), 1u) << text;
    for (const std::string& name : inside) EXPECT_EQ(zones.count(name), 1u) << name;

    for (const bool synchronous : {true, false}) {
        for (const bool fromBalzers : {false, true}) {
            if (synchronous && !fromBalzers) continue;
            SCOPED_TRACE(std::string(synchronous ? "synchronous" : "asynchronous") + (fromBalzers ? ", Balzers first" : ""));
            const Frame f = fromBalzers ? frameAfter(synchronous, {kBalzers, kVaduz}) : frameAfter(synchronous, {kVaduz});
            // Streets that overlap blend their edges in the order they were loaded: a level or
            // two of a channel, never a colour of its own.
            EXPECT_EQ(differingPixels(f, reference), 0);
            EXPECT_NEAR(static_cast<double>(redPixels(f)), static_cast<double>(red), 0.01 * static_cast<double>(red));
            std::vector<std::string> a = f.hitTexts, b = reference.hitTexts;
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            EXPECT_EQ(a, b);
        }
    }
}

}  // namespace
}  // namespace realmap
