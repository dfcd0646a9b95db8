#pragma once
// The feature loader over a set of open map files: it keeps the files in attach order, decides
// which collection receives each file's features, forwards loading, clearing and disposing to
// them and unites their extents. Vicinity and name queries reach only the first file.
//
// Locking: every use of a file (its reader, node cache and part registry) and every change of
// mapFiles and boundsCache runs under the loading lock, which the loading path already holds;
// the collections' lock (the database monitor) is taken after it, never before. The enumerations
// the queries return take the loading lock around every step.
#include <cstdint>

#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/loader/WorkerThreadFeatureLoader.h"
#include "toolkit/feature/names/NameFeatureLoader.h"
#include "toolkit/feature/smd/SMDLoader.h"
#include "toolkit/feature/vicinity/VicinityFeatureLoader.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/util/buffer/ObjectBuffer.h"
#include "toolkit/util/locator/StreamLocator.h"

namespace com::kest::map::tarnel::feature::smd {

TOLV_DECLARE_PTR(SMDFeatureLoader, loader::WorkerThreadFeatureLoaderPtr);
class SMDFeatureLoader
    : public java::lang::Extends<SMDFeatureLoader, loader::WorkerThreadFeatureLoader, vicinity::VicinityFeatureLoader,
                                 names::NameFeatureLoader> {
    TOLV_CLASS(SMDFeatureLoader, "com.kest.map.tarnel.feature.smd.SMDFeatureLoader", Default)
public:
    SMDFeatureLoader();
    // Copies the flags and shares mapFiles and boundsCache.
    SMDFeatureLoader(const SMDFeatureLoader& other);
    ~SMDFeatureLoader() override;

    // The base keys, then "editable" (which ends the shared collection) and "compressShapes".
    void init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) override;

    // Shared: the collection of the loader's name for every file; otherwise the file's own.
    FeatureCollectionPtr getCollection(const java::lang::StringPtr& collectionName) override;
    bool setDefaultCollection(const FeatureCollectionPtr& collection) override;
    // The collections cleared and every file's node cache and part registry released; the files
    // stay attached.
    void freeMemory() override;
    void clear() override;
    // Then the part registries rebuilt from the features the collections still hold.
    void setActiveRequests(const RequestsPtr& requests) override;
    // The union of the files' bounds, cached until the next attach; always true.
    bool getDataBoundingBox(const geo::BoundingBoxPtr& out) override;
    // Aborts, closes the files once the running block has ended, then the base's dispose.
    void dispose() override;
    void blockRefused() override;
    // Every file in order; a file that throws is logged and the next one loads.
    void loadFilteredBlock(const loader::FeatureLoadBlockPtr& block) override;

    virtual void useSharedCollection();
    virtual void attachMapFile(const SMDLoaderPtr& file);
    // Drops and closes every file.
    virtual void removeAllMapFiles();

    void setVicinityEnabled(bool on) override;
    vicinity::VicinityFeatureEnumerationPtr findNearestFeatures(const java::lang::StringArrayPtr& types,
                                                                const vicinity::VicinityMeasurePtr& measure) override;
    names::NameEnumerationPtr findNames(const names::NameQueryPtr& query) override;
    // Nothing: the name index has no state between queries.
    void resetNames() override;

    util::buffer::ObjectBufferPtr mapFiles;
    bool compressShapes = false;
    bool sharedCollection = true;
    geo::BoundingBoxPtr boundsCache;
    bool vicinityEnabled = true;

protected:
    SMDLoaderPtr fileAt(std::int32_t i) const { return SMDLoaderPtr(mapFiles->array->data[i]); }

private:
    // Every file's part registry refilled from the features of its collection.
    void rebuildPartRegistries();
};

}  // namespace com::kest::map::tarnel::feature::smd
