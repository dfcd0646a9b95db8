#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DatabaseSamples.h"
#include "support/CapturingLogWriter.h"
#include "support/RecordingFeatureListeners.h"
#include "support/RuntimeText.h"
#include "support/TestRunnable.h"
#include "support/WaitFor.h"
#include "support/Watchdog.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/feature/loader/LoadStatus.h"
#include "toolkit/feature/loader/RequestEvent.h"
#include "toolkit/geo/BoundingBox.h"

namespace lang = tolv::base::java::lang;
using namespace com::kest::map::tarnel;
using feature::loader::RequestEvent;
using velmo::test::RecordingRequestListener;
using velmo::test::RecordingRequestListenerPtr;
using velmo::test::str;
using velmo::test::TestFeatureLoaderPtr;
using velmo::test::waitFor;
using velmo::test::database::blockOf;
using velmo::test::database::DatabaseHolder;
using velmo::test::database::loaderNamed;
using velmo::test::database::requestOf;

namespace {

using velmo::test::Watchdog;

TestFeatureLoaderPtr steppingLoader(const std::string& name) {
    const TestFeatureLoaderPtr l = loaderNamed(name);
    l->addFeatures("road", 3);
    l->addFeatures("rail", 2);
    l->setTiledRequests(true);
    return l;
}

TEST(FeatureDatabaseConcurrencyTest, RequestersLoadersAndReplacementsDoNotDeadlock) {
    const auto log = velmo::test::CapturingLogWriter::install();
    DatabaseHolder holder;
    const feature::FeatureDatabasePtr db = holder.db;
    db->addLoader(steppingLoader("A"));
    db->addLoader(steppingLoader("B"));
    constexpr int rounds = 200;
    std::mutex listenersMutex;
    std::vector<RecordingRequestListenerPtr> listeners;
    std::atomic<int> walked{0};
    {
        const Watchdog watchdog(std::chrono::seconds(60));
        auto body = [&](int t) {
            if (t == 2) {
                const feature::loader::LoadStatusPtr status(new feature::loader::LoadStatus());
                for (int round = 0; round < rounds; ++round) {
                    for (const lang::ObjectPtr& l : {lang::ObjectPtr(db->getLoader(str("A"))), lang::ObjectPtr(db->getLoader(str("B")))}) {
                        if (!l.isNull()) feature::loader::FeatureLoaderPtr(l)->getLoadStatus(status);
                    }
                    db->getCollectionSummary();
                    if (round % 20 == 19) db->setLoader(steppingLoader(round % 40 == 19 ? "A" : "B"));
                }
                return;
            }
            const geo::BoundingBoxPtr box(new geo::BoundingBox());
            const feature::FeatureCollection::SelectorsPtr everything(
                new feature::FeatureCollection::Selectors({feature::FeatureSelectorPtr(new feature::FeatureSelector())}));
            for (int round = 0; round < rounds; ++round) {
                const double x = (round % 7) * 10.0 + t;
                const feature::loader::FeatureLoadBlockPtr block =
                    blockOf({requestOf("road", 1.0 + round % 3, x, 0.0, 1.0, 1.0), requestOf("rail", 2.0, x, 5.0, 1.0, 1.0)});
                const RecordingRequestListenerPtr r(new RecordingRequestListener());
                {
                    std::lock_guard<std::mutex> locked(listenersMutex);
                    listeners.push_back(r);
                }
                db->loadAsync(block, r->asListener());
                if (round % 3 == 0) db->abort(block);
                db->load(blockOf({requestOf("road", 1.0, x, 20.0, 1.0, 1.0)}));
                db->getBoundingBox(box);
                db->setActiveRequests(block->requests);
                if (round % 10 == 0) db->clearAll();
                db->setLevel(round % 4);
                {
                    lang::MonitorGuard guard(db);
                    const feature::FeatureEnumerationPtr e = db->getFeatures(everything);
                    for (feature::FeaturePtr f = e->nextFeature(); !f.isNull(); f = e->nextFeature()) ++walked;
                }
            }
        };
        velmo::test::onThreads(3, body);
        // Every request ends, the replaced loaders' ones included.
        ASSERT_TRUE(waitFor(
            [&] {
                for (const auto& r : listeners) {
                    const auto k = r->kinds();
                    if (k.empty() || k.back() != RequestEvent::REQUESTS_DONE) return false;
                }
                return true;
            },
            std::chrono::seconds(50)));
    }
    ASSERT_EQ(listeners.size(), 2u * rounds);
    for (const auto& r : listeners) {
        const auto kinds = r->kinds();
        ASSERT_GE(kinds.size(), 2u);
        EXPECT_EQ(kinds.front(), RequestEvent::REQUESTS_STARTED);
        EXPECT_EQ(kinds.back(), RequestEvent::REQUESTS_DONE);
        std::size_t starts = 0;
        std::size_t ends = 0;
        for (std::int32_t k : kinds) {
            starts += k == RequestEvent::REQUESTS_STARTED ? 1 : 0;
            ends += k == RequestEvent::REQUESTS_DONE ? 1 : 0;
        }
        EXPECT_EQ(starts, 1u);
        EXPECT_EQ(ends, 1u);
    }
    EXPECT_TRUE(db->pendingRequests->isEmpty());
    EXPECT_EQ(db->loadingCounter->get(), 0);
    EXPECT_GT(walked.load(), 0);
}

// The worker is made once, whoever asks first.
TEST(FeatureDatabaseConcurrencyTest, ConcurrentFirstCallsMakeOneWorker) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        DatabaseHolder holder;
        std::atomic<int> ready{0};
        std::vector<const lang::Object*> seen(2, nullptr);
        auto body = [&](int t) {
            ++ready;
            while (ready.load() < 2) {
            }
            seen[static_cast<std::size_t>(t)] = holder.db->getWorkerThread().get();
        };
        velmo::test::onThreads(2, body);
        EXPECT_EQ(seen[0], seen[1]);
        EXPECT_EQ(seen[0], holder.db->workerThread.get());
        EXPECT_EQ(velmo::test::utf8(holder.db->workerThread->name), "FeatureLoaderThread");
    }
}

}  // namespace
