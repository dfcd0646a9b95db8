#pragma once
// A handler over an engine database of native test maps, with a loader of its own whose abort
// test a case can script, and requests in WGS84 degrees.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "support/NativeFeatureMap.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/kvdf/FastKVDFFile2.h"
#include "toolkit/feature/loader/FeatureLoadRequest.h"
#include "toolkit/feature/loader/WorkerThreadFeatureLoader.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/util/locator/FileResourceLocator.h"

namespace velmo::test::kvdf {

namespace feature = ::com::kest::map::tarnel::feature;
namespace lang = ::tolv::base::java::lang;

// A loader that only holds the collection; isAborted answers true from the given call on.
class PassLoader;
using PassLoaderPtr = lang::TypedPtr<PassLoader, feature::loader::WorkerThreadFeatureLoaderPtr>;
class PassLoader : public lang::Extends<PassLoader, feature::loader::WorkerThreadFeatureLoader> {
    TOLV_CLASS(PassLoader, "velmo.test.PassLoader", None)
public:
    PassLoader() {
        lang::ConstructionGuard guard(this);
        setName(str("native"));
    }
    PassLoader(const PassLoader&) = delete;
    bool isAborted() override {
        ++checks;
        return abortFrom > 0 && checks >= abortFrom;
    }
    int checks = 0;
    int abortFrom = 0;
};

inline feature::loader::FeatureLoadRequestPtr request(const char* type, std::vector<std::vector<double>> boxes,
                                                      std::vector<const char*> properties = {}, double precision = 1e6) {
    feature::loader::FeatureLoadRequestPtr r(new feature::loader::FeatureLoadRequest());
    r->type = type == nullptr ? lang::StringPtr() : str(type);
    r->precision = precision;
    r->boundingbox = ::com::kest::map::tarnel::geo::BoundingRegionPtr(new ::com::kest::map::tarnel::geo::BoundingRegion());
    for (const auto& b : boxes) r->boundingbox->add(b[0], b[1], b[2], b[3]);
    feature::loader::FeatureLoadRequest::NamesPtr names(
        new feature::loader::FeatureLoadRequest::Names(static_cast<std::int32_t>(properties.size())));
    for (std::size_t i = 0; i < properties.size(); ++i) (*names)[static_cast<std::int32_t>(i)] = str(properties[i]);
    r->load_properties = names;
    return r;
}

inline feature::loader::FeatureLoadBlock::RequestsPtr requests(std::vector<feature::loader::FeatureLoadRequestPtr> list) {
    feature::loader::FeatureLoadBlock::RequestsPtr out(
        new feature::loader::FeatureLoadBlock::Requests(static_cast<std::int32_t>(list.size())));
    for (std::size_t i = 0; i < list.size(); ++i) (*out)[static_cast<std::int32_t>(i)] = list[i];
    return out;
}

class AdapterFixture : public ::testing::Test {
protected:
    AdapterFixture() : owner(new PassLoader()) {
        database = com::kest::quor::capi::createDatabase(0x200000);
        handler = feature::kvdf::FastKVDFFile2Ptr(new feature::kvdf::FastKVDFFile2(
            feature::loader::WorkerThreadFeatureLoaderPtr(owner), lang::StringArrayPtr(),
            ::com::kest::map::tarnel::util::locator::StreamLocatorPtr(), database));
    }
    ~AdapterFixture() override {
        handler = feature::kvdf::FastKVDFFile2Ptr();
        owner->dispose();
        com::kest::quor::capi::freeDatabase(database);
    }

    // The maps written and added, in order.
    velmo::testsupport::RoadMaps open(const velmo::testsupport::RoadMapBuilder& b) {
        velmo::testsupport::RoadMaps maps = b.write(dir);
        for (auto& m : maps.maps) m.index = static_cast<std::uint16_t>(database->addMap(m.path.c_str()));
        return maps;
    }
    void load(std::vector<feature::loader::FeatureLoadRequestPtr> list) {
        handler->handleLoadRequests(requests(std::move(list)), feature::loader::FeatureLoadBlockPtr());
    }
    feature::FeatureCollectionPtr collection() { return owner->getDefaultCollection(); }

    velmo::testsupport::TempDir dir;
    PassLoaderPtr owner;
    com::kest::quor::access::Database* database = nullptr;
    feature::kvdf::FastKVDFFile2Ptr handler;
};

// The whole map area of the builder's anchor (0 degrees east, 33.75 degrees north) and more.
inline const std::vector<double> kAround = {-1.0, 33.0, 2.0, 2.0};

}  // namespace velmo::test::kvdf
