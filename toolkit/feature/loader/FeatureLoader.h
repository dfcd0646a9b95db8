#pragma once
// The base of every feature source: its name, the configuration keys all sources share, the scale
// range and type filters that decide which blocks and requests it serves, the collections it
// fills, its listeners, its attachment to a database, the tile stacks of tiled requests and the
// editing state. Reading data and the loading machinery belong to the subclasses.
//
// Locking: the loader monitor guards database, collections and tileStacks with its stacks;
// nothing is called out while it is held (see the lock order in FeatureDatabase.h).
#include <cstdint>

#include "sdf/SDFNode.h"
#include "sdf/util/WildcardMatcher.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/feature/DatabaseReferences.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/loader/FeatureLoadBlock.h"
#include "toolkit/feature/loader/FeatureLoadRequest.h"
#include "toolkit/feature/loader/FeatureLoaderEvent.h"
#include "toolkit/feature/loader/FeatureLoaderListener.h"
#include "toolkit/feature/loader/LoadStatus.h"
#include "toolkit/feature/loader/RequestListener.h"
#include "toolkit/feature/loader/TileStack.h"
#include "toolkit/feature/model/FeatureDescription.h"
#include "toolkit/feature/model/FeatureTypeModel.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/Projection.h"
#include "toolkit/util/locator/StreamLocator.h"
#include "toolkit/util/sdf/Initializable.h"
#include "toolkit/util/table/OOHashtable.h"
#include "toolkit/util/thread/Task.h"

namespace com::kest::map::tarnel::feature::loader {

class FeatureLoader : public java::lang::Extends<FeatureLoader, java::lang::Object, util::sdf::Initializable> {
    TOLV_CLASS(FeatureLoader, "com.kest.map.tarnel.feature.loader.FeatureLoader", None)
public:
    using Matchers = java::lang::TypedObjectArray<::com::kest::sdf::util::WildcardMatcherPtr>;
    using MatchersPtr = java::lang::TypedObjectArrayPtr<::com::kest::sdf::util::WildcardMatcherPtr>;
    using RequestsPtr = FeatureLoadBlock::RequestsPtr;

    // Shares every reference (listeners, collections, ...) and copies the plain values.
    FeatureLoader(const FeatureLoader& other);
    ~FeatureLoader() override;

    // The keys every source shares; the node's own name when no name is set yet.
    void init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) override;

    // Case-sensitive matchers, one per pattern; null clears.
    virtual void setIncludes(const java::lang::StringArrayPtr& patterns);
    virtual void setExcludes(const java::lang::StringArrayPtr& patterns);
    virtual void setDisposeOnRemove(bool on);
    virtual bool isDisposeOnRemove();
    // Null: no source of this system has information to give.
    virtual java::lang::StringPtr getSourceInfo(const java::lang::StringPtr& key);
    virtual void setProjection(const geo::ProjectionPtr& p);
    virtual geo::ProjectionPtr getProjection();
    virtual void setLoadingEnabled(bool on);
    virtual bool isLoadingEnabled();
    // True makes an empty stack table unless one exists; false drops it.
    virtual void setTiledRequests(bool on);
    virtual void setMapCacheDir(const java::lang::StringPtr& dir);
    virtual void setVisibility(double min, double max);
    // Named qualifiedName(name); registered nowhere.
    virtual FeatureCollectionPtr createCollection(const java::lang::StringPtr& collectionName);
    virtual java::lang::StringPtr qualifiedName(const java::lang::StringPtr& collectionName);
    virtual FeatureCollectionPtr findCollection(const java::lang::StringPtr& collectionName);
    // Found, or made, configured, registered with the attached database and kept.
    virtual FeatureCollectionPtr getCollection(const java::lang::StringPtr& collectionName);
    virtual FeatureCollectionPtr getDefaultCollection();
    virtual void configureCollection(const FeatureCollectionPtr& collection);
    virtual java::lang::StringPtr getName();
    virtual void setName(const java::lang::StringPtr& loaderName);
    virtual std::int32_t getFeatureCount();
    // The configured box when set, else the data's.
    virtual void getBoundingBox(const geo::BoundingBoxPtr& out);
    virtual bool isEditing();
    virtual bool hasChanges();
    virtual void setThemeVariation(std::int32_t variation);
    virtual FeatureDatabasePtr getFeatureDatabase();
    // Moves the collections from the old database to db and registers there.
    virtual void setFeatureDatabase(const FeatureDatabasePtr& db);
    virtual bool setDefaultCollection(const FeatureCollectionPtr& collection);
    virtual void addLoaderListener(const FeatureLoaderListenerPtr& l);
    virtual void removeLoaderListener(const FeatureLoaderListenerPtr& l);
    // Calls a copy of the listener list; the list's size afterwards.
    virtual std::int32_t fireEvent(const FeatureLoaderEventPtr& event);
    // The block this loader loads, or null.
    virtual FeatureLoadBlockPtr filterBlock(const FeatureLoadBlockPtr& block);
    virtual TileStackPtr getTileStack(const java::lang::StringPtr& type);
    virtual FeatureLoadRequestPtr adaptRequest(const FeatureLoadRequestPtr& request);
    virtual void registerRequest(const FeatureLoadRequestPtr& request);
    virtual void registerBlock(const FeatureLoadBlockPtr& block);
    virtual bool acceptsType(const java::lang::StringPtr& type);
    // Each called by a collection of this loader after the collection changed.
    virtual void featureAdded(const FeaturePtr& feature);
    virtual void featureModified(const FeaturePtr& feature);
    virtual void featureRemoved(const FeaturePtr& feature);
    // A new feature of the described type for an edit, or null for the collection's own kind.
    virtual FeaturePtr createFeature(const model::FeatureDescriptionPtr& description);
    virtual void onDatabaseNotify();
    virtual void freeMemory();
    virtual void clear();
    virtual void levelChanged(std::int32_t oldLevel);
    virtual void setActiveRequests(const RequestsPtr& requests);
    // The extent of the data; false when the source cannot tell.
    virtual bool getDataBoundingBox(const geo::BoundingBoxPtr& out);
    virtual void loadBlock(const FeatureLoadBlockPtr& block, const util::thread::TaskPtr& task);
    virtual void load(const FeatureLoadBlockPtr& block, const RequestListenerPtr& listener);
    virtual void abort(const FeatureLoadBlockPtr& block);
    virtual void abortAll();
    virtual void getLoadStatus(const LoadStatusPtr& status);
    virtual void dispose();

    FeatureDatabasePtr database;
    model::FeatureTypeModelPtr typeModel;
    java::lang::StringPtr name;
    java::util::VectorPtr listeners;
    geo::BoundingBoxPtr initBoundingBox;
    std::int32_t themeVariation = -1;
    MatchersPtr includes;
    MatchersPtr excludes;
    double minPpu;
    double maxPpu;
    bool disposeOnRemove = true;
    bool editable = false;
    bool modified = false;
    util::table::OOHashtablePtr tileStacks;
    bool singleCollection = false;
    FeatureCollectionPtr defaultCollection;
    util::table::OOHashtablePtr collections;
    java::lang::StringPtr mapCacheDir;
    bool loadingEnabled = true;
    geo::ProjectionPtr projection;

protected:
    FeatureLoader();
    // The widest ppu range and no name.
    void initialize();
    // The collections, copied under the monitor.
    java::lang::ObjectArrayPtr collectionsSnapshot();
    // The database, read under the monitor.
    FeatureDatabasePtr attachedDatabase();

private:
    static MatchersPtr matchersOf(const java::lang::StringArrayPtr& patterns);
    static bool anyMatches(const MatchersPtr& matchers, const java::lang::StringPtr& type);
    // The vector at key as texts; each element must be one.
    static java::lang::StringArrayPtr patternsAt(const ::com::kest::sdf::SDFNodePtr& node, const char* key);
    // The request's stack ("" for no type), or null when tiling is off.
    TileStackPtr stackFor(const FeatureLoadRequestPtr& request);
};

}  // namespace com::kest::map::tarnel::feature::loader
