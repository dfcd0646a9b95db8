#include "toolkit/feature/kvdf/FastKVDFFeatureLoader.h"

#include "capi/src/ApiLock.h"
#include "capi/src/HostEntries.h"
#include "debug/Debug.h"
#include "engine/access/Database.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "toolkit/geo/ProjectionProj4.h"

namespace plinqo {

namespace lang = ::tolv::base::java::lang;
using ::com::kest::debug::Debug;
using ::com::kest::quor::capi::ApiLock;
using ::com::kest::quor::capi::apiMutex;
using tarnel::feature::kvdf::FastKVDFFile2;
using tarnel::feature::kvdf::FastKVDFFile2Ptr;

FastKVDFFeatureLoader::FastKVDFFeatureLoader() = default;

FastKVDFFeatureLoader::FastKVDFFeatureLoader(const FastKVDFFeatureLoader& other)
    : Extends(other), database(other.database.load()), projection(other.projection), handler(other.handler) {}

FastKVDFFile2Ptr FastKVDFFeatureLoader::currentHandler() {
    lang::MonitorGuard guard(this);
    return handler;
}

FastKVDFFeatureLoader::~FastKVDFFeatureLoader() = default;

void FastKVDFFeatureLoader::init(const ::com::kest::sdf::SDFNodePtr& config,
                                 const tarnel::util::locator::StreamLocatorPtr& streamLocator) {
    const std::int32_t cacheSize = config->getInt(lang::String::fromUTF8("cacheSize"), kDefaultCacheSize);
    com::kest::quor::access::Database* db = nullptr;
    {
        ApiLock api(apiMutex());
        db = com::kest::quor::capi::createDatabase(cacheSize);
    }
    if (db == nullptr) throw lang::ExceptionPtr(new lang::Exception(lang::String::fromUTF8("could not create the engine database")));
    database.store(db);
    // Outside the try: the catch still needs the handler.
    FastKVDFFile2Ptr made;
    try {
        made = FastKVDFFile2Ptr(new FastKVDFFile2(tarnel::feature::loader::WorkerThreadFeatureLoaderPtr(this),
                                                  lang::StringArrayPtr(), streamLocator, db));
        {
            lang::MonitorGuard guard(this);
            handler = made;
        }
        made->init(config, streamLocator);
        addFileHandler(tarnel::feature::quor::QUORFileHandlerPtr(made.get()));
        QUORFeatureLoader::init(config, streamLocator);
    } catch (...) {
        // Nobody else frees it: the loader that failed to initialise is dropped.
        if (!made.isNull()) {
            made->takeDatabase();
            made->dispose();
        }
        {
            lang::MonitorGuard guard(this);
            handler = FastKVDFFile2Ptr();
        }
        ApiLock api(apiMutex());
        com::kest::quor::capi::freeDatabase(database.exchange(nullptr));
        throw;
    }
}

void FastKVDFFeatureLoader::setProjection(const tarnel::geo::ProjectionPtr& p) {
    const FastKVDFFile2Ptr h = currentHandler();
    const std::lock_guard<std::mutex> locked(projectionMutex_);
    projection.clear();
    if (h.isNull()) return;
    // No projection is the database's WGS84: the converters must not stay on the last one.
    if (p.isNull()) {
        h->setProjection("");
        return;
    }
    const lang::ObjectPtr object(p);
    if (!lang::Object::instanceOf(object, tarnel::geo::ProjectionProj4::classInfo().get())) return;
    const lang::StringPtr definition = p->getDefinition();
    if (!definition.isNull()) projection = definition->toUTF8();
    if (h->setProjection(projection.c_str()) || !Debug::warningEnabled) return;
    if (rejected_.insert(projection).second) Debug::warning("projection not accepted: " + definition);
}

void FastKVDFFeatureLoader::freeMemory() {
    clear();
    if (const FastKVDFFile2Ptr h = currentHandler(); !h.isNull()) h->closeMaps();
}

void FastKVDFFeatureLoader::dispose() {
    if (database.load() == nullptr) return;
    const FastKVDFFile2Ptr kept = currentHandler();
    QUORFeatureLoader::dispose();
    {
        lang::MonitorGuard loading(lock);
        ApiLock api(apiMutex());
        if (!kept.isNull()) kept->takeDatabase();
        com::kest::quor::capi::freeDatabase(database.exchange(nullptr));
    }
    lang::MonitorGuard guard(this);
    handler = FastKVDFFile2Ptr();
}

void FastKVDFFeatureLoader::addFiles(const lang::StringArrayPtr& paths) {
    if (const FastKVDFFile2Ptr h = currentHandler(); !h.isNull()) h->addMapFiles(paths, locator);
}

TOLV_REGISTER_CLASS_AT_LOAD(FastKVDFFeatureLoader)

}  // namespace plinqo
