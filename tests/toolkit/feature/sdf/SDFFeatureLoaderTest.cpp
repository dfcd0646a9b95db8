#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../DatabaseSamples.h"
#include "support/CapturingLogWriter.h"
#include "support/EventRecorder.h"
#include "support/RecordingFeatureListeners.h"
#include "support/RuntimeText.h"
#include "support/SdfValues.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/IllegalStateException.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/feature/loader/FeatureLoaderEvent.h"
#include "toolkit/feature/loader/RequestEvent.h"
#include "toolkit/feature/sdf/SDFFeatureLoader.h"
#include "toolkit/geo/BoundingBox.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace feature = ::com::kest::map::tarnel::feature;
namespace geo = ::com::kest::map::tarnel::geo;
using feature::loader::FeatureLoaderEvent;
using feature::loader::RequestEvent;
using feature::sdf::SDFFeatureLoader;
using feature::sdf::SDFFeatureLoaderPtr;
using velmo::test::parsedText;
using velmo::test::RecordingLoaderListener;
using velmo::test::RecordingLoaderListenerPtr;
using velmo::test::RecordingRequestListener;
using velmo::test::RecordingRequestListenerPtr;
using velmo::test::str;
using velmo::test::utf8;
using velmo::test::database::blockOf;
using velmo::test::database::DatabaseHolder;
using velmo::test::database::requestOf;

using Kinds = std::vector<std::int32_t>;

const char* const kThreeFeatures =
    "features = [ { type = \"poi\" point = \"0 0\" name = \"a\" } "
    "{ id = \"9\" type = \"road\" polyline = \"(0,0) (10,0) (10,5)\" } "
    "{ id = \"9\" type = \"poi\" point = \"10 5\" } ]";

// A database configured from SDF text with one SDF source named "inline".
class SDFFeatureLoaderTest : public testing::Test {
protected:
    void configure(const std::string& features) {
        holder.db->init(parsedText("featureSources = { inline = { class = \"com.kest.map.tarnel.feature.sdf.SDFFeatureLoader\" " +
                                   features + " } }"),
                        {});
        loader = SDFFeatureLoaderPtr(holder.db->getLoader(str("inline")));
        ASSERT_FALSE(loader.isNull());
        loader->addLoaderListener(loaderEvents->asListener());
    }
    feature::FeatureCollectionPtr collection() { return loader->getDefaultCollection(); }
    std::int32_t imports() {
        std::int32_t n = 0;
        for (std::int32_t k : loaderEvents->kinds()) n += k == FeatureLoaderEvent::IMPORT_DONE ? 1 : 0;
        return n;
    }

    const velmo::test::CapturingLogWriterPtr log = velmo::test::CapturingLogWriter::install();
    DatabaseHolder holder;
    SDFFeatureLoaderPtr loader;
    const RecordingLoaderListenerPtr loaderEvents{new RecordingLoaderListener()};
};

TEST_F(SDFFeatureLoaderTest, FirstBlockImportsOnceWithIndexIds) {
    configure(kThreeFeatures);
    const geo::BoundingBoxPtr box(new geo::BoundingBox(1, 2, 3, 4));
    EXPECT_FALSE(loader->getDataBoundingBox(box));
    EXPECT_EQ(box->x, 1.0);
    holder.db->load(blockOf({requestOf("poi", 1.0, 0, 0, 20, 20)}));
    EXPECT_EQ(imports(), 1);
    ASSERT_EQ(collection()->getFeatureCount(), 3);
    for (std::int64_t id : {0, 1, 2}) EXPECT_FALSE(collection()->getFeature(id).isNull()) << id;
    EXPECT_EQ(utf8(collection()->getFeature(2)->type), "poi");
    EXPECT_EQ(utf8(collection()->getFeature(1)->type), "road");
    EXPECT_TRUE(collection()->getFeature(9).isNull());
    EXPECT_EQ(collection()->clearable, 0);
    ASSERT_TRUE(loader->getDataBoundingBox(box));
    EXPECT_TRUE(box->equals(geo::BoundingBoxPtr(new geo::BoundingBox(0, 0, 10, 5)))) << utf8(box->toString());
    // A second block adds nothing and imports nothing.
    holder.db->load(blockOf({requestOf("road", 1.0, 0, 0, 20, 20)}));
    EXPECT_EQ(collection()->getFeatureCount(), 3);
    EXPECT_EQ(imports(), 1);
}

TEST_F(SDFFeatureLoaderTest, AsynchronousLoadReportsOnce) {
    configure(kThreeFeatures);
    const RecordingRequestListenerPtr r(new RecordingRequestListener());
    holder.db->loadAsync(blockOf({requestOf("poi", 1.0, 0, 0, 20, 20)}), r->asListener());
    ASSERT_TRUE(r->waitForEvents(2));
    EXPECT_EQ(r->kinds(), (Kinds{RequestEvent::REQUESTS_STARTED, RequestEvent::REQUESTS_DONE}));
    EXPECT_EQ(imports(), 1);
    EXPECT_EQ(collection()->getFeatureCount(), 3);
    const RecordingRequestListenerPtr again(new RecordingRequestListener());
    holder.db->loadAsync(blockOf({requestOf("poi", 1.0, 0, 0, 20, 20)}), again->asListener());
    ASSERT_TRUE(again->waitForEvents(2));
    EXPECT_EQ(collection()->getFeatureCount(), 3);
    EXPECT_EQ(imports(), 1);
}

TEST_F(SDFFeatureLoaderTest, FailedImportIsNotRetried) {
    struct Case {
        std::string features;
        std::int32_t kept;
        std::string message;
    };
    const Case cases[] = {
        {"features = [ { point = \"1 2\" } { type = \"a\" point = \"3 4\" } ]", 0, "property 'type' not found"},
        {"features = [ { type = \"a\" point = \"3 4\" } { type = \"b\" point = \"5\" } ]", 1,
         "Could not parse point from '5'"},
        // A plain value where a node belongs.
        {"features = [ { type = \"a\" point = \"3 4\" } \"text\" ]", 1,
         "element 1 of 'features' is not substructured"},
        {"", 0, "property 'features' not found"},
        {"features = \"x\"", 0, "property 'features' is not a vector"},
    };
    for (const Case& c : cases) {
        DatabaseHolder fresh;
        fresh.db->init(parsedText("featureSources = { inline = { class = \"com.kest.map.tarnel.feature.sdf.SDFFeatureLoader\" " +
                                  c.features + " } }"),
                       {});
        const SDFFeatureLoaderPtr l(fresh.db->getLoader(str("inline")));
        const RecordingLoaderListenerPtr events(new RecordingLoaderListener());
        l->addLoaderListener(events->asListener());
        log->clear();
        const RecordingRequestListenerPtr r(new RecordingRequestListener());
        fresh.db->loadAsync(blockOf({requestOf("a", 1.0, 0, 0, 20, 20)}), r->asListener());
        ASSERT_TRUE(r->waitForEvents(2)) << c.features;
        EXPECT_EQ(events->kinds(), Kinds{FeatureLoaderEvent::IMPORT_DONE}) << c.features;
        EXPECT_EQ(l->getDefaultCollection()->getFeatureCount(), c.kept) << c.features;
        bool logged = false;
        for (const std::string& m : log->messages()) logged = logged || m.find(c.message) != std::string::npos;
        EXPECT_TRUE(logged) << c.features;
        const geo::BoundingBoxPtr box(new geo::BoundingBox(1, 2, 3, 4));
        ASSERT_TRUE(l->getDataBoundingBox(box)) << c.features;
        EXPECT_TRUE(box->isEmpty()) << c.features;
        // The empty data box refuses every later block: nothing is imported again.
        EXPECT_TRUE(l->filterBlock(blockOf({requestOf("a", 1.0, 0, 0, 20, 20)})).isNull());
        fresh.db->load(blockOf({requestOf("a", 1.0, 0, 0, 20, 20)}));
        EXPECT_EQ(events->kinds(), Kinds{FeatureLoaderEvent::IMPORT_DONE}) << c.features;
    }
}

// A loader made in code and never given its node: a synchronous load fails with a message that
// names the loader, not with a bare null reference.
TEST_F(SDFFeatureLoaderTest, LoadWithoutInitNamesTheLoader) {
    const SDFFeatureLoaderPtr bare(new SDFFeatureLoader());
    bare->setName(str("coded"));
    holder.db->addLoader(bare);
    std::string message = "no exception";
    try {
        holder.db->load(blockOf({requestOf("poi", 1.0, 0, 0, 20, 20)}));
    } catch (const lang::IllegalStateExceptionPtr& e) {
        message = utf8(e->getMessage());
    }
    EXPECT_EQ(message, "SDFFeatureLoader 'coded' has no configuration: init was not called");
}

TEST_F(SDFFeatureLoaderTest, CopySharesNodeLocatorAndBounds) {
    configure(kThreeFeatures);
    const SDFFeatureLoaderPtr copy(new SDFFeatureLoader(*loader));
    EXPECT_EQ(copy->config.get(), loader->config.get());
    EXPECT_EQ(copy->dataBounds.get(), loader->dataBounds.get());
    EXPECT_EQ(copy->locator.get(), loader->locator.get());
    const SDFFeatureLoaderPtr made(lang::Class::forName(str("com.kest.map.tarnel.feature.sdf.SDFFeatureLoader"))->newInstance());
    ASSERT_FALSE(made.isNull());
    EXPECT_TRUE(made->dataBounds->isEmpty());
    EXPECT_TRUE(made->config.isNull());
}

}  // namespace
