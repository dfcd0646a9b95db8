// The street map's loading: load blocks, synchronous and worker loads, the cache trimming, the
// request events and the debug description.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "StreetMapFixture.h"
#include "support/CapturingLogWriter.h"
#include "support/FeatureBuilder.h"
#include "support/RecordingProfileWriter.h"
#include "support/RuntimeText.h"
#include "support/TestFeatureLoader.h"
#include "toolkit/feature/loader/RequestEvent.h"
#include "toolkit/layout/street/MapRenderableEvent.h"
#include "toolkit/layout/street/StreetMapLayerFeature.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"

namespace lang = tolv::base::java::lang;
namespace feature = com::kest::map::tarnel::feature;
namespace street = com::kest::map::tarnel::layout::street;
using com::kest::debug::Debug;
using feature::loader::RequestEvent;
using velmo::test::CapturingLogWriter;
using velmo::test::CapturingLogWriterPtr;
using velmo::test::FeatureBuilder;
using velmo::test::StreetMapFixture;
using velmo::test::StubMapLayer;
using velmo::test::str;
using velmo::test::TestFeatureLoader;
using velmo::test::TestFeatureLoaderPtr;
using velmo::test::utf8;

namespace {

using Trace = std::vector<std::string>;

std::vector<std::string> engineCalls(const velmo::test::TracingEnginePtr& engine) {
    std::vector<std::string> out;
    for (const auto& c : engine->calls()) out.push_back(c.name);
    return out;
}

// Three units across: above the view's minimum feature size of one pixel (1.8 units).
FeatureBuilder segment(std::int32_t i) { return FeatureBuilder::line({{i * 0.1, 0.0}, {i * 0.1 + 3.0, 3.0}}); }

const char* kFeatureLayer = R"(class = "com.kest.map.tarnel.layout.street.StreetMapLayerFeature" features = { type = "keep" })";

}  // namespace

class StreetMapLoadingTest : public StreetMapFixture {
protected:
    // Waits, bounded, until the listener heard n events.
    static void awaitEvents(const velmo::test::EventLogPtr& events, std::size_t n) {
        for (int i = 0; i < 1000 && events->count() < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
};

// A view with only a tile layer gives an empty block, which the database still loads and reports.
TEST_F(StreetMapLoadingTest, TileLayerAloneGivesAnEmptyBlockThatIsLoaded) {
    configure(R"(layers = { tiles = { type = "tiles" } })");
    db->forward = true;
    const velmo::test::EventLogPtr events = listen();
    const auto block = map->loadViewAsync(engine, context, false);
    ASSERT_FALSE(block.isNull());
    EXPECT_TRUE(block->requests.isNull());
    ASSERT_EQ(db->asyncBlocks.size(), 1U);
    EXPECT_EQ(db->asyncBlocks[0], block);
    EXPECT_EQ(map->pendingBlock, block);
    // STARTED, then DONE with its render request.
    awaitEvents(events, 3);
    EXPECT_EQ(kindsOf(events), (std::vector<std::int32_t>{2, 3, 1}));
}

// No layer needing data: no block; the previous one is aborted and the hooks still run.
TEST_F(StreetMapLoadingTest, NoDataLayerGivesNoBlockButRunsTheHooks) {
    configure(R"(layers = { s = { class = "velmo.test.StubMapLayer" } })");
    StubMapLayer::takeTrace();
    EXPECT_TRUE(map->loadViewAsync(engine, context, true).isNull());
    EXPECT_TRUE(db->asyncBlocks.empty());
    EXPECT_TRUE(map->pendingBlock.isNull());
    // A context without a memory limit reports low memory: the cleanup clears the layers.
    EXPECT_EQ(StubMapLayer::takeTrace(), (Trace{"s:computeClipMargin", "s:computeClipMargin", "s:stopLoading",
                                                "s:computeClipMargin", "s:clear", "s:computeClipMargin",
                                                "s:loadAsync"}));
    EXPECT_EQ(engineCalls(engine), (std::vector<std::string>{"abortLoading", "startLoading"}));
}

// An invalid view: the warning of getLoadRequests, no block; loadAsync does nothing.
TEST_F(StreetMapLoadingTest, InvalidTransformationWarns) {
    const CapturingLogWriterPtr log(new CapturingLogWriter());
    Debug::setLogWriter(log);
    configure(std::string("layers = { f = { ") + kFeatureLayer + " } }");
    const auto view = map->getTransformation()->copy();
    view->size = 0.0;
    EXPECT_TRUE(map->getLoadRequests(engine, view).isNull());
    ASSERT_EQ(log->entries().size(), 1U);
    EXPECT_EQ(log->entries()[0].message,
              "invalid transformation in StreetMapRenderable.getLoadRequests(): " + utf8(view->toString()));
    EXPECT_TRUE(map->loadAsync(engine, view, context, false).isNull());
    EXPECT_TRUE(map->getSelectors(engine, view).isNull());
    EXPECT_TRUE(engine->calls().empty());
}

// With synchronousLoad and autoLoad a paint first loads the view on the painting thread, with
// the layer hooks and the engine's loadCompleted; no render request follows.
TEST_F(StreetMapLoadingTest, SynchronousLoadInsidePaint) {
    const TestFeatureLoaderPtr loader(new TestFeatureLoader("L"));
    loader->addFeatures("keep", 3);
    db->addLoader(loader);
    configure(std::string("layers = { f = { ") + kFeatureLayer + " } s = { class = \"velmo.test.StubMapLayer\" } }");
    // The view is checked before it is fitted: the first paint gives it its output bounds.
    map->paint(context, engine);
    engine->clearCalls();
    map->setSynchronousLoad(true);
    const velmo::test::EventLogPtr events = listen();
    const Trace trace = paintTrace();
    ASSERT_EQ(db->syncBlocks.size(), 1U);
    ASSERT_EQ(db->syncBlocks[0]->requests->length, 1);
    EXPECT_EQ(utf8((*db->syncBlocks[0]->requests)[0]->type), "keep");
    EXPECT_EQ(db->getFeatureCount(), 3);
    EXPECT_TRUE(db->asyncBlocks.empty());
    EXPECT_TRUE(kindsOf(events).empty());
    // The loading hooks come before the frame.
    const auto at = [&](const std::string& e) { return std::find(trace.begin(), trace.end(), e) - trace.begin(); };
    EXPECT_LT(at("s:prepareLoad"), at("s:load"));
    EXPECT_LT(at("s:load"), at("engine:beginFrame"));
    const std::vector<std::string> calls = engineCalls(engine);
    EXPECT_EQ(calls.front(), "loadCompleted");
}

// Request events: the loading events and the render requests for every combination of kind and
// switches, written out from the rules (2 LOADING STARTED, 3 LOADING DONE, 1 a render request).
TEST_F(StreetMapLoadingTest, RequestEventsGiveLoadingEventsAndRenderRequests) {
    struct Case {
        std::int32_t kind;
        bool repaintOnLoad, repaintOnLoadStep, synchronous;
        std::vector<std::int32_t> events;
    };
    const Case cases[] = {
        {RequestEvent::REQUESTS_STARTED, true, true, false, {2}},
        {RequestEvent::REQUESTS_STEP, true, true, false, {1}},
        {RequestEvent::REQUESTS_STEP, true, false, false, {}},
        {RequestEvent::REQUESTS_STEP, false, true, false, {}},
        {RequestEvent::REQUESTS_DONE, true, true, false, {3, 1}},
        {RequestEvent::REQUESTS_DONE, true, false, false, {3, 1}},
        {RequestEvent::REQUESTS_DONE, false, true, false, {3}},
        {RequestEvent::REQUESTS_DONE, true, true, true, {3}},
        {RequestEvent::REQUESTS_ABORTED, true, true, false, {3, 1}},
        {RequestEvent::REQUESTS_ERROR, true, true, false, {3, 1}},
        {RequestEvent::REQUESTS_ERROR, true, true, true, {3}},
        {RequestEvent::REQUESTS_STEP, true, true, true, {}},
    };
    configure("layers = { }");
    const velmo::test::EventLogPtr events = listen();
    std::size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " repaint " << c.repaintOnLoad << " step "
                                        << c.repaintOnLoadStep << " sync " << c.synchronous);
        map->setRepaintOnLoad(c.repaintOnLoad);
        map->setRepaintOnLoadStep(c.repaintOnLoadStep);
        map->setSynchronousLoad(c.synchronous);
        map->requestEvent(feature::loader::RequestEventPtr(new RequestEvent(feature::loader::FeatureLoadBlockPtr(), c.kind)));
        EXPECT_EQ(kindsOf(events, seen), c.events);
        seen = events->count();
    }
}

// Trimming the cache: 200 features of which the view's selectors keep 150; the profile line.
TEST_F(StreetMapLoadingTest, CleanupReportsWhatWasCleared) {
    const auto profile = velmo::test::RecordingProfileWriter::install();
    configure(std::string("layers = { f = { ") + kFeatureLayer + " } s = { class = \"velmo.test.StubMapLayer\" } }");
    map->fitTransformation(engine, map->getTransformation());
    // Nothing there yet: no percentage.
    map->cleanup(engine, map->getTransformation(), feature::loader::FeatureLoadBlockPtr());
    const TestFeatureLoaderPtr loader(new TestFeatureLoader("L"));
    db->addLoader(loader);
    for (std::int32_t i = 0; i < 150; ++i) {
        loader->getCollection(str("keep"))->add(segment(i).id(i + 1).type("keep").build());
    }
    for (std::int32_t i = 0; i < 50; ++i) {
        loader->getCollection(str("drop"))->add(segment(i).id(i + 500).type("drop").build());
    }
    StubMapLayer::takeTrace();
    map->cleanup(engine, map->getTransformation(), feature::loader::FeatureLoadBlockPtr());
    EXPECT_EQ(db->getFeatureCount(), 150);
    EXPECT_EQ(StubMapLayer::takeTrace().front(), "s:clear");
    // Without a view the whole cache goes.
    map->clearCache();
    EXPECT_EQ(db->getFeatureCount(), 0);
    com::kest::debug::Profiler::enabled = false;
    const std::vector<velmo::test::RecordingProfileWriter::Record> records = profile->records();
    ASSERT_EQ(records.size(), 3U);
    for (const auto& r : records) EXPECT_EQ(r.category, "cleanup");
    EXPECT_EQ(records[0].detail, "cleared 0 of 0 features");
    EXPECT_EQ(records[1].detail, "cleared 50 of 200 features(25%)");
    EXPECT_EQ(records[2].detail, "cleared 0 of 150 features(0%)");
}

// stopLoading aborts the same block each time and keeps it; the engine hears abortLoading.
TEST_F(StreetMapLoadingTest, StopLoadingTwiceAbortsTheSameBlock) {
    configure(std::string("layers = { f = { ") + kFeatureLayer + " } }");
    const auto block = map->loadViewAsync(engine, context, false);
    ASSERT_FALSE(block.isNull());
    db->aborted.clear();
    map->stopLoading(engine, context);
    map->stopLoading(engine, context);
    ASSERT_EQ(db->aborted.size(), 2U);
    EXPECT_EQ(db->aborted[0], block);
    EXPECT_EQ(db->aborted[1], block);
    EXPECT_EQ(map->pendingBlock, block);
    const std::vector<std::string> calls = engineCalls(engine);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "abortLoading"), 3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "startLoading"), 1);
}

// A synchronous load without an engine does nothing; a load without a block warns.
TEST_F(StreetMapLoadingTest, LoadWithoutEngineOrBlock) {
    const CapturingLogWriterPtr log(new CapturingLogWriter());
    Debug::setLogWriter(log);
    configure(R"(layers = { s = { class = "velmo.test.StubMapLayer" } })");
    map->fitTransformation(engine, map->getTransformation());
    StubMapLayer::takeTrace();
    map->load(street::StreetMapRenderable::EnginePtr(), map->getTransformation(), context);
    EXPECT_TRUE(StubMapLayer::takeTrace().empty());
    map->loadView(engine, context);
    EXPECT_TRUE(db->syncBlocks.empty());
    ASSERT_EQ(log->entries().size(), 1U);
    EXPECT_EQ(log->entries()[0].message.rfind("invalid request in StreetMapRenderable.load(", 0), 0U);
    EXPECT_EQ(log->entries()[0].message.back(), ')');
    EXPECT_EQ(engineCalls(engine), (std::vector<std::string>{"loadCompleted"}));
}

// The description of a hand-built view: 100 x 80 pixels showing 50 units around (10, 20), so
// 2 pixels per unit and a source box from (-15, 0), 50 x 40. Numbers as the runtime writes
// doubles: six decimals without trailing zeros, so -1500000 * 1e-05 (-15.000000000000002) is -15.
TEST_F(StreetMapLoadingTest, DebugInfoOfAHandBuiltView) {
    configure("layers = { }");
    const auto view = map->getTransformation();
    lang::TypedPtr<street::transform::LinearPointTransformation, street::transform::DrawPointTransformationPtr>(view)
        ->autoAdjustByLatitude = false;
    view->setOutput(0, 0, 100, 80);
    view->setView(10, 20, 50);
    EXPECT_EQ(utf8(map->getDebugInfo(engine, view)),
              "PPU: 2 (detail 1, quality 1)\n"
              "Center: (10,20)\n"
              "Size: 50\n"
              "BB: -15, 0, 50, 40\n"
              "dynamic: 0 features, > 0 bytes\n"
              "Load Request:\n"
              "null");
}
