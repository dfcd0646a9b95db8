// The toolkit's native map-file loader on the converted extract: a view of the centre of Vaduz for
// the street type codes, each line feature checked against the highway ways of the extract.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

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
        r->boundingbox->add(kView[0], kView[1], kView[2], kView[3]);
        feature::loader::FeatureLoadRequest::NamesPtr names(new feature::loader::FeatureLoadRequest::Names(1));
        (*names)[0] = str(velmo::osmtomap::kStreetNameType);
        r->load_properties = names;
        (*requests)[static_cast<std::int32_t>(i)] = r;
    }
    loader->loadFilteredBlock(feature::loader::FeatureLoadBlockPtr(new feature::loader::FeatureLoadBlock(requests)));

    const geo::BoundingBoxPtr view(new geo::BoundingBox(kView[0], kView[1], kView[2], kView[3]));
    std::set<std::string> loadedNames;
    std::size_t features = 0;
    const feature::FeatureEnumerationPtr all = loader->getDefaultCollection()->getFeatures();
    for (feature::FeaturePtr f = all->nextFeature(); !f.isNull(); f = all->nextFeature()) {
        ++features;
        EXPECT_EQ((f->id >> 32) & 0xFFFF, 0) << f->id;  // map index
        EXPECT_EQ((f->id >> 48) & 0xF, 2) << f->id;     // a line
        const geo::BoundingBoxPtr box(new geo::BoundingBox());
        f->getShape()->getBoundingBox(box);
        EXPECT_TRUE(box->intersects(view, 1e-9, 1e-9)) << box->x << " " << box->y << " " << box->width << " " << box->height;
        const lang::ObjectPtr name = f->getProperties()->getProperty(str(velmo::osmtomap::kStreetNameType));
        if (name.isNull()) continue;
        const std::string text = lang::StringPtr(name)->toUTF8();
        EXPECT_EQ(highwayNames.count(text), 1u) << text;
        loadedNames.insert(text);
    }
    loader->dispose();
    EXPECT_GE(features, inside.size());
    for (const std::string& name : inside) EXPECT_EQ(loadedNames.count(name), 1u) << name;
}

}  // namespace
}  // namespace realmap
