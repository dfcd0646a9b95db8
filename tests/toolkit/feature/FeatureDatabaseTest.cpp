#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CollectionSamples.h"
#include "DatabaseSamples.h"
#include "support/Failures.h"
#include "support/RecordingFeatureListeners.h"
#include "support/RuntimeText.h"
#include "support/StdoutCapture.h"
#include "support/TestNameLoader.h"
#include "support/TestVicinityLoader.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/feature/FeatureDatabaseEvent.h"
#include "toolkit/feature/FeatureEnumeration.h"
#include "toolkit/feature/FeatureSelector.h"
#include "toolkit/feature/edit/EditGrantVector.h"
#include "toolkit/feature/model/FeatureTypeModel.h"
#include "toolkit/feature/names/EmptyNameEnumeration.h"
#include "toolkit/feature/names/NameQuery.h"
#include "toolkit/feature/navigation/NavigationFeatureLoader.h"
#include "toolkit/feature/vicinity/EmptyVicinityFeatureEnumeration.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/shape/DoubleRefGeometryShape.h"
#include "toolkit/util/buffer/ObjectBuffer.h"
#include "toolkit/util/holder/DoubleHolder.h"

namespace lang = tolv::base::java::lang;
using namespace com::kest::map::tarnel;
using feature::FeatureCollection;
using feature::FeatureCollectionPtr;
using feature::FeatureDatabase;
using feature::FeatureDatabaseEvent;
using feature::FeatureDatabaseEventPtr;
using feature::FeatureEnumerationPtr;
using feature::FeatureDatabasePtr;
using feature::FeaturePtr;
using velmo::test::failureOf;
using velmo::test::str;
using velmo::test::TestFeatureLoader;
using velmo::test::TestFeatureLoaderPtr;
using velmo::test::utf8;
using velmo::test::collection::featureAt;
using velmo::test::database::DatabaseHolder;
using velmo::test::database::loaderNamed;
using velmo::test::database::orderOf;
using velmo::test::database::textsOf;

namespace {

using Names = std::vector<std::string>;

std::string failure(const std::function<void()>& fn) { return failureOf<lang::ExceptionPtr>(fn); }

FeatureCollectionPtr collectionNamed(const char* name) { return FeatureCollectionPtr(new FeatureCollection(str(name))); }

TOLV_DECLARE_PTR(LevelLoader, TestFeatureLoaderPtr);
TOLV_DECLARE_PTR(NavigationLoader, TestFeatureLoaderPtr);

// Records, at each levelChanged, the old level it is given and the database's level then.
class LevelLoader : public lang::Extends<LevelLoader, TestFeatureLoader> {
    TOLV_CLASS(LevelLoader, "velmo.test.LevelLoader", None)
public:
    explicit LevelLoader(const std::string& loaderName) : Extends(loaderName) {}
    LevelLoader(const LevelLoader&) = delete;
    void levelChanged(std::int32_t oldLevel) override {
        calls.emplace_back(oldLevel, getFeatureDatabase()->getLevel());
        TestFeatureLoader::levelChanged(oldLevel);
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> calls;
};

// A navigation source that enters its own name into the table.
class NavigationLoader
    : public lang::Extends<NavigationLoader, TestFeatureLoader, feature::navigation::NavigationFeatureLoader> {
    TOLV_CLASS(NavigationLoader, "velmo.test.NavigationLoader", None)
public:
    explicit NavigationLoader(const std::string& loaderName) : Extends(loaderName) {}
    NavigationLoader(const NavigationLoader&) = delete;
    void fillNavigationTable(const ::com::kest::sdf::util::SDFHashtablePtr& table) override {
        table->put(getName(), getName());
    }
};

TEST(FeatureDatabaseTest, SourceOrderPlacesNamedLoadersFirst) {
    struct Case {
        Names order;  // empty: no sourceOrder
        Names attached;
        Names expected;
    };
    const Case cases[] = {
        {{"B", "A"}, {"A", "C", "B"}, {"B", "A", "C"}},
        {{}, {"A", "C", "B"}, {"A", "C", "B"}},
        {{"B", "A"}, {"C", "A"}, {"A", "C"}},  // a named loader goes before the unnamed ones
        {{"B", "A"}, {"A", "B"}, {"B", "A"}},
        {{"B"}, {"A", "C"}, {"A", "C"}},  // neither named: appended
        {{"A", "B", "C"}, {"C", "B", "A"}, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        DatabaseHolder holder;
        if (!c.order.empty()) {
            holder.db->sourceOrder = tolv::base::java::util::VectorPtr(new tolv::base::java::util::Vector());
            for (const std::string& n : c.order) holder.db->sourceOrder->addElement(str(n.c_str()));
        }
        for (const std::string& n : c.attached) holder.db->addLoader(loaderNamed(n));
        EXPECT_EQ(orderOf(holder.db), c.expected);
    }
}

TEST(FeatureDatabaseTest, DuplicateLoaderIsRefusedAndAFailedAttachIsRolledBack) {
    DatabaseHolder holder;
    const TestFeatureLoaderPtr a = loaderNamed("A");
    holder.db->addLoader(a);
    const TestFeatureLoaderPtr twin = loaderNamed("A");
    EXPECT_EQ(failure([&] { holder.db->addLoader(twin); }), "feature loader 'A' already exists");
    EXPECT_TRUE(twin->getFeatureDatabase().isNull());
    EXPECT_EQ(holder.db->getLoader(str("A")).get(), a.get());

    // X's collections X.a and X.b; X.b is taken already.
    const TestFeatureLoaderPtr x = loaderNamed("X");
    x->getCollection(str("a"));
    x->getCollection(str("b"));
    const FeatureCollectionPtr taken = collectionNamed("X.b");
    holder.db->addCollection(taken);
    EXPECT_EQ(failure([&] { holder.db->addLoader(x); }), "feature collection 'X.b' already exists");
    EXPECT_TRUE(x->getFeatureDatabase().isNull());
    EXPECT_TRUE(holder.db->getLoader(str("X")).isNull());
    EXPECT_TRUE(holder.db->getCollection(str("X.a")).isNull());
    EXPECT_EQ(holder.db->getCollection(str("X.b")).get(), taken.get());
    EXPECT_EQ(textsOf(holder.db->getCollectionNames()), Names{"X.b"});
    EXPECT_EQ(orderOf(holder.db), Names{"A"});
    // With the name free again the same loader attaches.
    holder.db->removeCollection(str("X.b"));
    holder.db->addLoader(x);
    EXPECT_EQ(holder.db->getCollection(str("X.a"))->getLock().get(), holder.db.get());
}

TEST(FeatureDatabaseTest, SetLoaderReplacesAndDisposesTheOldOne) {
    DatabaseHolder holder;
    const TestFeatureLoaderPtr first = loaderNamed("A");
    holder.db->setLoader(first);
    holder.db->setLoader(first);  // the attached one itself: nothing
    EXPECT_EQ(first->disposals(), 0);
    const TestFeatureLoaderPtr second = loaderNamed("A");
    holder.db->setLoader(second);
    EXPECT_EQ(first->disposals(), 1);
    EXPECT_EQ(holder.db->getLoader(str("A")).get(), second.get());
    const TestFeatureLoaderPtr kept = loaderNamed("A");
    second->setDisposeOnRemove(false);
    holder.db->setLoader(kept);
    EXPECT_EQ(second->disposals(), 0);
    EXPECT_TRUE(second->getFeatureDatabase().isNull());
    // removeLoader detaches without disposing; removeAllLoaders disposes the flagged ones.
    EXPECT_EQ(holder.db->removeLoader(str("A")).get(), kept.get());
    EXPECT_EQ(kept->disposals(), 0);
    EXPECT_TRUE(holder.db->removeLoader(str("A")).isNull());
    const TestFeatureLoaderPtr b = loaderNamed("B");
    const TestFeatureLoaderPtr c = loaderNamed("C");
    c->setDisposeOnRemove(false);
    holder.db->addLoader(b);
    holder.db->addLoader(c);
    holder.db->removeAllLoaders();
    EXPECT_EQ(b->disposals(), 1);
    EXPECT_EQ(c->disposals(), 0);
    EXPECT_TRUE(textsOf(holder.db->getLoaderNames()).empty());
    EXPECT_EQ(holder.db->orderedLoaders->size(), 0);
}

TEST(FeatureDatabaseTest, RegistryEventsCarryWhatChanged) {
    DatabaseHolder holder;
    const velmo::test::RecordingDatabaseListenerPtr events(new velmo::test::RecordingDatabaseListener());
    holder.db->addDatabaseListener(events->asListener());
    holder.db->addDatabaseListener(events->asListener());  // once only
    const TestFeatureLoaderPtr l = loaderNamed("L");
    const FeatureCollectionPtr a = l->getCollection(str("a"));
    holder.db->addLoader(l);
    holder.db->removeLoader(str("L"));
    const auto all = events->events();
    ASSERT_EQ(events->kinds(), (std::vector<std::int32_t>{FeatureDatabaseEvent::COLLECTION_ADDED, FeatureDatabaseEvent::LOADER_ADDED,
                                                          FeatureDatabaseEvent::COLLECTION_REMOVED,
                                                          FeatureDatabaseEvent::LOADER_REMOVED}));
    for (const auto& e : all) EXPECT_EQ(e.source, holder.db.get());
    EXPECT_EQ(all[0].collection, a.get());
    EXPECT_EQ(all[0].loader, nullptr);
    EXPECT_EQ(all[1].loader, l.get());
    EXPECT_EQ(all[1].collection, nullptr);
    EXPECT_EQ(all[2].collection, a.get());
    EXPECT_EQ(all[3].loader, l.get());
    holder.db->removeDatabaseListener(events->asListener());
    EXPECT_EQ(holder.db->fireDatabaseEvent(FeatureDatabaseEventPtr(new FeatureDatabaseEvent())), 0);
}

TEST(FeatureDatabaseTest, SnapshotsIgnoreLaterChanges) {
    DatabaseHolder holder;
    holder.db->addCollection(collectionNamed("c1"));
    holder.db->addLoader(loaderNamed("L1"));
    const auto collectionNames = holder.db->getCollectionNames();
    const auto collectionsNow = holder.db->getCollections();
    const auto loaderNames = holder.db->getLoaderNames();
    const auto loadersNow = holder.db->getLoaders();
    const FeatureEnumerationPtr features = holder.db->getFeatures({});
    holder.db->addCollection(collectionNamed("c2"));
    holder.db->removeCollection(str("c1"));
    holder.db->addLoader(loaderNamed("L2"));
    holder.db->removeLoader(str("L1"));
    EXPECT_EQ(textsOf(collectionNames), Names{"c1"});
    EXPECT_EQ(utf8(FeatureCollectionPtr(collectionsNow->nextElement())->getName()), "c1");
    EXPECT_EQ(textsOf(loaderNames), Names{"L1"});
    EXPECT_EQ(utf8(feature::loader::FeatureLoaderPtr(loadersNow->nextElement())->getName()), "L1");
    EXPECT_TRUE(features->nextFeature().isNull());
    const FeatureCollectionPtr held = holder.db->getCollection(str("c2"));
    EXPECT_EQ(held->getLock().get(), holder.db.get());
    holder.db->removeCollection(str("c2"));
    // One lock for the collection's life: a worker still filling it after the removal takes the
    // same monitor as a requester that found it before.
    EXPECT_EQ(held->getLock().get(), holder.db.get());
}

TEST(FeatureDatabaseTest, SummarySourceInfoAndLevel) {
    DatabaseHolder holder;
    EXPECT_EQ(utf8(holder.db->getCollectionSummary()), "");
    EXPECT_TRUE(holder.db->getSourceInfo(str("k")).isNull());
    const FeatureCollectionPtr one = collectionNamed("one");
    one->add(featureAt(1, "road"));
    holder.db->addCollection(one);
    holder.db->addCollection(collectionNamed("two"));
    std::string expected;
    for (const std::string& n : textsOf(holder.db->getCollectionNames())) {
        expected += n + ": " + utf8(holder.db->getCollection(str(n.c_str()))->getSizeInfo()) + "\n";
    }
    EXPECT_EQ(utf8(holder.db->getCollectionSummary()), expected);
    EXPECT_EQ(expected.find("one: 1 features"), expected.find("one:"));

    const TestFeatureLoaderPtr a = loaderNamed("A");
    const TestFeatureLoaderPtr b = loaderNamed("B");
    a->setSourceInfo("A");
    b->setSourceInfo("B");
    holder.db->addLoader(a);
    holder.db->addLoader(b);
    holder.db->addLoader(loaderNamed("silent"));
    std::string joined;
    for (const std::string& n : textsOf(holder.db->getLoaderNames())) {
        if (n != "silent") joined += (joined.empty() ? "" : ",") + n;
    }
    EXPECT_EQ(utf8(holder.db->getSourceInfo(str("k"))), joined);
    EXPECT_TRUE(joined == "A,B" || joined == "B,A");

    const LevelLoaderPtr levels(new LevelLoader("level"));
    holder.db->addLoader(levels);
    holder.db->setLevel(0);
    EXPECT_TRUE(levels->calls.empty());
    holder.db->setLevel(3);
    holder.db->setLevel(5);
    EXPECT_EQ(levels->calls, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 0}, {3, 3}}));
    EXPECT_EQ(holder.db->getLevel(), 5);
}

TEST(FeatureDatabaseTest, EditsGoToTheSelectedCollection) {
    DatabaseHolder holder;
    const FeaturePtr f = featureAt(-1, "road");
    for (const auto& edit : std::vector<std::function<void()>>{[&] { holder.db->addFeature(f); },
                                                                [&] { holder.db->modifyFeature(f); },
                                                                [&] { holder.db->removeFeature(f); }}) {
        EXPECT_EQ(failure(edit), "no editable collection selected");
    }
    const FeatureCollectionPtr plain = collectionNamed("plain");
    const FeatureCollectionPtr edits = collectionNamed("edits");
    edits->setEditGrants(feature::edit::EditGrantVector::defaultGrants());
    holder.db->addCollection(plain);
    holder.db->addCollection(edits);
    holder.db->selectEditCollection(str("absent"));
    EXPECT_TRUE(holder.db->getEditCollection().isNull());
    holder.db->selectEditCollection(str("plain"));
    EXPECT_EQ(failure([&] { holder.db->addFeature(f); }), "feature collection 'plain' is not editable");
    holder.db->selectEditCollection(str("edits"));
    holder.db->addFeature(f);
    EXPECT_TRUE(edits->isAdded(-1));
    holder.db->removeFeature(f);
    EXPECT_EQ(edits->getFeatureCount(), 0);

    // isEditable: a changeable feature whose source text names the edit collection.
    const FeaturePtr g = featureAt(5, "road");
    g->setShape(geo::shape::ShapePtr(new geo::shape::DoubleRefGeometryShape()));
    g->flags = feature::Feature::isChangable;
    g->auxText = str("edits");
    EXPECT_TRUE(holder.db->isEditable(g));
    g->auxText = str("plain");
    EXPECT_FALSE(holder.db->isEditable(g));
    g->auxText = str("edits");
    g->flags = 0;
    EXPECT_FALSE(holder.db->isEditable(g));
    g->flags = feature::Feature::isChangable;
    holder.db->removeCollection(str("edits"));  // clears the selection
    EXPECT_TRUE(holder.db->getEditCollection().isNull());
    EXPECT_FALSE(holder.db->isEditable(g));
}

TEST(FeatureDatabaseTest, BoundingBoxJoinsCollectionsAndEnabledLoaders) {
    DatabaseHolder holder;
    const geo::BoundingBoxPtr out(new geo::BoundingBox(1, 1, 1, 1));
    holder.db->getBoundingBox(out);
    EXPECT_TRUE(out->width < 0);  // nothing: the empty box
    const FeatureCollectionPtr c = collectionNamed("c");
    c->add(featureAt(1, "road", 0.0, 0.0, 2.0, 2.0));
    holder.db->addCollection(c);
    const TestFeatureLoaderPtr enabled = loaderNamed("on");
    enabled->setDataBox(10.0, 10.0, 5.0, 5.0);
    const TestFeatureLoaderPtr disabled = loaderNamed("off");
    disabled->setDataBox(-100.0, -100.0, 1.0, 1.0);
    disabled->setLoadingEnabled(false);
    const TestFeatureLoaderPtr unknown = loaderNamed("unknown");  // cannot tell its extent
    holder.db->addLoader(enabled);
    holder.db->addLoader(disabled);
    holder.db->addLoader(unknown);
    holder.db->getBoundingBox(out);
    EXPECT_EQ(utf8(out->toString()), "0, 0, 15, 15");
    holder.db->getBoundingBox(str("c"), out);
    EXPECT_EQ(utf8(out->toString()), "0, 0, 2, 2");
    holder.db->getBoundingBox(str("on"), out);
    EXPECT_EQ(utf8(out->toString()), "10, 10, 5, 5");
    holder.db->getBoundingBox(str("off"), out);
    EXPECT_TRUE(out->width < 0);
}

TEST(FeatureDatabaseTest, QueriesMergeAllCollections) {
    DatabaseHolder holder;
    const FeatureCollectionPtr a = collectionNamed("a");
    const FeatureCollectionPtr b = collectionNamed("b");
    a->add(featureAt(1, "road"));
    a->add(featureAt(2, "rail"));
    b->add(featureAt(3, "road"));
    holder.db->addCollection(a);
    holder.db->addCollection(b);
    // Filled before they joined, both keep their own monitors, which the queries take inside the
    // database's.
    EXPECT_EQ(a->getLock().get(), static_cast<lang::Object*>(a.get()));
    EXPECT_EQ(holder.db->getFeatureCount(), 3);
    const feature::FeatureSelectorPtr roads(new feature::FeatureSelector());
    roads->type = str("road");
    const feature::FeatureSelectorPtr everything(new feature::FeatureSelector());
    const FeatureCollection::SelectorsPtr both(new FeatureCollection::Selectors({roads, everything}));
    const util::buffer::ObjectBufferPtr out(new util::buffer::ObjectBuffer());
    holder.db->collectFeatures(both, out);
    EXPECT_EQ(out->size, 5);  // the two roads twice, the rail once
    const FeatureCollection::SelectorsPtr onlyRoads(new FeatureCollection::Selectors({roads}));
    std::multiset<std::int64_t> ids;
    const FeatureEnumerationPtr e = holder.db->getFeatures(onlyRoads);
    for (FeaturePtr f = e->nextFeature(); !f.isNull(); f = e->nextFeature()) ids.insert(f->id);
    EXPECT_EQ(ids, (std::multiset<std::int64_t>{1, 3}));
    EXPECT_TRUE(e->nextFeature().isNull());
    holder.db->setCollectionsFrozen(true);
    EXPECT_EQ(a->frozen, 1);
    const FeatureCollectionPtr later = collectionNamed("later");
    holder.db->addCollection(later);
    EXPECT_EQ(later->frozen, 1);
}

TEST(FeatureDatabaseTest, NearestFeaturesTakeTheFirstRealAnswer) {
    DatabaseHolder holder;
    const auto none = feature::vicinity::EmptyVicinityFeatureEnumeration::instance();
    EXPECT_EQ(holder.db->findNearestFeatures({}, {}).getObject(), none.get());
    const velmo::test::TestVicinityLoaderPtr empty(
        new velmo::test::TestVicinityLoader("empty", none));
    const velmo::test::TestVicinityLoaderPtr nothing(
        new velmo::test::TestVicinityLoader("null"));
    holder.db->addLoader(empty);
    holder.db->addLoader(nothing);
    holder.db->addLoader(loaderNamed("plain"));
    EXPECT_EQ(holder.db->findNearestFeatures({}, {}).getObject(), none.get());
    EXPECT_EQ(empty->queries(), 1);
    EXPECT_EQ(nothing->queries(), 1);
    const feature::vicinity::EmptyVicinityFeatureEnumerationPtr own(new feature::vicinity::EmptyVicinityFeatureEnumeration());
    const velmo::test::TestVicinityLoaderPtr answering(
        new velmo::test::TestVicinityLoader("answering", own));
    holder.db->addLoader(answering);
    EXPECT_EQ(holder.db->findNearestFeatures({}, {}).getObject(), own.get());
    // The empty answer leaves the holder.
    const util::holder::DoubleHolderPtr distance(new util::holder::DoubleHolder());
    distance->value = 7.5;
    EXPECT_TRUE(none->nextFeature(distance).isNull());
    EXPECT_EQ(distance->value, 7.5);
}

TEST(FeatureDatabaseTest, NameQueriesTakeTheFirstRealAnswer) {
    using feature::names::EmptyNameEnumeration;
    using feature::names::NameQuery;
    using feature::names::NameQueryPtr;
    using velmo::test::TestNameLoader;
    using velmo::test::TestNameLoaderPtr;
    DatabaseHolder holder;
    const auto none = EmptyNameEnumeration::instance();
    const NameQueryPtr query(new NameQuery(str("street"), str("Haupt")));
    EXPECT_EQ(holder.db->findNames(query).getObject(), none.get());

    const TestNameLoaderPtr empty(new TestNameLoader("empty", none));
    const TestNameLoaderPtr nothing(new TestNameLoader("null"));
    holder.db->addLoader(empty);
    holder.db->addLoader(nothing);
    holder.db->addLoader(loaderNamed("plain"));
    EXPECT_EQ(holder.db->findNames(query).getObject(), none.get());
    EXPECT_EQ(empty->queries(), 1);
    EXPECT_EQ(nothing->queries(), 1);
    EXPECT_EQ(empty->lastQuery().get(), query.get());  // passed through unchanged
    EXPECT_EQ(nothing->lastQuery().get(), query.get());

    // Two loaders with answers of their own: the one the table holds first answers, and the
    // walk stops there.
    const feature::names::EmptyNameEnumerationPtr ownA(new EmptyNameEnumeration());
    const feature::names::EmptyNameEnumerationPtr ownB(new EmptyNameEnumeration());
    const TestNameLoaderPtr a(new TestNameLoader("a", ownA));
    const TestNameLoaderPtr b(new TestNameLoader("b", ownB));
    holder.db->addLoader(a);
    holder.db->addLoader(b);
    const Names order = textsOf(holder.db->getLoaderNames());
    Names answering;
    for (const std::string& n : order) {
        if (n == "a" || n == "b") answering.push_back(n);
    }
    ASSERT_EQ(answering.size(), 2u);
    const bool aFirst = answering.front() == "a";
    EXPECT_EQ(holder.db->findNames(query).getObject(), aFirst ? ownA.get() : ownB.get());
    EXPECT_EQ((aFirst ? b : a)->queries(), 0);
    EXPECT_EQ((aFirst ? a : b)->queries(), 1);
}

TEST(FeatureDatabaseTest, ResetNamesReachesEveryNameLoader) {
    using velmo::test::TestNameLoader;
    using velmo::test::TestNameLoaderPtr;
    DatabaseHolder holder;
    const auto none = feature::names::EmptyNameEnumeration::instance();
    EXPECT_EQ(holder.db->resetNames({}).getObject(), none.get());

    const feature::names::EmptyNameEnumerationPtr own(new feature::names::EmptyNameEnumeration());
    const TestNameLoaderPtr answering(new TestNameLoader("answering", own));
    const TestNameLoaderPtr empty(new TestNameLoader("empty", none));
    holder.db->addLoader(answering);
    holder.db->addLoader(empty);
    holder.db->addLoader(loaderNamed("plain"));
    // The argument is not read; an answering loader stops no one.
    EXPECT_EQ(holder.db->resetNames(str("anything")).getObject(), none.get());
    EXPECT_EQ(answering->resets(), 1);
    EXPECT_EQ(empty->resets(), 1);
    EXPECT_EQ(answering->queries(), 0);
    // A removed loader is no longer told.
    holder.db->removeLoader(str("empty"));
    holder.db->resetNames({});
    EXPECT_EQ(answering->resets(), 2);
    EXPECT_EQ(empty->resets(), 1);
}

TEST(FeatureDatabaseTest, NavigationLoaderIsFoundCachedAndDropped) {
    DatabaseHolder holder;
    EXPECT_TRUE(holder.db->getNavigationLoader().isNull());
    EXPECT_EQ(holder.db->getNavigationTable()->size(), 0);
    holder.db->addLoader(loaderNamed("plain"));
    const NavigationLoaderPtr nav(new NavigationLoader("nav"));
    holder.db->addLoader(nav);
    EXPECT_EQ(holder.db->getNavigationLoader().getObject(), nav.get());
    EXPECT_EQ(holder.db->navigationLoader.getObject(), nav.get());
    EXPECT_EQ(utf8(holder.db->getNavigationTable()->get(str("nav"))->toString()), "nav");
    holder.db->removeLoader(str("nav"));
    EXPECT_TRUE(holder.db->navigationLoader.isNull());
    EXPECT_TRUE(holder.db->getNavigationLoader().isNull());
}

TEST(FeatureDatabaseTest, CopyIsShallowAndRemovalDetachesCollections) {
    DatabaseHolder holder;
    const FeatureDatabasePtr copy(new FeatureDatabase(*holder.db));
    EXPECT_EQ(copy->collections.get(), holder.db->collections.get());
    EXPECT_EQ(copy->orderedLoaders.get(), holder.db->orderedLoaders.get());
    EXPECT_EQ(copy->listeners.get(), holder.db->listeners.get());
    EXPECT_EQ(copy->loadingCounter.get(), holder.db->loadingCounter.get());
    const FeatureCollectionPtr c = collectionNamed("c");
    c->typeModel = feature::model::FeatureTypeModelPtr(new feature::model::FeatureTypeModel());
    holder.db->addCollection(c);
    holder.db->removeAllCollections();
    EXPECT_TRUE(c->typeModel.isNull());
    EXPECT_TRUE(c->database.isNull());
    EXPECT_TRUE(textsOf(holder.db->getCollectionNames()).empty());
}

}  // namespace
