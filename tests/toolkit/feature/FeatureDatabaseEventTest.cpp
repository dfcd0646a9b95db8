#include <gtest/gtest.h>

#include "support/RuntimeText.h"
#include "toolkit/feature/FeatureDatabaseEvent.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::feature::FeatureCollectionPtr;
using com::kest::map::tarnel::feature::FeatureDatabaseEvent;
using com::kest::map::tarnel::feature::FeatureDatabaseEventPtr;
using com::kest::map::tarnel::feature::FeatureDatabasePtr;
using com::kest::map::tarnel::feature::loader::FeatureLoaderPtr;
using velmo::test::utf8;

namespace {

FeatureDatabaseEventPtr ofKind(std::int32_t kind) {
    return FeatureDatabaseEventPtr(new FeatureDatabaseEvent(FeatureDatabasePtr(), kind));
}

}  // namespace

TEST(FeatureDatabaseEventTest, KindTexts) {
    struct Case {
        std::int32_t kind;
        const char* text;
    };
    const Case cases[] = {
        {0, "INVALID (0)"},
        {FeatureDatabaseEvent::MODIFIED, "MODIFIED"},
        {FeatureDatabaseEvent::LOADING_STARTED, "LOADING STARTED"},
        {FeatureDatabaseEvent::LOADING_DONE, "LOADING DONE"},
        {FeatureDatabaseEvent::IMPORT_DONE, "IMPORT DONE"},
        {FeatureDatabaseEvent::COLLECTION_ADDED, "COLLECTION ADDED"},
        {FeatureDatabaseEvent::COLLECTION_REMOVED, "COLLECTION REMOVED"},
        {FeatureDatabaseEvent::LOADER_ADDED, "LOADER ADDED"},
        {FeatureDatabaseEvent::LOADER_REMOVED, "LOADER REMOVED"},
        {9, "INVALID (9)"},
        {-1, "INVALID (-1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(utf8(ofKind(c.kind)->toString()), c.text);
    }
    EXPECT_EQ(FeatureDatabaseEvent::MODIFIED, 1);
    EXPECT_EQ(FeatureDatabaseEvent::LOADER_REMOVED, 8);
    EXPECT_EQ(utf8(FeatureDatabaseEventPtr(new FeatureDatabaseEvent())->toString()), "INVALID (0)");
}

// Each constructor fills only what it takes; the database and its parts are typed null
// references here.
TEST(FeatureDatabaseEventTest, Carriers) {
    const FeatureDatabaseEventPtr none(new FeatureDatabaseEvent());
    EXPECT_EQ(none->type, 0);
    EXPECT_TRUE(none->source.isNull());
    EXPECT_TRUE(none->collection.isNull());
    EXPECT_TRUE(none->loader.isNull());

    const lang::ObjectPtr stand(new lang::Object());
    const FeatureDatabasePtr database(stand);
    const FeatureDatabaseEventPtr plain(new FeatureDatabaseEvent(database, FeatureDatabaseEvent::LOADING_DONE));
    EXPECT_TRUE(plain->source == stand);
    EXPECT_EQ(plain->type, FeatureDatabaseEvent::LOADING_DONE);
    EXPECT_TRUE(plain->collection.isNull());
    EXPECT_TRUE(plain->loader.isNull());

    const FeatureDatabaseEventPtr added(
        new FeatureDatabaseEvent(database, FeatureDatabaseEvent::COLLECTION_ADDED, FeatureCollectionPtr()));
    EXPECT_EQ(added->type, FeatureDatabaseEvent::COLLECTION_ADDED);
    EXPECT_TRUE(added->collection.isNull());
    EXPECT_TRUE(added->loader.isNull());

    const FeatureDatabaseEventPtr loaderAdded(
        new FeatureDatabaseEvent(FeatureDatabasePtr(), FeatureDatabaseEvent::LOADER_ADDED, FeatureLoaderPtr()));
    EXPECT_EQ(loaderAdded->type, FeatureDatabaseEvent::LOADER_ADDED);
    EXPECT_TRUE(loaderAdded->source.isNull());
    EXPECT_TRUE(loaderAdded->collection.isNull());
}

TEST(FeatureDatabaseEventTest, CopyIsNotEqual) {
    const FeatureDatabaseEventPtr event = ofKind(FeatureDatabaseEvent::MODIFIED);
    const FeatureDatabaseEventPtr copy(lang::ObjectPtr(event->newCopy()));
    EXPECT_NE(copy.get(), event.get());
    EXPECT_EQ(copy->type, FeatureDatabaseEvent::MODIFIED);
    EXPECT_FALSE(event->equals(copy));
    EXPECT_FALSE(copy->equals(event));
}
