// The street map under three threads: the painting thread paints frames of two feature layers,
// the database's worker adds features step by step and reports request events, and a third
// thread switches a layer, starts view loads and stops them. Under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "StreetMapFixture.h"
#include "support/RuntimeText.h"
#include "support/RuntimeThreads.h"
#include "support/TestFeatureLoader.h"
#include "support/Watchdog.h"
#include "toolkit/layout/street/MapRenderableEvent.h"

namespace lang = tolv::base::java::lang;
namespace street = com::kest::map::tarnel::layout::street;
using velmo::test::StreetMapFixture;
using velmo::test::str;
using velmo::test::TestFeatureLoader;
using velmo::test::TestFeatureLoaderPtr;

class StreetMapThreadsTest : public StreetMapFixture {};

TEST_F(StreetMapThreadsTest, PaintingLoadingAndSwitchingDoNotDeadlock) {
    const TestFeatureLoaderPtr loader(new TestFeatureLoader("L"));
    loader->addFeatures("road", 4);
    loader->addFeatures("rail", 3);
    db->addLoader(loader);
    db->forward = true;
    configure(R"(layers = {
  roads = { class = "com.kest.map.tarnel.layout.street.StreetMapLayerFeature" features = { type = "road" } }
  rails = { class = "com.kest.map.tarnel.layout.street.StreetMapLayerFeature" features = { type = "rail" } }
})");
    const velmo::test::EventLogPtr events = listen();
    map->paint(context, engine);
    std::atomic<bool> stop{false};
    // The loading thread's own engine of the same size: a recording engine is one thread's.
    const velmo::test::TracingEnginePtr loadingEngine(new velmo::test::TracingEngine());
    {
        const velmo::test::Watchdog watchdog(std::chrono::seconds(60));
        velmo::test::onRuntimeThreads(2, [&](int t) {
            if (t == 0) {
                while (!stop.load()) {
                    map->paint(context, engine);
                    engine->clearCalls();
                }
                return;
            }
            for (int round = 0; round < 60; ++round) {
                map->setLayerEnabled(str("rails"), round % 2 == 0);
                map->loadViewAsync(loadingEngine, context, round % 3 == 0);
                if (round % 4 == 3) map->stopLoading(loadingEngine, context);
                lang::Thread::sleep(2);
            }
            map->stopLoading(loadingEngine, context);
            stop.store(true);
        });
        // The worker finishes what it was handed: wait, bounded, until every start has its end.
        for (int i = 0; i < 2000; ++i) {
            std::int32_t balance = 0;
            for (std::int32_t k : kindsOf(events)) {
                if (k == street::MapRenderableEvent::LOADING_STARTED) ++balance;
                if (k == street::MapRenderableEvent::LOADING_DONE) --balance;
            }
            if (balance == 0) break;
            lang::Thread::sleep(5);
        }
    }
    // Blocks overlap (a start is reported when a block is handed over), so the check is by count:
    // no end before its start, and one end for every start.
    std::int32_t started = 0, balance = 0;
    for (std::int32_t k : kindsOf(events)) {
        if (k == street::MapRenderableEvent::LOADING_STARTED) {
            ++balance;
            ++started;
        } else if (k == street::MapRenderableEvent::LOADING_DONE) {
            --balance;
            EXPECT_GE(balance, 0) << "an end without its start";
        }
    }
    EXPECT_EQ(balance, 0);
    EXPECT_GT(started, 0);
    EXPECT_GT(db->getFeatureCount(), 0);
}
