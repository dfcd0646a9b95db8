#pragma once
// The file handler of the native map-file loader: it adds map files to one engine database,
// reports the database's extent in the toolkit's coordinates, follows the toolkit's projection
// and answers load requests through the engine's area, line and point searches.
//
// Locking: every engine access runs under the C interface's mutex, which comes after every
// toolkit lock. A load takes the mutex alone to prepare its query; each pass then enters the
// collection's lock object (the database monitor) and takes the mutex inside it, so the native
// loading path holds loading lock, database monitor, mutex, in that order. The back reference to
// the loader and the database are changed and read under the mutex.
#include <memory>
#include <string>
#include <vector>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "toolkit/feature/kvdf/FastKVDFQuery.h"
#include "toolkit/feature/loader/WorkerThreadFeatureLoader.h"
#include "toolkit/feature/quor/QUORFileHandler.h"
#include "toolkit/util/locator/StreamLocator.h"

namespace com::kest::map::tarnel::feature::kvdf {

TOLV_DECLARE_PTR(FastKVDFFile2, java::lang::ObjectPtr);
class FastKVDFFile2 : public java::lang::Extends<FastKVDFFile2, java::lang::Object, quor::QUORFileHandler> {
    TOLV_CLASS(FastKVDFFile2, "com.kest.map.tarnel.feature.kvdf.FastKVDFFile2", None)
public:
    // A null database makes a private one of 0x200000 bytes of cache, freed with the handler.
    // Non-null names are added at once.
    FastKVDFFile2(const loader::WorkerThreadFeatureLoaderPtr& owner, const java::lang::StringArrayPtr& fileNames,
                  const util::locator::StreamLocatorPtr& locator, com::kest::quor::access::Database* db);
    // Always throws the text "no copy of FastKVDFFile2 allowed".
    FastKVDFFile2(const FastKVDFFile2& other);
    ~FastKVDFFile2() override;

    // Each name the locator resolves, without a scheme prefix, as a map or an archive of maps.
    virtual void addMapFiles(const java::lang::StringArrayPtr& fileNames, const util::locator::StreamLocatorPtr& locator);

    // Nothing.
    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;
    // The maps' box through the output projection; empty without maps, unchanged without database.
    void getBoundingBox(const geo::BoundingBoxPtr& out) override;
    // The block's requests as areas, then lines, then points; an abort is noticed between passes.
    void handleLoadRequests(const loader::FeatureLoadBlock::RequestsPtr& requests,
                            const loader::FeatureLoadBlockPtr& block) override;
    void dispose() override;

    // A table name or definition as the toolkit's projection, WGS84 for the empty text; false when
    // refused (the converters stay on WGS84).
    bool setProjection(const char* text);
    // The database is taken away: later loads find none and load nothing. Not freed here.
    void takeDatabase();
    // Closes every map of the database to free its memory; the next read opens the added maps
    // again.
    void closeMaps();
    com::kest::quor::access::Database* getDatabase() const { return query_->database.load(); }
    // The query's diagnostics text.
    java::lang::StringPtr queryText();

    // The owning loader; null after dispose.
    loader::WorkerThreadFeatureLoaderPtr loader;

private:
    template <class View, class Search>
    void runPass(const loader::WorkerThreadFeatureLoaderPtr& owner, Search& search, bool clipped);

    // Under the mutex: the database with the added maps open again after closeMaps; null when
    // taken away.
    com::kest::quor::access::Database* openDatabase();

    std::unique_ptr<FastKVDFQuery> query_;
    // Every path added, in order, and whether closeMaps closed them since.
    std::vector<std::string> addedPaths_;
    bool mapsClosed_ = false;
    // The database was made by the handler itself.
    bool ownsDatabase_ = false;
};

}  // namespace com::kest::map::tarnel::feature::kvdf
