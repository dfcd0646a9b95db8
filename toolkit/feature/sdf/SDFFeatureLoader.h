#pragma once
// The loader of features listed in its own configuration node under "features": the first
// accepted block imports all of them into the default collection, once; every later load adds
// nothing. The collection is not clearable, so trimming to a view keeps the imported features.
//
// Locking: the import runs under the loading lock and adds under the collection's lock, the
// database monitor, in the order of FeatureDatabase.h. importEnded and dataBounds are read by the
// block filter on any thread, so they change and are read under the loader monitor.
#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/loader/WorkerThreadFeatureLoader.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/util/locator/StreamLocator.h"

namespace com::kest::map::tarnel::feature::sdf {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(SDFFeatureLoader, loader::WorkerThreadFeatureLoaderPtr);
class SDFFeatureLoader : public java::lang::Extends<SDFFeatureLoader, loader::WorkerThreadFeatureLoader> {
    TOLV_CLASS(SDFFeatureLoader, "com.kest.map.tarnel.feature.sdf.SDFFeatureLoader", Default)
public:
    SDFFeatureLoader();
    // The base copy sharing config, locator and dataBounds.
    SDFFeatureLoader(const SDFFeatureLoader& other);
    ~SDFFeatureLoader() override;

    void init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& streamLocator) override;
    void configureCollection(const FeatureCollectionPtr& collection) override;
    // False while no import has ended; afterwards true with dataBounds, also after a failed one.
    bool getDataBoundingBox(const geo::BoundingBoxPtr& out) override;
    void importData() override;
    void loadFilteredBlock(const loader::FeatureLoadBlockPtr& filtered) override;

    ::com::kest::sdf::SDFNodePtr config;
    util::locator::StreamLocatorPtr locator;
    geo::BoundingBoxPtr dataBounds;

private:
    // Set when importData returns or throws: the base's imported flag is written under the
    // loading lock only, which the filter does not hold.
    bool importEnded = false;
};

}  // namespace com::kest::map::tarnel::feature::sdf
