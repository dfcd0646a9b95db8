#pragma once
// The native map-file loader that configurations name: it makes the engine database of the
// configured cache size ("cacheSize"), one FastKVDFFile2 handler over it, and keeps the handler's
// converters in step with the feature database's projection.
//
// Locking: the database is made and freed under the C interface's mutex; dispose takes the
// loading lock first, so a running (already aborted) block ends before the handler loses the
// database. The database field is atomic and may be read from any thread. The handler field
// changes under the loader monitor and every use takes its own reference first, so a dispose on
// another thread never frees the handler under a projection change; the projection text and the
// refused definitions have a leaf lock of their own.
#include <atomic>
#include <mutex>
#include <set>
#include <string>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/kvdf/FastKVDFFile2.h"
#include "toolkit/feature/quor/QUORFeatureLoader.h"

namespace plinqo {

namespace java = ::tolv::base::java;
namespace tarnel = ::com::kest::map::tarnel;

class FastKVDFFeatureLoader;
using FastKVDFFeatureLoaderPtr = java::lang::TypedPtr<FastKVDFFeatureLoader, tarnel::feature::quor::QUORFeatureLoaderPtr>;

class FastKVDFFeatureLoader : public java::lang::Extends<FastKVDFFeatureLoader, tarnel::feature::quor::QUORFeatureLoader> {
    TOLV_CLASS(FastKVDFFeatureLoader, "plinqo.FastKVDFFeatureLoader", Default)
public:
    static constexpr std::int32_t kDefaultCacheSize = 0x500000;

    FastKVDFFeatureLoader();
    // Shares the database and the handler, copies the projection text.
    FastKVDFFeatureLoader(const FastKVDFFeatureLoader& other);
    ~FastKVDFFeatureLoader() override;

    // Throws an Exception "could not create the engine database" when the engine has none to give;
    // a database made before a later failure is freed first.
    void init(const ::com::kest::sdf::SDFNodePtr& config, const tarnel::util::locator::StreamLocatorPtr& streamLocator) override;
    // The definition of a ProjectionProj4 for the handler (one without definition, or no
    // projection at all: WGS84); other projections change nothing. The projection the base keeps
    // is left alone.
    void setProjection(const tarnel::geo::ProjectionPtr& p) override;
    // The features cleared, then the database's maps closed; they stay registered.
    void freeMemory() override;
    // Once: the handlers disposed, then the database taken from the handler and freed.
    void dispose() override;
    void addFiles(const java::lang::StringArrayPtr& paths) override;

    // Null before init and after dispose.
    com::kest::quor::access::Database* getDatabase() const { return database.load(); }

    std::atomic<com::kest::quor::access::Database*> database{nullptr};
    std::string projection;
    // Null before init and after dispose.
    tarnel::feature::kvdf::FastKVDFFile2Ptr handler;

private:
    tarnel::feature::kvdf::FastKVDFFile2Ptr currentHandler();

    std::mutex projectionMutex_;
    // Definitions the handler refused, each logged once.
    std::set<std::string> rejected_;
};

}  // namespace plinqo
