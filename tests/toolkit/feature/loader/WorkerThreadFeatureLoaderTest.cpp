#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../DatabaseSamples.h"
#include "support/CapturingLogWriter.h"
#include "support/RecordingFeatureListeners.h"
#include "support/RuntimeText.h"
#include "support/StdoutCapture.h"
#include "support/WaitFor.h"
#include "tolv/base/java/lang/Thread.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/feature/loader/FeatureLoaderEvent.h"
#include "toolkit/feature/loader/LoadStatus.h"
#include "toolkit/feature/loader/RequestEvent.h"

namespace lang = tolv::base::java::lang;
using namespace com::kest::map::tarnel;
using feature::loader::FeatureLoaderEvent;
using feature::loader::FeatureLoadBlockPtr;
using feature::loader::RequestEvent;
using velmo::test::RecordingLoaderListener;
using velmo::test::RecordingLoaderListenerPtr;
using velmo::test::RecordingRequestListener;
using velmo::test::RecordingRequestListenerPtr;
using velmo::test::str;
using velmo::test::TestFeatureLoader;
using velmo::test::TestFeatureLoaderPtr;
using velmo::test::utf8;
using velmo::test::waitFor;
using velmo::test::database::blockOf;
using velmo::test::database::DatabaseHolder;
using velmo::test::database::loaderNamed;
using velmo::test::database::requestOf;
using velmo::test::database::roadBlock;

namespace {

using Kinds = std::vector<std::int32_t>;

class WorkerThreadFeatureLoaderTest : public testing::Test {
protected:
    WorkerThreadFeatureLoaderTest() {
        loader->addFeatures("road", 1);
        loader->addLoaderListener(loaderEvents->asListener());
        holder.db->addLoader(loader);
    }

    // A request listener that has seen the request end.
    RecordingRequestListenerPtr requested(const FeatureLoadBlockPtr& block) {
        const RecordingRequestListenerPtr r(new RecordingRequestListener());
        holder.db->loadAsync(block, r->asListener());
        return r;
    }

    static bool ended(const RecordingRequestListenerPtr& r) {
        const Kinds k = r->kinds();
        return !k.empty() && k.back() == RequestEvent::REQUESTS_DONE;
    }

    std::int32_t importsDone() const {
        std::int32_t n = 0;
        for (std::int32_t k : loaderEvents->kinds()) n += k == FeatureLoaderEvent::IMPORT_DONE ? 1 : 0;
        return n;
    }

    DatabaseHolder holder;
    const TestFeatureLoaderPtr loader = loaderNamed("L");
    const RecordingLoaderListenerPtr loaderEvents{new RecordingLoaderListener()};
};

TEST_F(WorkerThreadFeatureLoaderTest, ImportRunsOnceBeforeTheFirstAcceptedBlock) {
    loader->setIncludes(lang::StringArrayPtr(new lang::StringArray({str("road")})));
    holder.db->load(blockOf({requestOf("rail", 1.0)}));  // refused
    EXPECT_EQ(loader->imports(), 0);
    EXPECT_EQ(loader->refusals(), 1);
    EXPECT_TRUE(loaderEvents->kinds().empty());
    holder.db->load(roadBlock());
    holder.db->load(roadBlock());
    EXPECT_EQ(loader->imports(), 1);
    EXPECT_EQ(importsDone(), 1);
    EXPECT_EQ(loader->loadedBlocks(), 2);
    // One step per feature added.
    EXPECT_EQ(loaderEvents->kinds(), (Kinds{FeatureLoaderEvent::IMPORT_DONE, FeatureLoaderEvent::LOADING_STEP,
                                            FeatureLoaderEvent::LOADING_STEP}));
}

TEST_F(WorkerThreadFeatureLoaderTest, SynchronousLoadRunsOnTheCallerWithoutTask) {
    const RecordingRequestListenerPtr never(new RecordingRequestListener());
    holder.db->load(roadBlock());
    ASSERT_EQ(loader->loadThreads().size(), 1u);
    EXPECT_EQ(loader->loadThreads()[0], lang::Thread::currentThread().get());
    EXPECT_FALSE(loader->isAborted());
    EXPECT_TRUE(loader->currentTask.isNull());
    EXPECT_TRUE(holder.db->workerThread.isNull());  // no task was queued
    EXPECT_TRUE(holder.db->pendingRequests->isEmpty());
}

TEST_F(WorkerThreadFeatureLoaderTest, AsynchronousRequestRunsOnTheWorker) {
    const RecordingRequestListenerPtr r = requested(roadBlock());
    ASSERT_TRUE(waitFor([&] { return ended(r); }));
    const auto events = r->events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, RequestEvent::REQUESTS_STARTED);
    EXPECT_EQ(events[0].thread, lang::Thread::currentThread().get());
    EXPECT_EQ(events[1].kind, RequestEvent::REQUESTS_STEP);
    EXPECT_NE(events[1].thread, lang::Thread::currentThread().get());
    EXPECT_EQ(utf8(const_cast<lang::Thread*>(events[2].thread)->getName()), "FeatureLoaderThread");
    ASSERT_TRUE(waitFor([&] { return loader->requestTasks->isEmpty(); }));
    EXPECT_EQ(loader->getCollection(str("road"))->getFeatureCount(), 1);
}

TEST_F(WorkerThreadFeatureLoaderTest, AbortingAQueuedRequestEndsItAtOnce) {
    loader->setGated(true);
    const FeatureLoadBlockPtr first = roadBlock();
    const FeatureLoadBlockPtr second = roadBlock();
    const RecordingRequestListenerPtr running = requested(first);
    ASSERT_TRUE(loader->waitForEntered(1));
    const RecordingRequestListenerPtr queued = requested(second);
    ASSERT_TRUE(loader->requestTasks->containsKey(second));
    holder.db->abort(second);
    // Reported on this thread before abort returned: STARTED from the database, then its DONE.
    EXPECT_EQ(queued->kinds(), (Kinds{RequestEvent::REQUESTS_STARTED, RequestEvent::REQUESTS_DONE}));
    EXPECT_EQ(queued->events()[1].thread, lang::Thread::currentThread().get());
    EXPECT_FALSE(loader->requestTasks->containsKey(second));
    loader->release();
    ASSERT_TRUE(waitFor([&] { return ended(running); }));
    EXPECT_EQ(loader->loadedBlocks(), 1);
}

TEST_F(WorkerThreadFeatureLoaderTest, AbortingARunningRequestRegistersNothing) {
    loader->setTiledRequests(true);
    loader->setGated(true);
    const RecordingRequestListenerPtr r = requested(roadBlock());
    ASSERT_TRUE(loader->waitForEntered(1));
    holder.db->abortAll();
    loader->release();
    ASSERT_TRUE(waitFor([&] { return ended(r); }));
    EXPECT_TRUE(loader->sawAbort());
    // The tiles were not marked: the same block loads again.
    holder.db->load(roadBlock());
    EXPECT_EQ(loader->loadedBlocks(), 2);
    holder.db->load(roadBlock());
    EXPECT_EQ(loader->loadedBlocks(), 2);
}

TEST_F(WorkerThreadFeatureLoaderTest, LoadStatusFollowsTheRunningTask) {
    const feature::loader::LoadStatusPtr status(new feature::loader::LoadStatus());
    loader->getLoadStatus(status);
    EXPECT_EQ(status->loading, 0);
    EXPECT_EQ(status->progress, 0.0);
    EXPECT_EQ(utf8(status->text), "Loading");
    loader->setGated(true);
    const RecordingRequestListenerPtr r = requested(roadBlock());
    ASSERT_TRUE(loader->waitForEntered(1));
    loader->getLoadStatus(status);
    EXPECT_EQ(status->loading, 1);
    loader->release();
    ASSERT_TRUE(waitFor([&] { return ended(r); }));
    ASSERT_TRUE(waitFor([&] {
        loader->getLoadStatus(status);
        return status->loading == 0;
    }));
}

TEST_F(WorkerThreadFeatureLoaderTest, RequestsAfterDisposeOrWhileDetachedAreIgnored) {
    const TestFeatureLoaderPtr detached = loaderNamed("D");
    detached->load(roadBlock(), holder.db);
    EXPECT_TRUE(detached->requestTasks->isEmpty());
    loader->dispose();
    EXPECT_TRUE(loader->disposed);
    loader->load(roadBlock(), holder.db);
    EXPECT_TRUE(loader->requestTasks->isEmpty());
}

TEST_F(WorkerThreadFeatureLoaderTest, ThrowingLoadsEndAsErrorsAndTheWorkerGoesOn) {
    const auto log = velmo::test::CapturingLogWriter::install();
    for (const auto mode : {TestFeatureLoader::ThrowMode::Text, TestFeatureLoader::ThrowMode::Exception}) {
        loader->setThrowMode(mode);
        const RecordingRequestListenerPtr failing = requested(roadBlock());
        ASSERT_TRUE(waitFor([&] { return ended(failing); }));
        EXPECT_EQ(failing->kinds(), (Kinds{RequestEvent::REQUESTS_STARTED, RequestEvent::REQUESTS_DONE}));
        ASSERT_TRUE(waitFor([&] { return loader->requestTasks->isEmpty(); }));
        EXPECT_TRUE(loader->currentTask.isNull());
    }
    loader->setThrowMode(TestFeatureLoader::ThrowMode::None);
    const RecordingRequestListenerPtr next = requested(roadBlock());
    ASSERT_TRUE(waitFor([&] { return ended(next); }));
    EXPECT_EQ(loader->loadedBlocks(), 1);
}

TEST_F(WorkerThreadFeatureLoaderTest, FailedImportIsDoneOnceAndNotRetried) {
    const auto log = velmo::test::CapturingLogWriter::install();
    loader->setThrowMode(TestFeatureLoader::ThrowMode::Import);
    velmo::test::StdoutCapture out;
    const RecordingRequestListenerPtr first = requested(roadBlock());
    ASSERT_TRUE(waitFor([&] { return ended(first); }));
    EXPECT_NE(out.text().find("import failed"), std::string::npos);  // the error's stack trace
    EXPECT_EQ(importsDone(), 1);
    EXPECT_EQ(loader->loadedBlocks(), 0);
    loader->setThrowMode(TestFeatureLoader::ThrowMode::None);
    holder.db->load(roadBlock());
    EXPECT_EQ(loader->imports(), 1);
    EXPECT_EQ(importsDone(), 1);
    EXPECT_EQ(loader->loadedBlocks(), 1);
    EXPECT_TRUE(loader->imported);
}

TEST_F(WorkerThreadFeatureLoaderTest, SynchronousLoadPassesTheThrowOn) {
    loader->setThrowMode(TestFeatureLoader::ThrowMode::Exception);
    EXPECT_THROW(holder.db->load(roadBlock()), lang::ExceptionPtr);
    EXPECT_EQ(holder.db->loadingCounter->get(), 0);
    EXPECT_TRUE(loader->currentTask.isNull());
}

}  // namespace
