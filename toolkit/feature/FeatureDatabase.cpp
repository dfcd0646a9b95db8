#include "toolkit/feature/FeatureDatabase.h"

#include <vector>

#include "debug/Debug.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "toolkit/feature/DatabaseFeatureEnumeration.h"
#include "toolkit/feature/names/EmptyNameEnumeration.h"
#include "toolkit/feature/names/NameFeatureLoader.h"
#include "toolkit/feature/vicinity/EmptyVicinityFeatureEnumeration.h"
#include "toolkit/feature/vicinity/VicinityFeatureLoader.h"
#include "toolkit/geo/ProjectionProj4.h"
#include "toolkit/gui/TypeMappings.h"
#include "toolkit/util/ThreadSafeEnumeration.h"
#include "toolkit/util/sdf/SDFUtil.h"
#include "toolkit/util/thread/CaughtFailure.h"

namespace com::kest::map::tarnel::feature {

namespace lang = java::lang;
using ::com::kest::debug::Debug;
using ::com::kest::sdf::SDFNode;
using ::com::kest::sdf::SDFNodePtr;
using lang::MonitorGuard;
using lang::ObjectArrayPtr;
using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;
using loader::FeatureLoader;
using loader::FeatureLoaderPtr;
using util::table::OOHashtable;

FeatureDatabase::FeatureDatabase()
    : loadersByName(new OOHashtable()),
      configuredLoaders(new OOHashtable()),
      orderedLoaders(new java::util::Vector()),
      collections(new OOHashtable()),
      listeners(new java::util::Vector()),
      loadingCounter(new util::thread::AsyncInteger(0)),
      pendingRequests(new OOHashtable()) {}

FeatureDatabase::FeatureDatabase(const FeatureDatabase& other) : Extends(other) {
    MonitorGuard guard(const_cast<FeatureDatabase*>(&other));
    loadersByName = other.loadersByName;
    configuredLoaders = other.configuredLoaders;
    sourceOrder = other.sourceOrder;
    orderedLoaders = other.orderedLoaders;
    navigationLoader = other.navigationLoader;
    collections = other.collections;
    listeners = other.listeners;
    loadingCounter = other.loadingCounter;
    pendingRequests = other.pendingRequests;
    workerThread = other.workerThread;
    coreProjection = other.coreProjection;
    level = other.level;
    editingEnabled = other.editingEnabled;
    editCollection = other.editCollection;
    typeModel = other.typeModel;
    collectionsFrozen = other.collectionsFrozen;
}

FeatureDatabase::~FeatureDatabase() = default;

ObjectArrayPtr FeatureDatabase::orderedSnapshot() {
    MonitorGuard guard(this);
    ObjectArrayPtr copy(new lang::ObjectArray(orderedLoaders->size()));
    orderedLoaders->copyInto(copy);
    return copy;
}

ObjectArrayPtr FeatureDatabase::loadersSnapshot() {
    MonitorGuard guard(this);
    return loadersByName->valuesToArray();
}

// Configuration.

FeatureLoaderPtr FeatureDatabase::createLoader(const SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) {
    return FeatureLoaderPtr(util::sdf::SDFUtil::createInstance(node, locator, FeatureLoader::classInfo().get(),
                                                               gui::TypeMappings::getFeatureCollectionTypes()));
}

void FeatureDatabase::init(const SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) {
    const SDFNodePtr modelNode = node->getNode(::tolv::base::java::lang::String::fromUTF8("typeModel"), SDFNodePtr());
    model::FeatureTypeModelPtr model;
    if (!modelNode.isNull()) {
        model = model::FeatureTypeModelPtr(new model::FeatureTypeModel());
        model->init(modelNode, locator);
    }
    {
        MonitorGuard guard(this);
        typeModel = model;
    }
    const SDFNodePtr core = node->getNode(::tolv::base::java::lang::String::fromUTF8("coreTransformation"), SDFNodePtr());
    geo::ProjectionPtr projection;
    if (core.isNull()) {
        projection = geo::ProjectionProj4::wgs84();
    } else {
        projection = geo::ProjectionPtr(util::sdf::SDFUtil::createInstance(
            core, locator, geo::Projection::classInfo().get(), gui::TypeMappings::getProjectionTypes()));
    }
    setCoreProjection(projection);
    const java::util::VectorPtr order = node->getVector(::tolv::base::java::lang::String::fromUTF8("sourceOrder"), java::util::VectorPtr());
    {
        MonitorGuard guard(this);
        sourceOrder = order;
    }
    const SDFNodePtr sources = node->getNode(::tolv::base::java::lang::String::fromUTF8("featureSources"), SDFNodePtr());
    if (sources.isNull()) return;

    struct Source {
        StringPtr name;
        StringPtr key;  // null when the value is no node: such a source is never kept
    };
    std::vector<Source> listed;
    for (const java::util::EnumerationPtr keys = sources->keys(); keys->hasMoreElements();) {
        const StringPtr sourceName(keys->nextElement());
        const ObjectPtr value = sources->getObject(sourceName, ObjectPtr());
        StringPtr key;
        if (!value.isNull() && lang::Object::instanceOf(value, SDFNode::classInfo().get())) {
            key = sourceName + u":" + SDFNodePtr(value)->toString();
        }
        listed.push_back({sourceName, key});
    }

    std::vector<FeatureLoaderPtr> kept;
    for (const Source& s : listed) {
        if (s.key.isNull()) continue;
        FeatureLoaderPtr found;
        {
            MonitorGuard guard(this);
            found = FeatureLoaderPtr(configuredLoaders->get(s.key));
        }
        if (found.isNull()) continue;
        kept.push_back(found);
        if (Debug::infoEnabled) Debug::info(u"FeatureDatabase: keep loader '" + s.name + u"'");
    }

    ObjectArrayPtr configured;
    {
        MonitorGuard guard(this);
        configured = configuredLoaders->valuesToArray();
    }
    for (std::int32_t i = 0; i < configured->length; ++i) {
        const FeatureLoaderPtr l((*configured)[i]);
        bool keep = false;
        for (const FeatureLoaderPtr& k : kept) keep = keep || k.get() == l.get();
        if (keep) continue;
        if (Debug::infoEnabled) Debug::info(u"FeatureDatabase: dispose loader '" + l->getName() + u"'");
        FeatureLoaderPtr removed;
        {
            MonitorGuard guard(this);
            l->abortAll();
            removed = removeLoader(l->getName());
        }
        if (l->isDisposeOnRemove()) l->dispose();
    }

    for (const Source& s : listed) {
        if (!s.key.isNull()) {
            MonitorGuard guard(this);
            if (configuredLoaders->containsKey(s.key)) continue;
        }
        if (Debug::infoEnabled) Debug::info(u"FeatureDatabase: add new loader '" + s.name + u"'");
        try {
            const FeatureLoaderPtr made = createLoader(sources->getNode(s.name), locator);
            made->setName(s.name);
            addLoader(made);
            MonitorGuard guard(this);
            configuredLoaders->put(s.key, made);
        } catch (...) {
            util::thread::logCaughtFailure([&] { return u"could not create feature loader '" + s.name + u"'"; });
        }
    }
}

// Settings.

StringPtr FeatureDatabase::getCollectionSummary() {
    ObjectArrayPtr held;
    {
        MonitorGuard guard(this);
        held = collections->valuesToArray();
    }
    StringPtr text = String::fromUTF8("");
    for (std::int32_t i = 0; i < held->length; ++i) {
        const FeatureCollectionPtr c((*held)[i]);
        text = text + c->getName() + u": " + c->getSizeInfo() + u"\n";
    }
    return text;
}

void FeatureDatabase::setCoreProjection(const geo::ProjectionPtr& p) {
    {
        MonitorGuard guard(this);
        const bool same = p.isNull() ? coreProjection.isNull() : p->equals(coreProjection);
        if (same) return;
    }
    clearAll();
    {
        MonitorGuard guard(this);
        coreProjection = p;
    }
    const ObjectArrayPtr held = loadersSnapshot();
    for (std::int32_t i = 0; i < held->length; ++i) FeatureLoaderPtr((*held)[i])->setProjection(p);
}

geo::ProjectionPtr FeatureDatabase::getCoreProjection() {
    MonitorGuard guard(this);
    return coreProjection;
}

std::int32_t FeatureDatabase::getLevel() {
    MonitorGuard guard(this);
    return level;
}

void FeatureDatabase::setLevel(std::int32_t newLevel) {
    std::int32_t old;
    {
        MonitorGuard guard(this);
        old = level;
    }
    if (newLevel == old) return;
    levelChanged(old);
    MonitorGuard guard(this);
    level = newLevel;
}

void FeatureDatabase::setEditingEnabled(bool on) {
    MonitorGuard guard(this);
    editingEnabled = on;
}

bool FeatureDatabase::isEditingEnabled() {
    MonitorGuard guard(this);
    return editingEnabled;
}

bool FeatureDatabase::isEditable(const FeaturePtr& feature) {
    const FeatureCollectionPtr target = getEditCollection();
    if (target.isNull() || feature.isNull() || !feature->isEditable()) return false;
    const StringPtr source = feature->auxText;
    return !source.isNull() && source->equals(target->getName());
}

StringPtr FeatureDatabase::getSourceInfo(const StringPtr& key) {
    const ObjectArrayPtr held = loadersSnapshot();
    StringPtr joined;
    for (std::int32_t i = 0; i < held->length; ++i) {
        const StringPtr info = FeatureLoaderPtr((*held)[i])->getSourceInfo(key);
        if (info.isNull()) continue;
        joined = joined.isNull() ? info : joined + u"," + info;
    }
    return joined;
}

void FeatureDatabase::setCollectionsFrozen(bool on) {
    MonitorGuard guard(this);
    collectionsFrozen = on;
    const ObjectArrayPtr held = collections->valuesToArray();
    for (std::int32_t i = 0; i < held->length; ++i) FeatureCollectionPtr((*held)[i])->setFrozen(on);
}

model::FeatureTypeModelPtr FeatureDatabase::getTypeModel() {
    MonitorGuard guard(this);
    return typeModel;
}

FeatureCollectionPtr FeatureDatabase::getEditCollection() {
    MonitorGuard guard(this);
    return editCollection;
}

void FeatureDatabase::selectEditCollection(const StringPtr& collectionName) {
    MonitorGuard guard(this);
    const FeatureCollectionPtr found(collections->get(collectionName));
    if (!found.isNull()) editCollection = found;
}

// Listeners.

void FeatureDatabase::addDatabaseListener(const FeatureDatabaseListenerPtr& l) {
    MonitorGuard guard(listeners);
    if (listeners->indexOf(l.objectPtr()) < 0) listeners->addElement(l.objectPtr());
}

void FeatureDatabase::removeDatabaseListener(const FeatureDatabaseListenerPtr& l) {
    listeners->removeElement(l.objectPtr());
}

std::int32_t FeatureDatabase::fireDatabaseEvent(const FeatureDatabaseEventPtr& event) {
    event->source = FeatureDatabasePtr(this);
    ObjectArrayPtr copy;
    {
        MonitorGuard guard(listeners);
        copy = ObjectArrayPtr(new lang::ObjectArray(listeners->size()));
        listeners->copyInto(copy);
    }
    for (std::int32_t i = 0; i < copy->length; ++i) {
        if (!(*copy)[i].isNull()) FeatureDatabaseListenerPtr((*copy)[i])->databaseEvent(event);
    }
    return listeners->size();
}

void FeatureDatabase::fireKind(std::int32_t kind, const FeatureLoaderPtr& l) {
    fireDatabaseEvent(FeatureDatabaseEventPtr(new FeatureDatabaseEvent(FeatureDatabasePtr(this), kind, l)));
}

// Registries.

util::ObjectEnumerationPtr FeatureDatabase::getCollectionNames() {
    MonitorGuard guard(this);
    return util::ThreadSafeEnumeration::createKeys(collections);
}

util::ObjectEnumerationPtr FeatureDatabase::getCollections() {
    MonitorGuard guard(this);
    return util::ThreadSafeEnumeration::createValues(collections);
}

util::ObjectEnumerationPtr FeatureDatabase::getLoaderNames() {
    MonitorGuard guard(this);
    return util::ThreadSafeEnumeration::createKeys(loadersByName);
}

util::ObjectEnumerationPtr FeatureDatabase::getLoaders() {
    MonitorGuard guard(this);
    return util::ThreadSafeEnumeration::createValues(loadersByName);
}

FeatureCollectionPtr FeatureDatabase::getCollection(const StringPtr& collectionName) {
    MonitorGuard guard(this);
    return FeatureCollectionPtr(collections->get(collectionName));
}

void FeatureDatabase::addCollection(const FeatureCollectionPtr& collection) {
    MonitorGuard guard(this);
    const StringPtr collectionName = collection->getName();
    if (collections->containsKey(collectionName)) {
        throw lang::ExceptionPtr(new lang::Exception(u"feature collection '" + collectionName + u"' already exists"));
    }
    collection->setFrozen(collectionsFrozen);
    collection->setFeatureDatabase(FeatureDatabasePtr(this));
    collections->put(collectionName, collection);
    fireDatabaseEvent(FeatureDatabaseEventPtr(
        new FeatureDatabaseEvent(FeatureDatabasePtr(this), FeatureDatabaseEvent::COLLECTION_ADDED, collection)));
}

FeatureCollectionPtr FeatureDatabase::removeCollection(const StringPtr& collectionName) {
    MonitorGuard guard(this);
    const FeatureCollectionPtr removed(collections->remove(collectionName));
    if (removed.isNull()) return removed;
    removed->setFeatureDatabase(FeatureDatabasePtr());
    if (editCollection.get() == removed.get()) editCollection = FeatureCollectionPtr();
    fireDatabaseEvent(FeatureDatabaseEventPtr(
        new FeatureDatabaseEvent(FeatureDatabasePtr(this), FeatureDatabaseEvent::COLLECTION_REMOVED, removed)));
    return removed;
}

FeatureLoaderPtr FeatureDatabase::getLoader(const StringPtr& loaderName) {
    MonitorGuard guard(this);
    return FeatureLoaderPtr(loadersByName->get(loaderName));
}

void FeatureDatabase::freeMemory() {
    const ObjectArrayPtr held = loadersSnapshot();
    for (std::int32_t i = 0; i < held->length; ++i) FeatureLoaderPtr((*held)[i])->freeMemory();
}

void FeatureDatabase::insertLoaderInOrder(const FeatureLoaderPtr& l) {
    MonitorGuard guard(this);
    if (!sourceOrder.isNull()) {
        const StringPtr loaderName = l->getName();
        std::int32_t i = 0;
        for (std::int32_t j = 0; j < sourceOrder->size() && i < orderedLoaders->size(); ++j) {
            const ObjectPtr wanted = sourceOrder->elementAt(j);
            const StringPtr atI = FeatureLoaderPtr(orderedLoaders->elementAt(i))->getName();
            if (!atI.isNull() && atI->equals(wanted)) ++i;
            if (!loaderName.isNull() && loaderName->equals(wanted)) {
                orderedLoaders->insertElementAt(l, i);
                return;
            }
        }
    }
    orderedLoaders->addElement(l);
}

void FeatureDatabase::addLoader(const FeatureLoaderPtr& l) {
    MonitorGuard guard(this);
    const StringPtr loaderName = l->getName();
    if (loadersByName->containsKey(loaderName)) {
        throw lang::ExceptionPtr(new lang::Exception(u"feature loader '" + loaderName + u"' already exists"));
    }
    l->setFeatureDatabase(FeatureDatabasePtr(this));
}

void FeatureDatabase::loaderAttached(const FeatureLoaderPtr& l) {
    MonitorGuard guard(this);
    l->addLoaderListener(loader::FeatureLoaderListenerPtr(this));
    l->setProjection(coreProjection);
    loadersByName->put(l->getName(), l);
    insertLoaderInOrder(l);
    fireKind(FeatureDatabaseEvent::LOADER_ADDED, l);
}

void FeatureDatabase::disposeIfFlagged(const FeatureLoaderPtr& l) {
    if (!l.isNull() && l->isDisposeOnRemove()) l->dispose();
}

void FeatureDatabase::setLoader(const FeatureLoaderPtr& l) {
    FeatureLoaderPtr replaced;
    {
        MonitorGuard guard(this);
        try {
            const FeatureLoaderPtr attached(loadersByName->get(l->getName()));
            if (attached.get() == l.get()) return;
            if (!attached.isNull()) {
                attached->abortAll();
                replaced = removeLoader(attached->getName());
            }
            addLoader(l);
        } catch (...) {
            const util::thread::CaughtFailure failure = util::thread::CaughtFailure::current();
            failure.asException()->printStackTrace();
        }
    }
    disposeIfFlagged(replaced);
}

void FeatureDatabase::addLoaders(const SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) {
    MonitorGuard guard(this);
    for (const java::util::EnumerationPtr keys = node->keys(); keys->hasMoreElements();) {
        const StringPtr sourceName(keys->nextElement());
        addLoader(createLoader(node->getNode(sourceName), locator));
    }
}

void FeatureDatabase::setLoaders(const SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) {
    MonitorGuard guard(this);
    for (const java::util::EnumerationPtr keys = node->keys(); keys->hasMoreElements();) {
        const StringPtr sourceName(keys->nextElement());
        setLoader(createLoader(node->getNode(sourceName), locator));
    }
}

FeatureLoaderPtr FeatureDatabase::removeLoader(const StringPtr& loaderName) {
    MonitorGuard guard(this);
    const FeatureLoaderPtr found(loadersByName->get(loaderName));
    if (found.isNull()) return found;
    if (navigationLoader.getObject() == found.get()) navigationLoader = navigation::NavigationFeatureLoaderPtr();
    try {
        found->setFeatureDatabase(FeatureDatabasePtr());
    } catch (...) {
        util::thread::CaughtFailure::current().asException()->printStackTrace();
    }
    return found;
}

void FeatureDatabase::loaderDetached(const FeatureLoaderPtr& l) {
    MonitorGuard guard(this);
    loadersByName->remove(l->getName());
    orderedLoaders->removeElement(l);
    l->removeLoaderListener(loader::FeatureLoaderListenerPtr(this));
    fireKind(FeatureDatabaseEvent::LOADER_REMOVED, l);
    for (const java::util::EnumerationPtr keys = configuredLoaders->keys(); keys->hasMoreElements();) {
        const ObjectPtr key = keys->nextElement();
        if (configuredLoaders->get(key).get() == l.get()) {
            configuredLoaders->remove(key);
            break;
        }
    }
}

void FeatureDatabase::removeAllLoaders() {
    std::vector<FeatureLoaderPtr> removed;
    {
        MonitorGuard guard(this);
        abortAll();
        for (const util::ObjectEnumerationPtr names = getLoaderNames();;) {
            const StringPtr loaderName(names->nextElement());
            if (loaderName.isNull()) break;
            removed.push_back(removeLoader(loaderName));
        }
    }
    for (const FeatureLoaderPtr& l : removed) disposeIfFlagged(l);
}

void FeatureDatabase::removeAllCollections() {
    MonitorGuard guard(this);
    for (const util::ObjectEnumerationPtr names = getCollectionNames();;) {
        const StringPtr collectionName(names->nextElement());
        if (collectionName.isNull()) break;
        const FeatureCollectionPtr removed = removeCollection(collectionName);
        if (!removed.isNull()) removed->detach();
    }
}

// Queries.

std::int32_t FeatureDatabase::getFeatureCount() {
    MonitorGuard guard(this);
    const ObjectArrayPtr held = collections->valuesToArray();
    std::int32_t sum = 0;
    for (std::int32_t i = 0; i < held->length; ++i) sum += FeatureCollectionPtr((*held)[i])->getFeatureCount();
    return sum;
}

void FeatureDatabase::getBoundingBox(const StringPtr& sourceName, const geo::BoundingBoxPtr& out) {
    out->clear();
    const geo::BoundingBoxPtr part(new geo::BoundingBox());
    FeatureLoaderPtr source;
    {
        MonitorGuard guard(this);
        const FeatureCollectionPtr c(collections->get(sourceName));
        if (!c.isNull()) {
            c->getBoundingBox(part);
            out->extend(part);
        }
        source = FeatureLoaderPtr(loadersByName->get(sourceName));
    }
    if (!source.isNull() && source->isLoadingEnabled() && source->getDataBoundingBox(part)) out->extend(part);
}

void FeatureDatabase::getBoundingBox(const geo::BoundingBoxPtr& out) {
    out->clear();
    const geo::BoundingBoxPtr part(new geo::BoundingBox());
    ObjectArrayPtr held;
    {
        MonitorGuard guard(this);
        const ObjectArrayPtr all = collections->valuesToArray();
        for (std::int32_t i = 0; i < all->length; ++i) {
            FeatureCollectionPtr((*all)[i])->getBoundingBox(part);
            out->extend(part);
        }
        held = loadersByName->valuesToArray();
    }
    for (std::int32_t i = 0; i < held->length; ++i) {
        const FeatureLoaderPtr l((*held)[i]);
        if (l->isLoadingEnabled() && l->getDataBoundingBox(part)) out->extend(part);
    }
}

::com::kest::sdf::util::SDFHashtablePtr FeatureDatabase::getNavigationTable() {
    const ::com::kest::sdf::util::SDFHashtablePtr table(new ::com::kest::sdf::util::SDFHashtable());
    const ObjectArrayPtr held = orderedSnapshot();
    for (std::int32_t i = 0; i < held->length; ++i) {
        const ObjectPtr& l = (*held)[i];
        if (lang::Object::instanceOf(l, navigation::NavigationFeatureLoader::classInfo().get())) {
            navigation::NavigationFeatureLoaderPtr(l)->fillNavigationTable(table);
        }
    }
    return table;
}

void FeatureDatabase::setTiledRequests(bool on) {
    const ObjectArrayPtr held = orderedSnapshot();
    for (std::int32_t i = 0; i < held->length; ++i) FeatureLoaderPtr((*held)[i])->setTiledRequests(on);
}

void FeatureDatabase::collectFeatures(const SelectorsPtr& selectors, const util::buffer::ObjectBufferPtr& out) {
    MonitorGuard guard(this);
    out->clear();
    const ObjectArrayPtr held = collections->valuesToArray();
    for (std::int32_t i = 0; i < held->length; ++i) {
        const FeatureCollectionPtr c((*held)[i]);
        MonitorGuard collectionGuard(c->getLock());
        c->appendQuery(selectors, out, level);
    }
}

FeatureEnumerationPtr FeatureDatabase::getFeatures(const SelectorsPtr& selectors) {
    return FeatureEnumerationPtr(new DatabaseFeatureEnumeration(FeatureDatabasePtr(this), selectors, getLevel()));
}

vicinity::VicinityFeatureEnumerationPtr FeatureDatabase::findNearestFeatures(
    const lang::StringArrayPtr& types, const vicinity::VicinityMeasurePtr& measure) {
    const vicinity::VicinityFeatureEnumerationPtr none(vicinity::EmptyVicinityFeatureEnumeration::instance());
    const ObjectArrayPtr held = loadersSnapshot();
    for (std::int32_t i = 0; i < held->length; ++i) {
        const ObjectPtr& l = (*held)[i];
        if (!lang::Object::instanceOf(l, vicinity::VicinityFeatureLoader::classInfo().get())) continue;
        const vicinity::VicinityFeatureEnumerationPtr found =
            vicinity::VicinityFeatureLoaderPtr(l)->findNearestFeatures(types, measure);
        if (!found.isNull() && found.getObject() != none.getObject()) return found;
    }
    return none;
}

names::NameEnumerationPtr FeatureDatabase::findNames(const names::NameQueryPtr& query) {
    const names::NameEnumerationPtr none(names::EmptyNameEnumeration::instance());
    const ObjectArrayPtr held = loadersSnapshot();
    for (std::int32_t i = 0; i < held->length; ++i) {
        const ObjectPtr& l = (*held)[i];
        if (!lang::Object::instanceOf(l, names::NameFeatureLoader::classInfo().get())) continue;
        const names::NameEnumerationPtr found = names::NameFeatureLoaderPtr(l)->findNames(query);
        if (!found.isNull() && found.getObject() != none.getObject()) return found;
    }
    return none;
}

names::NameEnumerationPtr FeatureDatabase::resetNames(const ObjectPtr&) {
    const ObjectArrayPtr held = loadersSnapshot();
    for (std::int32_t i = 0; i < held->length; ++i) {
        const ObjectPtr& l = (*held)[i];
        if (lang::Object::instanceOf(l, names::NameFeatureLoader::classInfo().get())) {
            names::NameFeatureLoaderPtr(l)->resetNames();
        }
    }
    return names::EmptyNameEnumeration::instance();
}

navigation::NavigationFeatureLoaderPtr FeatureDatabase::getNavigationLoader() {
    MonitorGuard guard(this);
    if (!navigationLoader.isNull()) return navigationLoader;
    const ObjectArrayPtr held = loadersByName->valuesToArray();
    for (std::int32_t i = 0; i < held->length; ++i) {
        const ObjectPtr& l = (*held)[i];
        if (lang::Object::instanceOf(l, navigation::NavigationFeatureLoader::classInfo().get())) {
            navigationLoader = navigation::NavigationFeatureLoaderPtr(l);
            break;
        }
    }
    return navigationLoader;
}

// Edits.

FeatureCollectionPtr FeatureDatabase::requireEditCollection() {
    if (editCollection.isNull()) {
        throw lang::ExceptionPtr(new lang::Exception(String::fromUTF8("no editable collection selected")));
    }
    return editCollection;
}

void FeatureDatabase::addFeature(const FeaturePtr& feature) {
    MonitorGuard guard(this);
    requireEditCollection()->addFeature(feature);
}

void FeatureDatabase::modifyFeature(const FeaturePtr& feature) {
    MonitorGuard guard(this);
    requireEditCollection()->modifyFeature(feature);
}

void FeatureDatabase::removeFeature(const FeaturePtr& feature) {
    MonitorGuard guard(this);
    requireEditCollection()->removeFeature(feature);
}

// Calls into every loader, after the monitor.

void FeatureDatabase::notifyLoaders() {
    const ObjectArrayPtr held = loadersSnapshot();
    for (std::int32_t i = 0; i < held->length; ++i) FeatureLoaderPtr((*held)[i])->onDatabaseNotify();
}

void FeatureDatabase::setActiveRequests(const RequestsPtr& requests) {
    const ObjectArrayPtr held = loadersSnapshot();
    for (std::int32_t i = 0; i < held->length; ++i) FeatureLoaderPtr((*held)[i])->setActiveRequests(requests);
}

void FeatureDatabase::clearAll() {
    const ObjectArrayPtr held = loadersSnapshot();
    for (std::int32_t i = 0; i < held->length; ++i) FeatureLoaderPtr((*held)[i])->clear();
}

void FeatureDatabase::levelChanged(std::int32_t oldLevel) {
    const ObjectArrayPtr held = loadersSnapshot();
    for (std::int32_t i = 0; i < held->length; ++i) FeatureLoaderPtr((*held)[i])->levelChanged(oldLevel);
}

void FeatureDatabase::dispose() {
    util::thread::WorkerThreadPtr worker;
    {
        MonitorGuard guard(this);
        worker = workerThread;
    }
    // Without the monitor: the running task may need it to finish.
    if (!worker.isNull()) worker->dispose();
    removeAllLoaders();
    removeAllCollections();
    listeners->removeAllElements();
}

TOLV_REGISTER_CLASS_AT_LOAD(FeatureDatabase)

}  // namespace com::kest::map::tarnel::feature
