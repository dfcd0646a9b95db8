#include "toolkit/feature/loader/FeatureLoader.h"

#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/feature/edit/EditGrantVector.h"
#include "toolkit/geo/Interval.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace com::kest::map::tarnel::feature::loader {

namespace lang = ::tolv::base::java::lang;
using ::com::kest::sdf::SDFNodePtr;
using ::com::kest::sdf::util::WildcardMatcher;
using ::com::kest::sdf::util::WildcardMatcherPtr;
using lang::MonitorGuard;
using lang::StringPtr;

FeatureLoader::FeatureLoader()
    : listeners(new java::util::Vector()), collections(new util::table::OOHashtable()) {
    initialize();
}

FeatureLoader::FeatureLoader(const FeatureLoader& other)
    : Extends(other),
      typeModel(other.typeModel),
      name(other.name),
      listeners(other.listeners),
      initBoundingBox(other.initBoundingBox),
      themeVariation(other.themeVariation),
      includes(other.includes),
      excludes(other.excludes),
      minPpu(other.minPpu),
      maxPpu(other.maxPpu),
      disposeOnRemove(other.disposeOnRemove),
      editable(other.editable),
      modified(other.modified),
      singleCollection(other.singleCollection),
      defaultCollection(other.defaultCollection),
      mapCacheDir(other.mapCacheDir),
      loadingEnabled(other.loadingEnabled),
      projection(other.projection) {
    MonitorGuard guard(const_cast<FeatureLoader*>(&other));
    database = other.database;
    tileStacks = other.tileStacks;
    collections = other.collections;
}

FeatureLoader::~FeatureLoader() = default;

void FeatureLoader::initialize() {
    minPpu = -lang::Double::MAX_VALUE;
    maxPpu = lang::Double::MAX_VALUE;
    name = StringPtr();
}

lang::StringArrayPtr FeatureLoader::patternsAt(const SDFNodePtr& node, const char* key) {
    const StringPtr k = lang::String::fromUTF8(key);
    const java::util::VectorPtr v = node->getVector(k, java::util::VectorPtr());
    if (v.isNull()) return lang::StringArrayPtr();
    const std::int32_t n = v->size();
    lang::StringArrayPtr texts(new lang::StringArray(n));
    for (std::int32_t i = 0; i < n; ++i) {
        const lang::ObjectPtr e = v->elementAt(i);
        if (e.isNull() || !lang::Object::instanceOf(e, lang::String::classInfo().get())) {
            node->throwError(u"element " + lang::String::valueOf(i) + u" of '" + k + u"' is not atomic");
        }
        (*texts)[i] = StringPtr(e);
    }
    return texts;
}

void FeatureLoader::init(const SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) {
    if (getName().isNull()) setName(node->getName());
    const SDFNodePtr box = node->getNode(::tolv::base::java::lang::String::fromUTF8("initBoundingBox"), SDFNodePtr());
    if (box.isNull()) {
        initBoundingBox = geo::BoundingBoxPtr();
    } else {
        const double x = box->getDouble(::tolv::base::java::lang::String::fromUTF8("minX"));
        const double y = box->getDouble(::tolv::base::java::lang::String::fromUTF8("minY"));
        const double w = box->getDouble(::tolv::base::java::lang::String::fromUTF8("width"));
        const double h = box->getDouble(::tolv::base::java::lang::String::fromUTF8("height"));
        initBoundingBox = geo::BoundingBoxPtr(new geo::BoundingBox(x, y, w, h));
    }
    themeVariation = node->getInt(::tolv::base::java::lang::String::fromUTF8("themeVariation"), -1);
    includes = matchersOf(patternsAt(node, "includes"));
    excludes = matchersOf(patternsAt(node, "excludes"));
    const geo::IntervalPtr visibility = util::sdf::SDFUtil::getInterval(node, ::tolv::base::java::lang::String::fromUTF8("visibility"), geo::IntervalPtr());
    if (!visibility.isNull()) setVisibility(visibility->min, visibility->max);
    const SDFNodePtr model = node->getNode(::tolv::base::java::lang::String::fromUTF8("typeModel"), SDFNodePtr());
    if (model.isNull()) {
        typeModel = model::FeatureTypeModelPtr();
    } else {
        const model::FeatureTypeModelPtr made(new model::FeatureTypeModel());
        made->init(model, locator);
        typeModel = made;
    }
    setTiledRequests(node->getBoolean(::tolv::base::java::lang::String::fromUTF8("enableTiledRequests"), false));
    mapCacheDir = node->getString(::tolv::base::java::lang::String::fromUTF8("mapCacheDir"), StringPtr());
    loadingEnabled = node->getBoolean(::tolv::base::java::lang::String::fromUTF8("enableLoading"), true);
}

FeatureLoader::MatchersPtr FeatureLoader::matchersOf(const lang::StringArrayPtr& patterns) {
    if (patterns.isNull()) return MatchersPtr();
    MatchersPtr out(new Matchers(patterns->length));
    for (std::int32_t i = 0; i < patterns->length; ++i) {
        (*out)[i] = WildcardMatcherPtr(new WildcardMatcher((*patterns)[i]));
    }
    return out;
}

void FeatureLoader::setIncludes(const lang::StringArrayPtr& patterns) { includes = matchersOf(patterns); }

void FeatureLoader::setExcludes(const lang::StringArrayPtr& patterns) { excludes = matchersOf(patterns); }

void FeatureLoader::setDisposeOnRemove(bool on) { disposeOnRemove = on; }

bool FeatureLoader::isDisposeOnRemove() { return disposeOnRemove; }

StringPtr FeatureLoader::getSourceInfo(const StringPtr&) { return StringPtr(); }

void FeatureLoader::setProjection(const geo::ProjectionPtr& p) {
    MonitorGuard guard(this);
    projection = p;
}

geo::ProjectionPtr FeatureLoader::getProjection() {
    MonitorGuard guard(this);
    return projection;
}

void FeatureLoader::setLoadingEnabled(bool on) { loadingEnabled = on; }

bool FeatureLoader::isLoadingEnabled() { return loadingEnabled; }

void FeatureLoader::setTiledRequests(bool on) {
    MonitorGuard guard(this);
    if (!on) {
        tileStacks = util::table::OOHashtablePtr();
    } else if (tileStacks.isNull()) {
        tileStacks = util::table::OOHashtablePtr(new util::table::OOHashtable());
    }
}

void FeatureLoader::setMapCacheDir(const StringPtr& dir) { mapCacheDir = dir; }

void FeatureLoader::setVisibility(double min, double max) {
    minPpu = min;
    maxPpu = max;
}

FeatureCollectionPtr FeatureLoader::createCollection(const StringPtr& collectionName) {
    return FeatureCollectionPtr(new FeatureCollection(qualifiedName(collectionName)));
}

StringPtr FeatureLoader::qualifiedName(const StringPtr& collectionName) {
    return getName() + u"." + collectionName;
}

FeatureCollectionPtr FeatureLoader::findCollection(const StringPtr& collectionName) {
    MonitorGuard guard(this);
    if (!defaultCollection.isNull()) return defaultCollection;
    return FeatureCollectionPtr(collections->get(collectionName));
}

FeatureCollectionPtr FeatureLoader::getCollection(const StringPtr& collectionName) {
    const FeatureCollectionPtr found = findCollection(collectionName);
    if (!found.isNull()) return found;
    const FeatureCollectionPtr made = createCollection(collectionName);
    configureCollection(made);
    // Under the database monitor, which comes first in the lock order and under which a detach
    // runs: registered only while still attached, and kept before a detach can look, so no
    // collection stays behind in a database the loader has left.
    const FeatureDatabasePtr db = attachedDatabase();
    MonitorGuard databaseGuard(db);
    if (!db.isNull() && attachedDatabase().get() == db.get()) db->addCollection(made);
    MonitorGuard guard(this);
    collections->put(collectionName, made);
    return made;
}

FeatureCollectionPtr FeatureLoader::getDefaultCollection() {
    {
        MonitorGuard guard(this);
        if (!defaultCollection.isNull()) return defaultCollection;
    }
    return getCollection(getName());
}

void FeatureLoader::configureCollection(const FeatureCollectionPtr& collection) {
    collection->setVariation(themeVariation);
    collection->setPpuRange(minPpu, maxPpu);
    if (!typeModel.isNull()) {
        collection->setTypeModel(typeModel);
    } else {
        const FeatureDatabasePtr db = attachedDatabase();
        if (!db.isNull()) collection->setTypeModel(db->getTypeModel());
    }
    if (editable) collection->setEditGrants(edit::EditGrantVector::defaultGrants());
}

StringPtr FeatureLoader::getName() {
    MonitorGuard guard(this);
    return name;
}

void FeatureLoader::setName(const StringPtr& loaderName) {
    MonitorGuard guard(this);
    name = loaderName;
}

std::int32_t FeatureLoader::getFeatureCount() {
    const lang::ObjectArrayPtr held = collectionsSnapshot();
    std::int32_t sum = 0;
    for (std::int32_t i = 0; i < held->length; ++i) sum += FeatureCollectionPtr((*held)[i])->getFeatureCount();
    return sum;
}

void FeatureLoader::getBoundingBox(const geo::BoundingBoxPtr& out) {
    if (!initBoundingBox.isNull()) {
        out->set(initBoundingBox);
    } else {
        getDataBoundingBox(out);
    }
}

bool FeatureLoader::isEditing() {
    if (!editable) return false;
    const FeatureDatabasePtr db = attachedDatabase();
    return !db.isNull() && db->isEditingEnabled();
}

bool FeatureLoader::hasChanges() { return editable && modified; }

void FeatureLoader::setThemeVariation(std::int32_t variation) { themeVariation = variation; }

FeatureDatabasePtr FeatureLoader::getFeatureDatabase() { return attachedDatabase(); }

FeatureDatabasePtr FeatureLoader::attachedDatabase() {
    MonitorGuard guard(this);
    return database;
}

lang::ObjectArrayPtr FeatureLoader::collectionsSnapshot() {
    MonitorGuard guard(this);
    return collections->valuesToArray();
}

void FeatureLoader::setFeatureDatabase(const FeatureDatabasePtr& db) {
    FeatureDatabasePtr old;
    lang::ObjectArrayPtr held;
    {
        MonitorGuard guard(this);
        if (database.get() == db.get()) return;
        old = database;
        held = collections->valuesToArray();
    }
    const FeatureLoaderPtr self(this);
    if (!old.isNull()) {
        for (std::int32_t i = 0; i < held->length; ++i) old->removeCollection(FeatureCollectionPtr((*held)[i])->getName());
        old->loaderDetached(self);
    }
    {
        MonitorGuard guard(this);
        database = db;
    }
    if (db.isNull()) return;
    std::int32_t added = 0;
    try {
        for (; added < held->length; ++added) db->addCollection(FeatureCollectionPtr((*held)[added]));
        db->loaderAttached(self);
    } catch (...) {
        // Leave the new database as it was: the collections registered here go again.
        for (std::int32_t i = 0; i < added; ++i) db->removeCollection(FeatureCollectionPtr((*held)[i])->getName());
        {
            MonitorGuard guard(this);
            database = FeatureDatabasePtr();
        }
        throw;
    }
}

bool FeatureLoader::setDefaultCollection(const FeatureCollectionPtr& collection) {
    if (!singleCollection) return false;
    MonitorGuard guard(this);
    defaultCollection = collection;
    return true;
}

void FeatureLoader::addLoaderListener(const FeatureLoaderListenerPtr& l) {
    MonitorGuard guard(listeners);
    if (listeners->indexOf(l.objectPtr()) < 0) listeners->addElement(l.objectPtr());
}

void FeatureLoader::removeLoaderListener(const FeatureLoaderListenerPtr& l) { listeners->removeElement(l.objectPtr()); }

std::int32_t FeatureLoader::fireEvent(const FeatureLoaderEventPtr& event) {
    event->loader = FeatureLoaderPtr(this);
    lang::ObjectArrayPtr copy;
    {
        MonitorGuard guard(listeners);
        copy = lang::ObjectArrayPtr(new lang::ObjectArray(listeners->size()));
        listeners->copyInto(copy);
    }
    for (std::int32_t i = 0; i < copy->length; ++i) {
        if (!(*copy)[i].isNull()) FeatureLoaderListenerPtr((*copy)[i])->loaderEvent(event);
    }
    return listeners->size();
}

FeatureLoadBlockPtr FeatureLoader::filterBlock(const FeatureLoadBlockPtr& block) {
    if (!loadingEnabled) return FeatureLoadBlockPtr();
    if (!block->objectIds.isNull()) return block;
    const geo::BoundingBoxPtr data(new geo::BoundingBox());
    if (getDataBoundingBox(data) && !block->region.isNull() && !block->region->intersects(data)) {
        return FeatureLoadBlockPtr();
    }
    if (block->maxPpu < minPpu || block->minPpu > maxPpu) return FeatureLoadBlockPtr();
    const RequestsPtr& requests = block->requests;
    if (requests.isNull()) return FeatureLoadBlockPtr();
    const std::int32_t n = requests->length;
    RequestsPtr adapted(new FeatureLoadBlock::Requests(n));
    std::int32_t kept = 0;
    bool changed = false;
    for (std::int32_t i = 0; i < n; ++i) {
        const FeatureLoadRequestPtr& r = (*requests)[i];
        (*adapted)[i] = r.isNull() ? r : adaptRequest(r);
        if (!(*adapted)[i].isNull()) ++kept;
        if ((*adapted)[i].get() != r.get()) changed = true;
    }
    if (kept == 0) return FeatureLoadBlockPtr();
    if (kept == n && !changed) return block;
    RequestsPtr chosen = adapted;
    if (kept < n) {
        chosen = RequestsPtr(new FeatureLoadBlock::Requests(kept));
        std::int32_t j = 0;
        for (std::int32_t i = 0; i < n; ++i) {
            if (!(*adapted)[i].isNull()) (*chosen)[j++] = (*adapted)[i];
        }
    }
    const FeatureLoadBlockPtr made(new FeatureLoadBlock(chosen));
    made->level = block->stampedLevel();
    return made;
}

TileStackPtr FeatureLoader::getTileStack(const StringPtr& type) {
    MonitorGuard guard(this);
    if (tileStacks.isNull()) tileStacks = util::table::OOHashtablePtr(new util::table::OOHashtable());
    TileStackPtr stack(tileStacks->get(type));
    if (stack.isNull()) {
        stack = TileStackPtr(new TileStack());
        tileStacks->put(type, stack);
    }
    return stack;
}

TileStackPtr FeatureLoader::stackFor(const FeatureLoadRequestPtr& request) {
    {
        MonitorGuard guard(this);
        if (tileStacks.isNull()) return TileStackPtr();
    }
    return getTileStack(request->type.isNull() ? lang::String::fromUTF8("") : request->type);
}

FeatureLoadRequestPtr FeatureLoader::adaptRequest(const FeatureLoadRequestPtr& request) {
    if (request->ppu < minPpu || request->ppu > maxPpu) return FeatureLoadRequestPtr();
    if (!acceptsType(request->type)) return FeatureLoadRequestPtr();
    const TileStackPtr stack = stackFor(request);
    if (stack.isNull()) return request;
    MonitorGuard guard(this);
    return stack->getMissingRequest(request);
}

void FeatureLoader::registerRequest(const FeatureLoadRequestPtr& request) {
    if (request->ppu < minPpu || request->ppu > maxPpu || !acceptsType(request->type)) return;
    const TileStackPtr stack = stackFor(request);
    if (stack.isNull()) return;
    MonitorGuard guard(this);
    stack->markLoaded(request);
}

void FeatureLoader::registerBlock(const FeatureLoadBlockPtr& block) {
    if (block.isNull() || block->requests.isNull()) return;
    {
        MonitorGuard guard(this);
        if (tileStacks.isNull()) return;
    }
    const RequestsPtr requests = block->requests;
    for (std::int32_t i = 0; i < requests->length; ++i) {
        if (!(*requests)[i].isNull()) registerRequest((*requests)[i]);
    }
}

bool FeatureLoader::anyMatches(const MatchersPtr& matchers, const StringPtr& type) {
    for (std::int32_t i = 0; i < matchers->length; ++i) {
        if ((*matchers)[i]->matches(type)) return true;
    }
    return false;
}

bool FeatureLoader::acceptsType(const StringPtr& type) {
    if (type.isNull()) return true;
    if (!includes.isNull()) return anyMatches(includes, type);
    if (!excludes.isNull()) return !anyMatches(excludes, type);
    return true;
}

void FeatureLoader::featureAdded(const FeaturePtr&) { modified = true; }

void FeatureLoader::featureModified(const FeaturePtr&) { modified = true; }

void FeatureLoader::featureRemoved(const FeaturePtr&) { modified = true; }

FeaturePtr FeatureLoader::createFeature(const model::FeatureDescriptionPtr&) { return FeaturePtr(); }

void FeatureLoader::onDatabaseNotify() {}

void FeatureLoader::freeMemory() {}

void FeatureLoader::clear() {
    lang::ObjectArrayPtr held;
    {
        MonitorGuard guard(this);
        if (!tileStacks.isNull()) tileStacks = util::table::OOHashtablePtr(new util::table::OOHashtable());
        held = collections->valuesToArray();
    }
    for (std::int32_t i = 0; i < held->length; ++i) FeatureCollectionPtr((*held)[i])->clear();
}

void FeatureLoader::levelChanged(std::int32_t oldLevel) {
    const lang::ObjectArrayPtr held = collectionsSnapshot();
    for (std::int32_t i = 0; i < held->length; ++i) FeatureCollectionPtr((*held)[i])->retainLevel(oldLevel);
}

void FeatureLoader::setActiveRequests(const RequestsPtr& requests) {
    FeatureCollection::SelectorsPtr active;
    if (!requests.isNull()) {
        active = FeatureCollection::SelectorsPtr(new FeatureCollection::Selectors(requests->length));
        for (std::int32_t i = 0; i < requests->length; ++i) (*active)[i] = (*requests)[i];
    }
    lang::ObjectArrayPtr held;
    {
        MonitorGuard guard(this);
        if (!tileStacks.isNull() && !requests.isNull()) {
            const util::table::OOHashtablePtr kept(new util::table::OOHashtable());
            for (std::int32_t i = 0; i < requests->length; ++i) {
                const FeatureLoadRequestPtr& r = (*requests)[i];
                // The table refuses a null key: a typeless request finds no stack.
                if (r.isNull() || r->type.isNull()) continue;
                const TileStackPtr stack(tileStacks->get(r->type));
                if (stack.isNull()) continue;
                (*active)[i] = stack->retain(r);
                kept->put(r->type, stack);
            }
            tileStacks = kept;
        }
        held = collections->valuesToArray();
    }
    for (std::int32_t i = 0; i < held->length; ++i) FeatureCollectionPtr((*held)[i])->retainSelected(active);
}

bool FeatureLoader::getDataBoundingBox(const geo::BoundingBoxPtr&) { lang::throwNotImplemented(); }

void FeatureLoader::loadBlock(const FeatureLoadBlockPtr&, const util::thread::TaskPtr&) { lang::throwNotImplemented(); }

void FeatureLoader::load(const FeatureLoadBlockPtr&, const RequestListenerPtr&) { lang::throwNotImplemented(); }

void FeatureLoader::abort(const FeatureLoadBlockPtr&) { lang::throwNotImplemented(); }

void FeatureLoader::abortAll() { lang::throwNotImplemented(); }

void FeatureLoader::getLoadStatus(const LoadStatusPtr&) { lang::throwNotImplemented(); }

void FeatureLoader::dispose() {
    FeatureDatabasePtr db;
    lang::ObjectArrayPtr held;
    FeatureCollectionPtr single;
    {
        MonitorGuard guard(this);
        db = database;
        held = collections->valuesToArray();
        database = FeatureDatabasePtr();
        collections->clear();
        if (!tileStacks.isNull()) tileStacks->clear();
        tileStacks = util::table::OOHashtablePtr();
        single = defaultCollection;
    }
    if (!db.isNull()) {
        for (std::int32_t i = 0; i < held->length; ++i) db->removeCollection(FeatureCollectionPtr((*held)[i])->getName());
    }
    listeners->removeAllElements();
    if (!single.isNull()) single->clear();
}

TOLV_REGISTER_CLASS_AT_LOAD(FeatureLoader)

}  // namespace com::kest::map::tarnel::feature::loader
