// The toolkit's native map-file loader on a mutated map: the loader configured with the map file
// as a host's configuration names it, a block of requests for the road, area and point type codes
// and for every type, over the box the loader reports and over a small box at its middle, with
// all properties and with named ones; then every feature of the collection read: its id, shape
// box and properties. The loader is disposed after each input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "fuzz/InputFile.h"
#include "fuzz/MapBlocks.h"
#include "fuzz/RoadMapSeeds.h"
#include "sdf/parser/SDFParser.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/kvdf/FastKVDFFeatureLoader.h"
#include "toolkit/feature/loader/FeatureLoadBlock.h"
#include "toolkit/feature/loader/FeatureLoadRequest.h"
#include "toolkit/feature/props/PropertySet.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/util/locator/FileResourceLocator.h"

namespace {

namespace feature = com::kest::map::tarnel::feature;
namespace geo = com::kest::map::tarnel::geo;
namespace lang = ::tolv::base::java::lang;

const std::string& inputPath() { return velmo::fuzz::inputPath("input.kvdf"); }

lang::StringPtr str(const char* s) { return lang::String::fromUTF8(s); }

feature::loader::FeatureLoadRequestPtr request(const char* type, const geo::BoundingBoxPtr& box, bool named) {
    feature::loader::FeatureLoadRequestPtr r(new feature::loader::FeatureLoadRequest());
    r->type = type == nullptr ? lang::StringPtr() : str(type);
    r->precision = 1e6;
    r->boundingbox = geo::BoundingRegionPtr(new geo::BoundingRegion());
    r->boundingbox->add(box->x, box->y, box->width, box->height);
    if (named) {
        feature::loader::FeatureLoadRequest::NamesPtr names(new feature::loader::FeatureLoadRequest::Names(2));
        (*names)[0] = str("Strassenname");
        (*names)[1] = str("Name");
        r->load_properties = names;
    }
    return r;
}

// Keeps the compiler from dropping reads whose results nothing uses.
volatile double sink = 0.0;

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    velmo::fuzz::writeInput(inputPath(), data, size);
    velmo::fuzz::forgetCachedBlocks();
    velmo::fuzz::forgetDecodedTiles();
    static const std::string directory = inputPath().substr(0, inputPath().rfind('/'));
    const plinqo::FastKVDFFeatureLoaderPtr loader(new plinqo::FastKVDFFeatureLoader());
    loader->setName(str("native"));
    loader->init(::com::kest::sdf::parser::SDFParserPtr(new ::com::kest::sdf::parser::SDFParser())
                     ->parseText(str("file = \"input.kvdf\"")),
                 com::kest::map::tarnel::util::locator::StreamLocatorPtr(
                     lang::ObjectPtr(new com::kest::map::tarnel::util::locator::FileResourceLocator(str(directory.c_str())))));

    const geo::BoundingBoxPtr box(new geo::BoundingBox());
    loader->getDataBoundingBox(box);
    const geo::BoundingBoxPtr middle(
        new geo::BoundingBox(box->x + box->width * 0.4, box->y + box->height * 0.4, box->width * 0.2, box->height * 0.2));
    std::vector<feature::loader::FeatureLoadRequestPtr> list;
    for (const char* type : {"31011050", "31011040", "3102280", "9000001", static_cast<const char*>(nullptr)}) {
        list.push_back(request(type, box, type == nullptr));
        list.push_back(request(type, middle, type != nullptr));
    }
    feature::loader::FeatureLoadBlock::RequestsPtr requests(
        new feature::loader::FeatureLoadBlock::Requests(static_cast<std::int32_t>(list.size())));
    for (std::size_t i = 0; i < list.size(); ++i) (*requests)[static_cast<std::int32_t>(i)] = list[i];
    loader->loadFilteredBlock(feature::loader::FeatureLoadBlockPtr(new feature::loader::FeatureLoadBlock(requests)));

    const feature::FeatureEnumerationPtr all = loader->getDefaultCollection()->getFeatures();
    for (feature::FeaturePtr f = all->nextFeature(); !f.isNull(); f = all->nextFeature()) {
        sink = sink + static_cast<double>(f->id & 0xFFFF);
        if (!f->getShape().isNull()) {
            const geo::BoundingBoxPtr b(new geo::BoundingBox());
            f->getShape()->getBoundingBox(b);
            sink = sink + b->width + b->height;
        }
        const lang::ObjectPtr name = f->getProperties()->getProperty(str("Strassenname"));
        if (!name.isNull()) sink = sink + lang::StringPtr(name)->length();
    }
    loader->dispose();
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    for (const std::string& map : velmo::fuzz::roadMapSeeds()) seeds.add(map);
}
