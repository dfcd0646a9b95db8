#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../DatabaseSamples.h"
#include "support/Failures.h"
#include "support/RecordingFeatureListeners.h"
#include "support/RuntimeText.h"
#include "support/SdfValues.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/Integer.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/feature/edit/EditGrantVector.h"
#include "toolkit/feature/loader/FeatureLoader.h"
#include "toolkit/feature/loader/LoadStatus.h"
#include "toolkit/feature/model/FeatureTypeModel.h"
#include "toolkit/geo/BoundingBox.h"

namespace lang = tolv::base::java::lang;
using namespace com::kest::map::tarnel;
using feature::FeatureCollectionPtr;
using feature::FeatureDatabasePtr;
using feature::loader::FeatureLoadBlock;
using feature::loader::FeatureLoadBlockPtr;
using velmo::test::failureOf;
using velmo::test::parsedText;
using velmo::test::str;
using velmo::test::TestFeatureLoader;
using velmo::test::TestFeatureLoaderPtr;
using velmo::test::utf8;
using velmo::test::database::blockOf;
using velmo::test::database::DatabaseHolder;
using velmo::test::database::loaderNamed;
using velmo::test::database::requestOf;

namespace {

lang::StringArrayPtr texts(std::vector<const char*> values) {
    lang::StringArrayPtr out(new lang::StringArray(static_cast<std::int32_t>(values.size())));
    for (std::size_t i = 0; i < values.size(); ++i) (*out)[static_cast<std::int32_t>(i)] = str(values[i]);
    return out;
}

// Only the base's behaviour: every abstract operation left out.
TOLV_DECLARE_PTR(BareLoader, feature::loader::FeatureLoaderPtr);
class BareLoader : public lang::Extends<BareLoader, feature::loader::FeatureLoader> {
    TOLV_CLASS(BareLoader, "velmo.test.BareLoader", None)
public:
    BareLoader() = default;
    BareLoader(const BareLoader&) = default;
};

TEST(FeatureLoaderTest, TypeFilterIncludesWinOverExcludes) {
    struct Case {
        std::vector<const char*> includes;  // empty: none set
        std::vector<const char*> excludes;
        const char* type;
        bool accepted;
    };
    const Case cases[] = {
        {{"road*"}, {"road*"}, "road.main", true},
        {{"road*"}, {}, "rail", false},
        {{}, {"rail"}, "rail", false},
        {{}, {"rail"}, "road", true},
        {{"road*"}, {}, nullptr, true},
        {{}, {"*"}, nullptr, true},
        {{}, {}, "anything", true},
        {{"Road*"}, {}, "road", false},  // case-sensitive
    };
    for (const Case& c : cases) {
        const TestFeatureLoaderPtr l = loaderNamed("L");
        if (!c.includes.empty()) l->setIncludes(texts(c.includes));
        if (!c.excludes.empty()) l->setExcludes(texts(c.excludes));
        EXPECT_EQ(l->acceptsType(c.type == nullptr ? lang::StringPtr() : str(c.type)), c.accepted)
            << (c.type == nullptr ? "null" : c.type);
    }
}

TEST(FeatureLoaderTest, BlockScaleTestIsStrictRequestTestInclusive) {
    // A block over requests at ppu 2 and 5 has the ppu range [2, 5].
    const TestFeatureLoaderPtr l = loaderNamed("L");
    const FeatureLoadBlockPtr block = blockOf({requestOf("a", 2.0), requestOf("a", 5.0)});
    ASSERT_EQ(block->minPpu, 2.0);
    ASSERT_EQ(block->maxPpu, 5.0);
    l->setVisibility(6.0, 10.0);
    EXPECT_TRUE(l->filterBlock(block).isNull());
    l->setVisibility(5.0, 10.0);
    const FeatureLoadBlockPtr kept = l->filterBlock(block);
    ASSERT_FALSE(kept.isNull());
    ASSERT_EQ(kept->requests->length, 1);
    EXPECT_EQ((*kept->requests)[0].get(), (*block->requests)[0 + 1].get());
    l->setVisibility(-1.0, 2.0);  // touches the block's lower end
    EXPECT_FALSE(l->filterBlock(block).isNull());
}

TEST(FeatureLoaderTest, FilterKeepsTheBlockWhenNothingChangesAndCarriesTheLevel) {
    const TestFeatureLoaderPtr l = loaderNamed("L");
    l->setIncludes(texts({"a", "b"}));
    const FeatureLoadBlockPtr all = blockOf({requestOf("a", 1.0), requestOf("b", 1.0), requestOf(nullptr, 1.0)});
    all->level = 7;
    EXPECT_EQ(l->filterBlock(all).get(), all.get());
    const FeatureLoadBlockPtr mixed = blockOf({requestOf("a", 1.0), requestOf("c", 1.0), requestOf("b", 1.0)});
    mixed->level = 7;
    const FeatureLoadBlockPtr two = l->filterBlock(mixed);
    ASSERT_FALSE(two.isNull());
    EXPECT_NE(two.get(), mixed.get());
    EXPECT_EQ(two->level, 7);
    ASSERT_EQ(two->requests->length, 2);
    EXPECT_EQ(utf8((*two->requests)[0]->type), "a");
    EXPECT_EQ(utf8((*two->requests)[1]->type), "b");
    EXPECT_TRUE(l->filterBlock(blockOf({requestOf("c", 1.0)})).isNull());
    EXPECT_TRUE(l->filterBlock(FeatureLoadBlockPtr(new FeatureLoadBlock())).isNull());  // no requests
}

TEST(FeatureLoaderTest, ObjectIdsBypassEveryTestButEnableLoading) {
    const TestFeatureLoaderPtr l = loaderNamed("L");
    l->setVisibility(100.0, 200.0);
    l->setIncludes(texts({"x"}));
    l->setDataBox(50.0, 50.0, 1.0, 1.0);
    const FeatureLoadBlockPtr block = blockOf({requestOf("a", 1.0)});
    EXPECT_TRUE(l->filterBlock(block).isNull());
    const std::int64_t ids[] = {4, 9};
    block->objectIds = lang::LongArrayPtr(new lang::LongArray(2, ids));
    EXPECT_EQ(l->filterBlock(block).get(), block.get());
    l->setLoadingEnabled(false);
    EXPECT_TRUE(l->filterBlock(block).isNull());
}

TEST(FeatureLoaderTest, DataBoxOutsideTheRegionRefusesTheBlock) {
    const TestFeatureLoaderPtr l = loaderNamed("L");
    const FeatureLoadBlockPtr block = blockOf({requestOf("a", 1.0, 0.0, 0.0, 1.0, 1.0)});
    EXPECT_EQ(l->filterBlock(block).get(), block.get());  // the loader cannot tell its extent
    l->setDataBox(1.0, 1.0, 5.0, 5.0);  // touching edges intersect
    EXPECT_EQ(l->filterBlock(block).get(), block.get());
    l->setDataBox(1.5, 0.0, 5.0, 5.0);
    EXPECT_TRUE(l->filterBlock(block).isNull());
}

TEST(FeatureLoaderTest, TiledRequestsLoadOnlyWhatIsMissing) {
    DatabaseHolder holder;
    const TestFeatureLoaderPtr l = loaderNamed("L");
    l->addFeatures("road", 1);
    l->setTiledRequests(true);
    holder.db->addLoader(l);
    holder.db->load(blockOf({requestOf("road", 1.0, 10.0, 10.0, 1.0, 1.0)}));
    EXPECT_EQ(l->loadedBlocks(), 1);
    holder.db->load(blockOf({requestOf("road", 1.0, 10.0, 10.0, 1.0, 1.0)}));
    EXPECT_EQ(l->loadedBlocks(), 1);  // every tile is loaded: the filter refuses the block
    EXPECT_EQ(l->refusals(), 1);
    // A typeless request is tiled under "" ...
    holder.db->load(blockOf({requestOf(nullptr, 1.0, 10.0, 10.0, 1.0, 1.0)}));
    EXPECT_EQ(l->loadedBlocks(), 2);
    EXPECT_TRUE(l->tileStacks->containsKey(str("")));
    // ... but setActiveRequests looks it up with the type unchanged: it finds no stack, is kept as
    // it is, and the "" stack is dropped with every type no longer requested.
    const FeatureLoadBlockPtr active = blockOf({requestOf(nullptr, 1.0, 10.0, 10.0, 1.0, 1.0)});
    holder.db->setActiveRequests(active->requests);
    EXPECT_EQ(l->tileStacks->size(), 0);
    // clear keeps tiled mode with empty stacks; switching it off drops the table.
    holder.db->load(blockOf({requestOf("road", 1.0, 10.0, 10.0, 1.0, 1.0)}));
    EXPECT_EQ(l->loadedBlocks(), 3);
    l->clear();
    ASSERT_FALSE(l->tileStacks.isNull());
    EXPECT_EQ(l->tileStacks->size(), 0);
    l->setTiledRequests(false);
    EXPECT_TRUE(l->tileStacks.isNull());
}

TEST(FeatureLoaderTest, ActiveRequestsKeepTheStacksOfRequestedTypes) {
    DatabaseHolder holder;
    const TestFeatureLoaderPtr l = loaderNamed("L");
    l->addFeatures("road", 2);
    l->setTiledRequests(true);
    holder.db->addLoader(l);
    holder.db->load(blockOf({requestOf("road", 1.0, 10.0, 10.0, 1.0, 1.0), requestOf("rail", 1.0, 10.0, 10.0, 1.0, 1.0)}));
    ASSERT_EQ(l->tileStacks->size(), 2);
    const lang::ObjectPtr roadStack = l->tileStacks->get(str("road"));
    holder.db->setActiveRequests(blockOf({requestOf("road", 1.0, 10.0, 10.0, 1.0, 1.0)})->requests);
    ASSERT_EQ(l->tileStacks->size(), 1);
    EXPECT_EQ(l->tileStacks->get(str("road")).get(), roadStack.get());
    // The kept stack's whole-tile selector covers the road features: they stay.
    EXPECT_EQ(l->getCollection(str("road"))->getFeatureCount(), 2);
}

TEST(FeatureLoaderTest, CollectionsAreNamedAfterTheLoaderAndRegisteredOnce) {
    DatabaseHolder holder;
    const TestFeatureLoaderPtr l = loaderNamed("L");
    holder.db->addLoader(l);
    const FeatureCollectionPtr x = l->getCollection(str("x"));
    EXPECT_EQ(utf8(x->getName()), "L.x");
    EXPECT_EQ(holder.db->getCollection(str("L.x")).get(), x.get());
    EXPECT_EQ(l->getCollection(str("x")).get(), x.get());
    EXPECT_EQ(l->collections->size(), 1);
    EXPECT_EQ(utf8(l->getDefaultCollection()->getName()), "L.L");
    // Outside single-collection mode the default collection cannot be set.
    EXPECT_FALSE(l->setDefaultCollection(x));
    l->singleCollection = true;
    EXPECT_TRUE(l->setDefaultCollection(x));
    EXPECT_EQ(l->getCollection(str("y")).get(), x.get());
}

TEST(FeatureLoaderTest, ConfigureCollectionHandsOverTheLoadersSettings) {
    DatabaseHolder holder;
    holder.db->init(parsedText("typeModel = { }"), {});
    const TestFeatureLoaderPtr l = loaderNamed("L");
    l->setThemeVariation(3);
    l->setVisibility(0.5, 8.0);
    const FeatureCollectionPtr detached = l->createCollection(str("a"));
    l->configureCollection(detached);
    ASSERT_FALSE(detached->variation.isNull());
    EXPECT_EQ(detached->variation->intValue(), 3);
    EXPECT_EQ(detached->minPpu, 0.5);
    EXPECT_EQ(detached->maxPpu, 8.0);
    EXPECT_TRUE(detached->typeModel.isNull());  // neither own nor database model
    EXPECT_TRUE(detached->editGrants.isNull());
    holder.db->addLoader(l);
    const FeatureCollectionPtr fromDatabase = l->createCollection(str("b"));
    l->configureCollection(fromDatabase);
    EXPECT_EQ(fromDatabase->typeModel.get(), holder.db->getTypeModel().get());
    l->typeModel = feature::model::FeatureTypeModelPtr(new feature::model::FeatureTypeModel());
    l->editable = true;
    const FeatureCollectionPtr own = l->createCollection(str("c"));
    l->configureCollection(own);
    EXPECT_EQ(own->typeModel.get(), l->typeModel.get());
    EXPECT_EQ(own->editGrants.get(), feature::edit::EditGrantVector::defaultGrants().get());
}

TEST(FeatureLoaderTest, AttachingMovesTheCollectionsBetweenDatabases) {
    DatabaseHolder first;
    DatabaseHolder second;
    const TestFeatureLoaderPtr l = loaderNamed("L");
    first.db->addLoader(l);
    const FeatureCollectionPtr a = l->getCollection(str("a"));
    ASSERT_EQ(a->getLock().get(), first.db.get());
    second.db->addLoader(l);
    EXPECT_EQ(l->getFeatureDatabase().get(), second.db.get());
    EXPECT_TRUE(first.db->getCollection(str("L.a")).isNull());
    EXPECT_TRUE(first.db->getLoader(str("L")).isNull());
    EXPECT_EQ(second.db->getCollection(str("L.a")).get(), a.get());
    // The collection keeps the lock it was made with.
    EXPECT_EQ(a->getLock().get(), first.db.get());
    EXPECT_EQ(second.db->getLoader(str("L")).get(), l.get());
    // The old database no longer hears the loader.
    EXPECT_EQ(l->listeners->size(), 1);
    EXPECT_EQ(l->listeners->elementAt(0).get(), second.db.get());
}

TEST(FeatureLoaderTest, DisposeReleasesCollectionsListenersAndStacks) {
    DatabaseHolder holder;
    const TestFeatureLoaderPtr l = loaderNamed("L");
    l->setTiledRequests(true);
    holder.db->addLoader(l);
    const FeatureCollectionPtr a = l->getCollection(str("a"));
    const velmo::test::RecordingDatabaseListenerPtr events(new velmo::test::RecordingDatabaseListener());
    holder.db->addDatabaseListener(events->asListener());
    l->dispose();
    EXPECT_TRUE(l->getFeatureDatabase().isNull());
    EXPECT_EQ(l->collections->size(), 0);
    EXPECT_EQ(l->listeners->size(), 0);
    EXPECT_TRUE(l->tileStacks.isNull());
    EXPECT_TRUE(holder.db->getCollection(str("L.a")).isNull());
    // No loaderDetached: the database still lists the loader (its removal is the database's own).
    EXPECT_EQ(events->kinds(), std::vector<std::int32_t>{feature::FeatureDatabaseEvent::COLLECTION_REMOVED});
}

TEST(FeatureLoaderTest, InitReadsTheSharedKeys) {
    const TestFeatureLoaderPtr l(new TestFeatureLoader());
    l->init(parsedText("name = { initBoundingBox = { minX = \"1\" minY = \"2\" width = \"3\" height = \"4\" } themeVariation = \"2\" "
                       "includes = [ \"road*\" ] excludes = [ \"rail\" ] visibility = \"0.5,*\" "
                       "enableTiledRequests = \"true\" mapCacheDir = \"cache\" enableLoading = \"false\" }")
                ->getNode(str("name")),
            {});
    EXPECT_EQ(utf8(l->getName()), "name");
    ASSERT_FALSE(l->initBoundingBox.isNull());
    EXPECT_EQ(utf8(l->initBoundingBox->toString()), "1, 2, 3, 4");
    EXPECT_EQ(l->themeVariation, 2);
    ASSERT_FALSE(l->includes.isNull());
    EXPECT_EQ(l->includes->length, 1);
    EXPECT_EQ(l->excludes->length, 1);
    EXPECT_EQ(l->minPpu, 0.5);
    EXPECT_EQ(l->maxPpu, lang::Double::MAX_VALUE);
    EXPECT_FALSE(l->tileStacks.isNull());
    EXPECT_EQ(utf8(l->mapCacheDir), "cache");
    EXPECT_FALSE(l->isLoadingEnabled());
    // getBoundingBox answers the configured extent.
    const geo::BoundingBoxPtr out(new geo::BoundingBox());
    l->getBoundingBox(out);
    EXPECT_EQ(utf8(out->toString()), "1, 2, 3, 4");
}

TEST(FeatureLoaderTest, InitDefaultsAndBadValues) {
    const TestFeatureLoaderPtr plain(new TestFeatureLoader());
    plain->setName(str("kept"));
    plain->init(parsedText("n = { visibility = \"\" }")->getNode(str("n")), {});
    EXPECT_EQ(utf8(plain->getName()), "kept");
    EXPECT_EQ(plain->minPpu, -lang::Double::MAX_VALUE);  // an empty value leaves the range
    EXPECT_EQ(plain->maxPpu, lang::Double::MAX_VALUE);
    EXPECT_TRUE(plain->includes.isNull());
    EXPECT_TRUE(plain->initBoundingBox.isNull());
    EXPECT_EQ(plain->themeVariation, -1);
    EXPECT_TRUE(plain->tileStacks.isNull());
    EXPECT_TRUE(plain->isLoadingEnabled());
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"n = { includes = [ \"a\" [ \"b\" ] ] }", "element 1 of 'includes' is not atomic"},
        {"n = { excludes = [ { x = \"1\" } ] }", "element 0 of 'excludes' is not atomic"},
        {"n = { initBoundingBox = { minX = \"1\" minY = \"2\" width = \"3\" } }", "height"},
    };
    for (const Case& c : cases) {
        const TestFeatureLoaderPtr l(new TestFeatureLoader());
        const std::string message =
            failureOf<lang::ExceptionPtr>([&] { l->init(parsedText(c.text)->getNode(str("n")), {}); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.text << ": " << message;
    }
}

TEST(FeatureLoaderTest, BaseAnswersAndUnprovidedOperations) {
    const BareLoaderPtr l(new BareLoader());
    EXPECT_TRUE(l->getSourceInfo(str("k")).isNull());
    EXPECT_TRUE(l->isDisposeOnRemove());
    EXPECT_FALSE(l->isEditing());
    l->editable = true;
    EXPECT_FALSE(l->hasChanges());
    l->featureModified(feature::FeaturePtr());
    EXPECT_TRUE(l->hasChanges());
    const FeatureLoadBlockPtr block = blockOf({requestOf("a", 1.0)});
    EXPECT_TRUE(velmo::test::notImplemented([&] { l->getDataBoundingBox(geo::BoundingBoxPtr(new geo::BoundingBox())); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { l->loadBlock(block, {}); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { l->load(block, {}); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { l->abort(block); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { l->abortAll(); }));
    EXPECT_TRUE(velmo::test::notImplemented(
        [&] { l->getLoadStatus(feature::loader::LoadStatusPtr(new feature::loader::LoadStatus())); }));
}

TEST(FeatureLoaderTest, EditingNeedsTheDatabaseSwitch) {
    DatabaseHolder holder;
    const TestFeatureLoaderPtr l = loaderNamed("L");
    l->editable = true;
    holder.db->addLoader(l);
    EXPECT_FALSE(l->isEditing());
    holder.db->setEditingEnabled(true);
    EXPECT_TRUE(l->isEditing());
    l->editable = false;
    EXPECT_FALSE(l->isEditing());
}

TEST(FeatureLoaderTest, FireEventStampsTheLoaderAndCountsListeners) {
    const TestFeatureLoaderPtr l = loaderNamed("L");
    const velmo::test::RecordingLoaderListenerPtr one(new velmo::test::RecordingLoaderListener());
    l->addLoaderListener(one->asListener());
    l->addLoaderListener(one->asListener());  // once only
    const feature::loader::FeatureLoaderEventPtr event(
        new feature::loader::FeatureLoaderEvent(feature::loader::FeatureLoaderPtr(), 6));
    EXPECT_EQ(l->fireEvent(event), 1);
    EXPECT_EQ(event->loader.get(), l.get());
    ASSERT_EQ(one->events().size(), 1u);
    EXPECT_EQ(one->events()[0].loader, l.get());
    l->removeLoaderListener(one->asListener());
    EXPECT_EQ(l->fireEvent(event), 0);
}

}  // namespace
