// The toolkit's native map-file loader on the converted extract: a view of the centre of Vaduz for
// the street type codes, each line feature checked against the highway ways of the extract; the
// whole map for the named points of interest, each checked against its node.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "OsmPoints.h"
#include "OsmRoads.h"
#include "sdf/parser/SDFParser.h"
#include "support/OsmExtract.h"
#include "support/RuntimeText.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/kvdf/FastKVDFFeatureLoader.h"
#include "toolkit/feature/loader/FeatureLoadBlock.h"
#include "toolkit/feature/loader/FeatureLoadRequest.h"
#include "toolkit/feature/props/PropertySet.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/util/locator/FileResourceLocator.h"
#include "tools/osm-to-map/OsmConversion.h"

namespace realmap {
namespace {

namespace feature = com::kest::map::tarnel::feature;
namespace geo = com::kest::map::tarnel::geo;
namespace lang = ::tolv::base::java::lang;
using velmo::test::str;

// The old town of Vaduz around the town hall, in degrees: x, y, width, height.
constexpr double kView[4] = {9.515, 47.135, 0.015, 0.012};
// Ways with a node this far inside the view must be among the loaded ones.
constexpr double kMargin = 0.001;
// The whole extract.
constexpr double kCountry[4] = {9.4, 47.0, 0.3, 0.3};

// The features of the codes inside the box, through the toolkit's native map-file loader, with
// the properties of one name type.
std::vector<feature::FeaturePtr> loadFeatures(const std::vector<std::string>& codes, const double (&box)[4], const char* nameType) {
    const std::filesystem::path map(VELMO_REAL_MAP);
    const std::string config = "file = \"" + map.filename().string() + "\"";
    const plinqo::FastKVDFFeatureLoaderPtr loader(new plinqo::FastKVDFFeatureLoader());
    loader->setName(str("native"));
    loader->init(::com::kest::sdf::parser::SDFParserPtr(new ::com::kest::sdf::parser::SDFParser())->parseText(str(config.c_str())),
                 com::kest::map::tarnel::util::locator::StreamLocatorPtr(lang::ObjectPtr(
                     new com::kest::map::tarnel::util::locator::FileResourceLocator(str(map.parent_path().string().c_str())))));
    feature::loader::FeatureLoadBlock::RequestsPtr requests(
        new feature::loader::FeatureLoadBlock::Requests(static_cast<std::int32_t>(codes.size())));
    for (std::size_t i = 0; i < codes.size(); ++i) {
        feature::loader::FeatureLoadRequestPtr r(new feature::loader::FeatureLoadRequest());
        r->type = str(codes[i].c_str());
        r->precision = 1e6;
        r->boundingbox = geo::BoundingRegionPtr(new geo::BoundingRegion());
        r->boundingbox->add(box[0], box[1], box[2], box[3]);
        feature::loader::FeatureLoadRequest::NamesPtr names(new feature::loader::FeatureLoadRequest::Names(1));
        (*names)[0] = str(nameType);
        r->load_properties = names;
        (*requests)[static_cast<std::int32_t>(i)] = r;
    }
    loader->loadFilteredBlock(feature::loader::FeatureLoadBlockPtr(new feature::loader::FeatureLoadBlock(requests)));
    std::vector<feature::FeaturePtr> out;
    const feature::FeatureEnumerationPtr all = loader->getDefaultCollection()->getFeatures();
    for (feature::FeaturePtr f = all->nextFeature(); !f.isNull(); f = all->nextFeature()) out.push_back(f);
    loader->dispose();
    return out;
}

std::string nameOf(const feature::FeaturePtr& f, const char* nameType) {
    const lang::ObjectPtr name = f->getProperties()->getProperty(str(nameType));
    return name.isNull() ? std::string() : lang::StringPtr(name)->toUTF8();
}

TEST(RealMapFeatures, AViewOfVaduzLoadsNamedStreetsOfTheExtract) {
    const ts::OsmExtract extract = ts::readOsmExtract(VELMO_OSM_EXTRACT);
    const std::vector<std::string> baseCodes = OsmRoads::build(extract).walkCodes;
    const std::vector<std::string> codes = codesOpenTo(baseCodes, 0);
    ASSERT_FALSE(codes.empty());
    // Names of every highway way, and of the kept ones with a node well inside the view.
    std::set<std::string> highwayNames;
    std::set<std::string> inside;
    for (const ts::OsmWay& w : extract.ways) {
        const std::string& highway = ts::OsmExtract::tag(w.tags, "highway");
        const std::string& name = ts::OsmExtract::tag(w.tags, "name");
        if (highway.empty() || name.empty()) continue;
        highwayNames.insert(name);
        const std::string code = velmo::osmtomap::typeCodeOfTag("highway", highway, velmo::osmtomap::TagUse::road);
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) continue;
        for (std::int64_t ref : w.refs) {
            const ts::OsmNode* n = extract.node(ref);
            if (n != nullptr && n->lon > kView[0] + kMargin && n->lon < kView[0] + kView[2] - kMargin &&
                n->lat > kView[1] + kMargin && n->lat < kView[1] + kView[3] - kMargin) {
                inside.insert(name);
                break;
            }
        }
    }
    ASSERT_FALSE(inside.empty());

    const geo::BoundingBoxPtr view(new geo::BoundingBox(kView[0], kView[1], kView[2], kView[3]));
    std::set<std::string> loadedNames;
    const std::vector<feature::FeaturePtr> features = loadFeatures(codes, kView, velmo::osmtomap::kStreetNameType);
    for (const feature::FeaturePtr& f : features) {
        EXPECT_EQ((f->id >> 32) & 0xFFFF, 0) << f->id;  // map index
        EXPECT_EQ((f->id >> 48) & 0xF, 2) << f->id;     // a line
        const geo::BoundingBoxPtr box(new geo::BoundingBox());
        f->getShape()->getBoundingBox(box);
        EXPECT_TRUE(box->intersects(view, 1e-9, 1e-9)) << box->x << " " << box->y << " " << box->width << " " << box->height;
        const std::string text = nameOf(f, velmo::osmtomap::kStreetNameType);
        if (text.empty()) continue;
        EXPECT_EQ(highwayNames.count(text), 1u) << text;
        loadedNames.insert(text);
    }
    EXPECT_GE(features.size(), inside.size());
    for (const std::string& name : inside) EXPECT_EQ(loadedNames.count(name), 1u) << name;
}

// Every named point of interest of the extract loads as a point of its code with its name at its
// position: the codes that areas of the map use as well among them (the restaurants, the town
// halls, the museums, the post offices, supermarkets and car parks of the extract).
TEST(RealMapFeatures, EveryNamedPointOfInterestLoadsAsAPoint) {
    const ts::OsmExtract extract = ts::readOsmExtract(VELMO_OSM_EXTRACT);
    const std::vector<OsmPoint> pois = namedPointsOfInterest(extract);
    ASSERT_FALSE(pois.empty());
    std::vector<std::string> codes;
    for (const OsmPoint& p : pois) {
        if (std::find(codes.begin(), codes.end(), p.typeCode) == codes.end()) codes.push_back(p.typeCode);
    }
    // By code and name, the loaded points' positions in degrees.
    std::map<std::pair<std::string, std::string>, std::vector<std::pair<double, double>>> loaded;
    for (const feature::FeaturePtr& f : loadFeatures(codes, kCountry, velmo::osmtomap::kPoiNameType)) {
        if (((f->id >> 48) & 0xF) != 1) continue;  // areas and lines of the same codes
        const geo::BoundingBoxPtr box(new geo::BoundingBox());
        f->getShape()->getBoundingBox(box);
        loaded[{f->type->toUTF8(), nameOf(f, velmo::osmtomap::kPoiNameType)}].emplace_back(box->x, box->y);
    }
    std::size_t found = 0;
    std::map<std::string, std::pair<std::size_t, std::size_t>> byCode;  // points, found
    for (const OsmPoint& p : pois) {
        ++byCode[p.typeCode].first;
        bool here = false;
        for (const auto& [lon, lat] : loaded[{p.typeCode, p.name}]) here = here || ts::osmDistance(lon, lat, p.lon, p.lat) < 1.0;
        if (!here) {
            ADD_FAILURE() << "OSM node " << p.id << " \"" << p.name << "\" of " << p.typeCode << " loads as no point";
            continue;
        }
        ++found;
        ++byCode[p.typeCode].second;
    }
    std::printf("named points of interest %zu, loaded as points %zu\n", pois.size(), found);
    for (const char* code : {"23150411", "2163000", "23150102", "2144000", "23150304", "2155000", "23150104", "23150834", "2117000"}) {
        std::printf("  %s: %zu of %zu\n", code, byCode[code].second, byCode[code].first);
    }
}

}  // namespace
}  // namespace realmap
