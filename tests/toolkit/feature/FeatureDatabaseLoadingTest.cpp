#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "DatabaseSamples.h"
#include "support/CapturingLogWriter.h"
#include "support/RecordingFeatureListeners.h"
#include "support/RecordingTaskListener.h"
#include "support/RuntimeText.h"
#include "support/StdoutCapture.h"
#include "support/TestRunnable.h"
#include "support/WaitFor.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/Thread.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/feature/FeatureDatabaseEvent.h"
#include "toolkit/feature/RequestListenerEntry.h"
#include "toolkit/feature/loader/FeatureLoaderEvent.h"
#include "toolkit/feature/loader/RequestEvent.h"
#include "toolkit/util/thread/TaskEvent.h"

namespace lang = tolv::base::java::lang;
using namespace com::kest::map::tarnel;
using feature::FeatureDatabaseEvent;
using feature::loader::FeatureLoaderEvent;
using feature::loader::FeatureLoaderEventPtr;
using feature::loader::FeatureLoadBlockPtr;
using feature::loader::RequestEvent;
using feature::loader::RequestEventPtr;
using util::thread::TaskEvent;
using velmo::test::CapturingLogWriter;
using velmo::test::RecordingDatabaseListener;
using velmo::test::RecordingDatabaseListenerPtr;
using velmo::test::RecordingRequestListener;
using velmo::test::RecordingRequestListenerPtr;
using velmo::test::TestFeatureLoaderPtr;
using velmo::test::waitFor;
using velmo::test::database::DatabaseHolder;
using velmo::test::database::loaderNamed;
using velmo::test::database::roadBlock;

namespace {

using Kinds = std::vector<std::int32_t>;

class FeatureDatabaseLoadingTest : public testing::Test {
protected:
    FeatureDatabaseLoadingTest() { holder.db->addDatabaseListener(events->asListener()); }

    RecordingRequestListenerPtr requested(const FeatureLoadBlockPtr& block) {
        const RecordingRequestListenerPtr r(new RecordingRequestListener());
        holder.db->loadAsync(block, r->asListener());
        return r;
    }

    // Sends the database a loader's request report directly.
    void report(const FeatureLoadBlockPtr& block, std::int32_t kind) {
        holder.db->requestEvent(RequestEventPtr(new RequestEvent(block, kind)));
    }
    void loaderReport(const TestFeatureLoaderPtr& from, std::int32_t kind) {
        holder.db->loaderEvent(FeatureLoaderEventPtr(new FeatureLoaderEvent(from, kind)));
    }

    const velmo::test::CapturingLogWriterPtr log = CapturingLogWriter::install();
    DatabaseHolder holder;
    const RecordingDatabaseListenerPtr events{new RecordingDatabaseListener()};
};

TEST_F(FeatureDatabaseLoadingTest, TheRequesterSeesOneStartAndOneEnd) {
    // Reports of the two loaders of one request, fed directly, and what the requester sees.
    struct Case {
        Kinds first;
        Kinds second;
    };
    const Case cases[] = {
        {{RequestEvent::REQUESTS_DONE}, {RequestEvent::REQUESTS_DONE}},
        {{RequestEvent::REQUESTS_ABORTED}, {RequestEvent::REQUESTS_DONE}},
        {{RequestEvent::REQUESTS_STARTED, RequestEvent::REQUESTS_STEP, RequestEvent::REQUESTS_ERROR},
         {RequestEvent::REQUESTS_STEP, RequestEvent::REQUESTS_ABORTED}},
    };
    for (const Case& c : cases) {
        // A request pending with two loaders, its reports fed by hand.
        const FeatureLoadBlockPtr block = roadBlock();
        const RecordingRequestListenerPtr r(new RecordingRequestListener());
        holder.db->pendingRequests->put(block, feature::RequestListenerEntryPtr(new feature::RequestListenerEntry(
                                                   r->asListener(), 2)));
        Kinds expected;
        for (std::int32_t k : c.first) {
            report(block, k);
            if (k == RequestEvent::REQUESTS_STEP) expected.push_back(k);
        }
        EXPECT_EQ(r->kinds(), expected);
        ASSERT_TRUE(holder.db->pendingRequests->containsKey(block));
        for (std::int32_t k : c.second) {
            report(block, k);
            if (k == RequestEvent::REQUESTS_STEP) expected.push_back(k);
        }
        expected.push_back(RequestEvent::REQUESTS_DONE);
        EXPECT_EQ(r->kinds(), expected);
        EXPECT_FALSE(holder.db->pendingRequests->containsKey(block));
    }
}

TEST_F(FeatureDatabaseLoadingTest, TwoLoadersFinishingGiveOneDone) {
    const TestFeatureLoaderPtr a = loaderNamed("A");
    const TestFeatureLoaderPtr b = loaderNamed("B");
    a->addFeatures("road", 1);
    b->addFeatures("road", 2);
    holder.db->addLoader(a);
    holder.db->addLoader(b);
    const FeatureLoadBlockPtr block = roadBlock();
    const RecordingRequestListenerPtr r = requested(block);
    ASSERT_TRUE(waitFor([&] { return !r->kinds().empty() && r->kinds().back() == RequestEvent::REQUESTS_DONE; }));
    EXPECT_EQ(r->kinds(), (Kinds{RequestEvent::REQUESTS_STARTED, RequestEvent::REQUESTS_STEP,
                                 RequestEvent::REQUESTS_STEP, RequestEvent::REQUESTS_STEP, RequestEvent::REQUESTS_DONE}));
    EXPECT_FALSE(holder.db->pendingRequests->containsKey(block));
    EXPECT_EQ(holder.db->getFeatureCount(), 3);
}

TEST_F(FeatureDatabaseLoadingTest, RequestWithoutLoadersEndsAtOnce) {
    const RecordingRequestListenerPtr r = requested(roadBlock());
    EXPECT_EQ(r->kinds(), (Kinds{RequestEvent::REQUESTS_STARTED, RequestEvent::REQUESTS_DONE}));
    EXPECT_TRUE(holder.db->pendingRequests->isEmpty());
    holder.db->loadAsync(roadBlock(), {});  // no listener: nothing to tell
    EXPECT_TRUE(holder.db->pendingRequests->isEmpty());
}

TEST_F(FeatureDatabaseLoadingTest, UnknownRequestIsWarnedAndDropped) {
    report(roadBlock(), RequestEvent::REQUESTS_DONE);
    EXPECT_EQ(log->messages(), std::vector<std::string>{"WARNING : received request event for unknown request"});
    EXPECT_EQ(log->entries()[0].level, 2);
}

TEST_F(FeatureDatabaseLoadingTest, ErrorIsLoggedWithItsStackTrace) {
    const FeatureLoadBlockPtr block = roadBlock();
    const RecordingRequestListenerPtr r(new RecordingRequestListener());
    holder.db->pendingRequests->put(block,
                                    feature::RequestListenerEntryPtr(new feature::RequestListenerEntry(r->asListener(), 1)));
    const lang::ExceptionPtr failure(new lang::Exception(velmo::test::str("broken source")));
    velmo::test::StdoutCapture out;
    holder.db->requestEvent(RequestEventPtr(new RequestEvent(block, lang::ThrowablePtr(failure))));
    const std::string printed = out.text();
    EXPECT_EQ(log->messages(), std::vector<std::string>{"Error when handling request:"});
    EXPECT_EQ(log->entries()[0].level, 3);
    EXPECT_EQ(printed.rfind("tolv.base.java.lang.Exception: broken source", 0), 0u) << printed;
    EXPECT_EQ(r->kinds(), Kinds{RequestEvent::REQUESTS_DONE});
}

TEST_F(FeatureDatabaseLoadingTest, LoaderEventsBecomeDatabaseEvents) {
    const TestFeatureLoaderPtr a = loaderNamed("A");
    const TestFeatureLoaderPtr b = loaderNamed("B");
    loaderReport(a, FeatureLoaderEvent::LOADING_STARTED);
    loaderReport(b, FeatureLoaderEvent::LOADING_STARTED);
    loaderReport(a, FeatureLoaderEvent::LOADING_DONE);
    loaderReport(b, FeatureLoaderEvent::LOADING_DONE);
    loaderReport(a, FeatureLoaderEvent::IMPORT_STARTED);
    loaderReport(a, FeatureLoaderEvent::IMPORT_DONE);
    loaderReport(a, FeatureLoaderEvent::LOADING_STEP);
    loaderReport(a, FeatureLoaderEvent::MODIFIED);
    loaderReport(a, 99);
    EXPECT_EQ(events->kinds(), (Kinds{FeatureDatabaseEvent::LOADING_STARTED, FeatureDatabaseEvent::MODIFIED,
                                      FeatureDatabaseEvent::MODIFIED, FeatureDatabaseEvent::LOADING_DONE,
                                      FeatureDatabaseEvent::IMPORT_DONE, FeatureDatabaseEvent::MODIFIED,
                                      FeatureDatabaseEvent::MODIFIED}));
    const auto all = events->events();
    EXPECT_EQ(all[4].loader, a.get());
    EXPECT_EQ(all[0].loader, nullptr);
    for (const auto& e : all) EXPECT_EQ(e.source, holder.db.get());
    EXPECT_TRUE(log->messages().empty());
}

TEST_F(FeatureDatabaseLoadingTest, UnexpectedLoadingDoneOnlyWarns) {
    const TestFeatureLoaderPtr a = loaderNamed("A");
    loaderReport(a, FeatureLoaderEvent::LOADING_DONE);
    EXPECT_TRUE(events->kinds().empty());
    EXPECT_EQ(holder.db->loadingCounter->get(), 0);
    ASSERT_EQ(log->messages().size(), 1u);
    EXPECT_EQ(log->messages()[0], "Ignoring unexpected loading done event of loader " + velmo::test::utf8(a->toString()));
    EXPECT_EQ(log->entries()[0].level, 2);
}

TEST_F(FeatureDatabaseLoadingTest, SynchronousLoadLogsTheCounterAndFiresNoLoadingEvents) {
    const TestFeatureLoaderPtr a = loaderNamed("A");
    a->addFeatures("road", 1);
    holder.db->addLoader(a);
    const std::size_t registry = events->kinds().size();
    holder.db->load(roadBlock());
    EXPECT_EQ(log->messages(), (std::vector<std::string>{"FeatureDatabase.load() started, counter=0",
                                                         "FeatureDatabase.load() finished, counter=0"}));
    // Inside the load the counter is above 0: a loader's own start and end stay silent.
    const Kinds all = events->kinds();
    const Kinds after(all.begin() + static_cast<std::ptrdiff_t>(registry), all.end());
    EXPECT_EQ(after, (Kinds{FeatureDatabaseEvent::IMPORT_DONE, FeatureDatabaseEvent::COLLECTION_ADDED,
                            FeatureDatabaseEvent::MODIFIED}));
    EXPECT_EQ(holder.db->loadingCounter->get(), 0);
}

TEST_F(FeatureDatabaseLoadingTest, LoadAndAbortStampTheLevel) {
    const TestFeatureLoaderPtr a = loaderNamed("A");
    holder.db->addLoader(a);
    holder.db->setLevel(4);
    for (const auto& call : std::vector<std::function<void(const FeatureLoadBlockPtr&)>>{
             [&](const FeatureLoadBlockPtr& b) { holder.db->load(b); },
             [&](const FeatureLoadBlockPtr& b) { holder.db->abort(b); },
             [&](const FeatureLoadBlockPtr& b) { holder.db->loadAsync(b, {}); }}) {
        const FeatureLoadBlockPtr block = roadBlock();
        call(block);
        EXPECT_EQ(block->level, 4);
    }
}

TOLV_DECLARE_PTR(ListeningRunnable, lang::ObjectPtr);
// A runnable that is its own task listener.
class ListeningRunnable
    : public lang::Extends<ListeningRunnable, lang::Object, lang::Runnable, util::thread::TaskListener> {
    TOLV_CLASS(ListeningRunnable, "velmo.test.ListeningRunnable", None)
public:
    ListeningRunnable() = default;
    ListeningRunnable(const ListeningRunnable&) = delete;
    void run() override { ran = true; }
    void taskEvent(const util::thread::TaskEventPtr& e) override { kinds.push_back(e->kind); }
    std::atomic<bool> ran{false};
    std::vector<std::int32_t> kinds;
};
TEST_F(FeatureDatabaseLoadingTest, ScheduleRunsOnTheWorkerWithTheListener) {
    const ListeningRunnablePtr self(new ListeningRunnable());
    holder.db->schedule(lang::RunnablePtr(self.get()));
    holder.db->getWorkerThread()->waitUntilIdle();
    EXPECT_TRUE(self->ran);
    EXPECT_EQ(self->kinds, (Kinds{TaskEvent::TASK_STARTED, TaskEvent::TASK_DONE}));

    std::atomic<bool> plainRan{false};
    const velmo::test::RecordingTaskListenerPtr told(new velmo::test::RecordingTaskListener());
    holder.db->schedule(velmo::test::TestRunnable::make([&] { plainRan = true; }),
                        velmo::test::RecordingTaskListener::asListener(told));
    holder.db->schedule(velmo::test::TestRunnable::make([&] {}));  // no listener at all
    holder.db->getWorkerThread()->waitUntilIdle();
    EXPECT_TRUE(plainRan);
    EXPECT_EQ(told->kinds(), (Kinds{TaskEvent::TASK_STARTED, TaskEvent::TASK_DONE}));
}

TEST_F(FeatureDatabaseLoadingTest, DisposeStopsTheWorkerWithATaskRunning) {
    const TestFeatureLoaderPtr a = loaderNamed("A");
    a->setGated(true);
    holder.db->addLoader(a);
    const RecordingRequestListenerPtr r = requested(roadBlock());
    ASSERT_TRUE(a->waitForEntered(1));
    // The gate opens only after dispose has begun waiting for the worker.
    const lang::ThreadPtr opener(new lang::Thread(velmo::test::TestRunnable::make([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        a->release();
    }),
                                                velmo::test::str("opener")));
    opener->start();
    holder.db->dispose();
    opener->join();
    EXPECT_EQ(r->kinds().back(), RequestEvent::REQUESTS_DONE);
    EXPECT_TRUE(holder.db->getLoader(velmo::test::str("A")).isNull());
    EXPECT_EQ(a->disposals(), 1);
}

}  // namespace
