#pragma once
// The one store through which the toolkit reaches features: the registries of loaders,
// collections and listeners, the shared settings (core projection, level, type model, editing),
// the queries over all collections and loaders, the edits of one selected collection, and the
// loading: blocks handed to every loader on the caller's thread or on the one worker thread,
// requests tracked until every loader has ended them, loader events turned into database events.
//
// Lock order of the toolkit, outer to inner. A thread holding one of these takes only locks
// further down; re-entering a held lock is fine. A later lock takes its place in this list.
//   0. the street map renderable's monitor (StreetMapRenderable: its frame, its load, stop and
//      layer-switch calls, getLoadRequests and dispose); no code holding a lock below takes it,
//      so layer passes, label passes, hit tests and request events never do;
//   1. a loader's loading lock (WorkerThreadFeatureLoader::lock);
//   2. the database monitor, also the lock of every collection that joined it first; a
//      collection keeps its first lock for life, so one held here whose lock is another (its
//      own monitor, or the database it first joined) has that lock taken inside this monitor;
//   3. the worker thread's lock (its idle-flag and queue monitors nest inside it);
//   4. a loader's monitor (nothing is called out under it; the loader's task listener takes it
//      under the worker lock when a queued task is aborted);
//   5. a view transformation's monitor;
//   6. the C interface's mutex (apiMutex(), through ApiLock): after every toolkit lock, so code
//      holding it calls nothing that takes a lock above;
//   7. leaf locks, under which nothing else is called and no lock above is taken: the monitors of
//      vectors and tables, the object pools, a collection's private mutex, the logging locks (a
//      line's buffer before its print stream; System::err's monitor before System::out's, nothing
//      logged under either), a renderable's abort lock (only its observer is asked under it).
//      Taken under any lock above.
// Hence: load and the operations that call into loaders copy what they need under the monitor
// and call after releasing it; loadAsync, abort, abortAll, the registry changes and the edits run
// under it; a loader is disposed only after it was detached and the monitor released; listeners
// hear REQUESTS_STARTED, aborted queued tasks and registry events with the monitor held and every
// other event without it, so a listener never takes a loading lock nor waits for the worker.
#include <cstdint>

#include "sdf/SDFNode.h"
#include "sdf/util/SDFHashtable.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Runnable.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/feature/DatabaseReferences.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/FeatureDatabaseEvent.h"
#include "toolkit/feature/FeatureDatabaseListener.h"
#include "toolkit/feature/FeatureEnumeration.h"
#include "toolkit/feature/loader/FeatureLoadBlock.h"
#include "toolkit/feature/loader/FeatureLoader.h"
#include "toolkit/feature/loader/FeatureLoaderListener.h"
#include "toolkit/feature/loader/RequestListener.h"
#include "toolkit/feature/model/FeatureTypeModel.h"
#include "toolkit/feature/names/NameEnumeration.h"
#include "toolkit/feature/names/NameQuery.h"
#include "toolkit/feature/navigation/NavigationFeatureLoader.h"
#include "toolkit/feature/vicinity/VicinityFeatureEnumeration.h"
#include "toolkit/feature/vicinity/VicinityMeasure.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/Projection.h"
#include "toolkit/util/ObjectEnumeration.h"
#include "toolkit/util/buffer/ObjectBuffer.h"
#include "toolkit/util/locator/StreamLocator.h"
#include "toolkit/util/sdf/Initializable.h"
#include "toolkit/util/table/OOHashtable.h"
#include "toolkit/util/thread/AsyncInteger.h"
#include "toolkit/util/thread/TaskListener.h"
#include "toolkit/util/thread/WorkerThread.h"

namespace com::kest::map::tarnel::feature {

class FeatureDatabase
    : public java::lang::Extends<FeatureDatabase, java::lang::Object, util::sdf::Initializable,
                                 loader::FeatureLoaderListener, loader::RequestListener> {
    TOLV_CLASS(FeatureDatabase, "com.kest.map.tarnel.feature.FeatureDatabase", Default)
public:
    using SelectorsPtr = FeatureCollection::SelectorsPtr;
    using RequestsPtr = loader::FeatureLoadBlock::RequestsPtr;

    // Empty and usable at once: no loader, no collection, level 0, no projection.
    FeatureDatabase();
    // Shallow: shares every table, vector and reference.
    FeatureDatabase(const FeatureDatabase& other);
    ~FeatureDatabase() override;

    // Loading half (FeatureDatabaseLoading.cpp).
    virtual void schedule(const java::lang::RunnablePtr& task, const util::thread::TaskListenerPtr& listener);
    // The runnable is its own listener when it is one.
    virtual void schedule(const java::lang::RunnablePtr& task);
    // The one worker "FeatureLoaderThread", made on first use.
    virtual util::thread::WorkerThreadPtr getWorkerThread();

    // Registries, settings, queries and edits (FeatureDatabase.cpp).
    virtual java::lang::StringPtr getCollectionSummary();
    virtual void setCoreProjection(const geo::ProjectionPtr& p);
    virtual geo::ProjectionPtr getCoreProjection();
    virtual std::int32_t getLevel();
    // Loaders hear levelChanged with the old level before the new one is stored.
    virtual void setLevel(std::int32_t newLevel);
    virtual void setEditingEnabled(bool on);
    virtual bool isEditable(const FeaturePtr& feature);
    virtual bool isEditingEnabled();
    // The loaders' non-null answers joined by ","; null when none answers.
    virtual java::lang::StringPtr getSourceInfo(const java::lang::StringPtr& key);
    virtual void setCollectionsFrozen(bool on);
    virtual model::FeatureTypeModelPtr getTypeModel();
    virtual FeatureCollectionPtr getEditCollection();
    virtual void selectEditCollection(const java::lang::StringPtr& collectionName);
    virtual void addDatabaseListener(const FeatureDatabaseListenerPtr& l);
    virtual void removeDatabaseListener(const FeatureDatabaseListenerPtr& l);
    // Calls a copy of the listener list; the list's size afterwards.
    virtual std::int32_t fireDatabaseEvent(const FeatureDatabaseEventPtr& event);
    // Snapshots, walkable while the registries change.
    virtual util::ObjectEnumerationPtr getCollectionNames();
    virtual util::ObjectEnumerationPtr getCollections();
    virtual util::ObjectEnumerationPtr getLoaderNames();
    virtual util::ObjectEnumerationPtr getLoaders();
    virtual FeatureCollectionPtr getCollection(const java::lang::StringPtr& collectionName);
    // Exception "feature collection '" name "' already exists" for a taken name.
    virtual void addCollection(const FeatureCollectionPtr& collection);
    virtual FeatureCollectionPtr removeCollection(const java::lang::StringPtr& collectionName);
    virtual loader::FeatureLoaderPtr getLoader(const java::lang::StringPtr& loaderName);
    virtual void freeMemory();
    virtual void insertLoaderInOrder(const loader::FeatureLoaderPtr& l);
    // Exception "feature loader '" name "' already exists" for a taken name; a failed attach
    // leaves the database as it was.
    virtual void addLoader(const loader::FeatureLoaderPtr& l);
    virtual void loaderAttached(const loader::FeatureLoaderPtr& l);
    // Replaces the attached loader of the same name, disposed (when flagged) after the new one is
    // attached and the monitor released.
    virtual void setLoader(const loader::FeatureLoaderPtr& l);
    virtual void addLoaders(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator);
    virtual void setLoaders(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator);
    // Detaches without disposing.
    virtual loader::FeatureLoaderPtr removeLoader(const java::lang::StringPtr& loaderName);
    virtual void loaderDetached(const loader::FeatureLoaderPtr& l);
    virtual void removeAllLoaders();
    virtual void removeAllCollections();
    virtual std::int32_t getFeatureCount();
    virtual void getBoundingBox(const java::lang::StringPtr& sourceName, const geo::BoundingBoxPtr& out);
    // The collections' boxes, then the data boxes of the loaders with loading enabled.
    virtual void getBoundingBox(const geo::BoundingBoxPtr& out);
    virtual ::com::kest::sdf::util::SDFHashtablePtr getNavigationTable();
    virtual void setTiledRequests(bool on);

    // Loading half (FeatureDatabaseLoading.cpp).
    virtual void loadAsync(const loader::FeatureLoadBlockPtr& block, const loader::RequestListenerPtr& listener);
    virtual void load(const loader::FeatureLoadBlockPtr& block);
    virtual void abort(const loader::FeatureLoadBlockPtr& block);
    virtual void abortAll();

    // A feature two selectors select is appended twice.
    virtual void collectFeatures(const SelectorsPtr& selectors, const util::buffer::ObjectBufferPtr& out);
    virtual FeatureEnumerationPtr getFeatures(const SelectorsPtr& selectors);
    // The first answer of a vicinity loader that is not the empty one; never null.
    virtual vicinity::VicinityFeatureEnumerationPtr findNearestFeatures(const java::lang::StringArrayPtr& types,
                                                                        const vicinity::VicinityMeasurePtr& measure);
    // The first answer of a name loader that is not the empty one; never null.
    virtual names::NameEnumerationPtr findNames(const names::NameQueryPtr& query);
    // Tells every name loader; the argument is not read. Answers the empty name enumeration.
    virtual names::NameEnumerationPtr resetNames(const java::lang::ObjectPtr& ignored);
    virtual navigation::NavigationFeatureLoaderPtr getNavigationLoader();
    // Exception "no editable collection selected" without an edit collection.
    virtual void addFeature(const FeaturePtr& feature);
    virtual void modifyFeature(const FeaturePtr& feature);
    virtual void removeFeature(const FeaturePtr& feature);
    virtual void notifyLoaders();
    virtual void setActiveRequests(const RequestsPtr& requests);
    virtual void clearAll();
    virtual void levelChanged(std::int32_t oldLevel);
    virtual void dispose();

    void init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) override;
    void loaderEvent(const loader::FeatureLoaderEventPtr& event) override;
    void requestEvent(const loader::RequestEventPtr& event) override;

    util::table::OOHashtablePtr loadersByName;
    util::table::OOHashtablePtr configuredLoaders;
    java::util::VectorPtr sourceOrder;
    java::util::VectorPtr orderedLoaders;
    navigation::NavigationFeatureLoaderPtr navigationLoader;
    util::table::OOHashtablePtr collections;
    java::util::VectorPtr listeners;
    util::thread::AsyncIntegerPtr loadingCounter;
    util::table::OOHashtablePtr pendingRequests;
    util::thread::WorkerThreadPtr workerThread;
    geo::ProjectionPtr coreProjection;
    std::int32_t level = 0;
    bool editingEnabled = false;
    FeatureCollectionPtr editCollection;
    model::FeatureTypeModelPtr typeModel;
    bool collectionsFrozen = false;

private:
    // The attached loaders, copied under the monitor: in load order, or in table order.
    java::lang::ObjectArrayPtr orderedSnapshot();
    java::lang::ObjectArrayPtr loadersSnapshot();
    // The loader made from a source node (class or type name).
    static loader::FeatureLoaderPtr createLoader(const ::com::kest::sdf::SDFNodePtr& node,
                                                 const util::locator::StreamLocatorPtr& locator);
    // removeLoader, then the loader as removeAllLoaders and init dispose it, after the monitor.
    static void disposeIfFlagged(const loader::FeatureLoaderPtr& l);
    FeatureCollectionPtr requireEditCollection();
    void fireKind(std::int32_t kind, const loader::FeatureLoaderPtr& l);
};

}  // namespace com::kest::map::tarnel::feature
