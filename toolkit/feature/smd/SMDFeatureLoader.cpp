#include "toolkit/feature/smd/SMDFeatureLoader.h"

#include "debug/Debug.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/FeatureEnumeration.h"
#include "toolkit/feature/names/EmptyNameEnumeration.h"
#include "toolkit/feature/vicinity/EmptyVicinityFeatureEnumeration.h"

namespace com::kest::map::tarnel::feature::smd {

namespace lang = ::tolv::base::java::lang;
using ::com::kest::debug::Debug;
using lang::MonitorGuard;
using lang::StringPtr;

SMDFeatureLoader::SMDFeatureLoader() : mapFiles(new util::buffer::ObjectBuffer()) { singleCollection = true; }

SMDFeatureLoader::SMDFeatureLoader(const SMDFeatureLoader& other)
    : Extends(other),
      mapFiles(other.mapFiles),
      compressShapes(other.compressShapes),
      sharedCollection(other.sharedCollection),
      boundsCache(other.boundsCache),
      vicinityEnabled(other.vicinityEnabled) {}

SMDFeatureLoader::~SMDFeatureLoader() = default;

void SMDFeatureLoader::init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) {
    WorkerThreadFeatureLoader::init(node, locator);
    editable = node->getBoolean(lang::String::fromUTF8("editable"), false);
    if (editable) sharedCollection = false;
    compressShapes = node->getBoolean(lang::String::fromUTF8("compressShapes"), false);
}

FeatureCollectionPtr SMDFeatureLoader::getCollection(const StringPtr& collectionName) {
    return WorkerThreadFeatureLoader::getCollection(sharedCollection ? getName() : collectionName);
}

bool SMDFeatureLoader::setDefaultCollection(const FeatureCollectionPtr& collection) {
    MonitorGuard loading(lock);
    WorkerThreadFeatureLoader::setDefaultCollection(collection);
    for (std::int32_t i = 0; i < mapFiles->size; ++i) fileAt(i)->setCollection(collection);
    return true;
}

void SMDFeatureLoader::freeMemory() {
    MonitorGuard loading(lock);
    clear();
}

void SMDFeatureLoader::clear() {
    MonitorGuard loading(lock);
    WorkerThreadFeatureLoader::clear();
    for (std::int32_t i = 0; i < mapFiles->size; ++i) fileAt(i)->reset();
}

void SMDFeatureLoader::setActiveRequests(const RequestsPtr& requests) {
    MonitorGuard loading(lock);
    WorkerThreadFeatureLoader::setActiveRequests(requests);
    rebuildPartRegistries();
}

void SMDFeatureLoader::rebuildPartRegistries() {
    if (sharedCollection) {
        for (std::int32_t i = 0; i < mapFiles->size; ++i) fileAt(i)->clearPartRegistry();
        const FeatureCollectionPtr c = getCollection(getName());
        MonitorGuard held(c->getLock());
        const FeatureEnumerationPtr all = c->getFeatures();
        for (FeaturePtr f = all->nextFeature(); !f.isNull(); f = all->nextFeature()) {
            // Edited features (negative ids) and ids of no attached file came from no file here.
            if (f->id < 0) continue;
            const std::int64_t file = f->id / SMDLoader::kFileIdStep;
            if (file >= mapFiles->size) continue;
            fileAt(static_cast<std::int32_t>(file))->registerParts(f);
        }
        return;
    }
    for (std::int32_t i = 0; i < mapFiles->size; ++i) {
        const SMDLoaderPtr file = fileAt(i);
        const FeatureCollectionPtr c = file->getCollection();
        file->clearPartRegistry();
        if (c.isNull()) continue;
        MonitorGuard held(c->getLock());
        const FeatureEnumerationPtr all = c->getFeatures();
        for (FeaturePtr f = all->nextFeature(); !f.isNull(); f = all->nextFeature()) file->registerParts(f);
    }
}

bool SMDFeatureLoader::getDataBoundingBox(const geo::BoundingBoxPtr& out) {
    MonitorGuard loading(lock);
    if (boundsCache.isNull()) {
        const geo::BoundingBoxPtr all(new geo::BoundingBox());
        const geo::BoundingBoxPtr one(new geo::BoundingBox());
        for (std::int32_t i = 0; i < mapFiles->size; ++i) {
            fileAt(i)->getBounds(one);
            all->extend(one);
        }
        boundsCache = all;
    }
    out->set(boundsCache);
    return true;
}

void SMDFeatureLoader::dispose() {
    {
        MonitorGuard guard(this);
        disposed = true;
    }
    // A running block sees the abort and ends before the files close under it.
    abortAll();
    {
        MonitorGuard loading(lock);
        for (std::int32_t i = 0; i < mapFiles->size; ++i) fileAt(i)->close();
        mapFiles->clear();
        mapFiles->size = 0;
        boundsCache = geo::BoundingBoxPtr();
    }
    WorkerThreadFeatureLoader::dispose();
}

void SMDFeatureLoader::blockRefused() {
    MonitorGuard loading(lock);
    for (std::int32_t i = 0; i < mapFiles->size; ++i) fileAt(i)->flushNodeCache();
}

void SMDFeatureLoader::loadFilteredBlock(const loader::FeatureLoadBlockPtr& block) {
    MonitorGuard loading(lock);
    for (std::int32_t i = 0; i < mapFiles->size; ++i) {
        const SMDLoaderPtr file = fileAt(i);
        try {
            file->load(block);
        } catch (const lang::ExceptionPtr& failure) {
            if (Debug::errorEnabled) Debug::error(u"error when loading features from " + file->getName(), failure);
        }
    }
}

void SMDFeatureLoader::useSharedCollection() { sharedCollection = true; }

void SMDFeatureLoader::attachMapFile(const SMDLoaderPtr& file) {
    MonitorGuard loading(lock);
    file->setCompressShapes(compressShapes);
    file->setEditable(editable);
    file->setLoader(loader::WorkerThreadFeatureLoaderPtr(this));
    file->setCollection(getCollection(file->getName()));
    mapFiles->add(file);
    boundsCache = geo::BoundingBoxPtr();
}

void SMDFeatureLoader::removeAllMapFiles() {
    MonitorGuard loading(lock);
    clear();
    for (std::int32_t i = 0; i < mapFiles->size; ++i) fileAt(i)->close();
    mapFiles->clear();
    mapFiles->size = 0;
    boundsCache = geo::BoundingBoxPtr();
}

void SMDFeatureLoader::setVicinityEnabled(bool on) { vicinityEnabled = on; }

vicinity::VicinityFeatureEnumerationPtr SMDFeatureLoader::findNearestFeatures(const lang::StringArrayPtr& types,
                                                                              const vicinity::VicinityMeasurePtr& measure) {
    MonitorGuard loading(lock);
    if (!vicinityEnabled || mapFiles->size == 0) return vicinity::EmptyVicinityFeatureEnumeration::instance();
    return fileAt(0)->getVicinityFeatures(types, measure);
}

names::NameEnumerationPtr SMDFeatureLoader::findNames(const names::NameQueryPtr& query) {
    MonitorGuard loading(lock);
    if (mapFiles->size == 0) return names::EmptyNameEnumeration::instance();
    return fileAt(0)->getNames(query);
}

void SMDFeatureLoader::resetNames() {}

TOLV_REGISTER_CLASS_AT_LOAD(SMDFeatureLoader)

}  // namespace com::kest::map::tarnel::feature::smd
