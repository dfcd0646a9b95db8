#include <gtest/gtest.h>

#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/feature/loader/FeatureLoadBlock.h"
#include "toolkit/feature/loader/FeatureLoaderEvent.h"
#include "toolkit/feature/loader/LoadStatus.h"
#include "toolkit/feature/loader/RequestEvent.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::feature::loader::FeatureLoadBlock;
using com::kest::map::tarnel::feature::loader::FeatureLoadBlockPtr;
using com::kest::map::tarnel::feature::loader::FeatureLoaderEvent;
using com::kest::map::tarnel::feature::loader::FeatureLoaderEventPtr;
using com::kest::map::tarnel::feature::loader::FeatureLoaderPtr;
using com::kest::map::tarnel::feature::loader::LoadStatus;
using com::kest::map::tarnel::feature::loader::LoadStatusPtr;
using com::kest::map::tarnel::feature::loader::RequestEvent;
using com::kest::map::tarnel::feature::loader::RequestEventPtr;
using velmo::test::str;
using velmo::test::utf8;

TEST(LoaderEventTest, KindTexts) {
    struct Case {
        std::int32_t kind;
        const char* request;
        const char* loader;
    };
    const Case cases[] = {
        {0, "INVALID (0)", "INVALID (0)"},
        {RequestEvent::REQUESTS_STARTED, "REQUESTS STARTED", "IMPORT STARTED"},
        {RequestEvent::REQUESTS_STEP, "REQUESTS STEP", "IMPORT DONE"},
        {RequestEvent::REQUESTS_DONE, "REQUESTS DONE", "LOADING STARTED"},
        {RequestEvent::REQUESTS_ABORTED, "REQUESTS ABORTED", "LOADING STEP"},
        {RequestEvent::REQUESTS_ERROR, "REQUESTS ERROR", "LOADING DONE"},
        {6, "INVALID (6)", "MODIFIED"},
        {7, "INVALID (7)", "INVALID (7)"},
        {-3, "INVALID (-3)", "INVALID (-3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(utf8(RequestEventPtr(new RequestEvent(FeatureLoadBlockPtr(), c.kind))->toString()), c.request);
        EXPECT_EQ(utf8(FeatureLoaderEventPtr(new FeatureLoaderEvent(FeatureLoaderPtr(), c.kind))->toString()),
                  c.loader);
    }
    EXPECT_EQ(FeatureLoaderEvent::IMPORT_STARTED, 1);
    EXPECT_EQ(FeatureLoaderEvent::IMPORT_DONE, 2);
    EXPECT_EQ(FeatureLoaderEvent::LOADING_STARTED, 3);
    EXPECT_EQ(FeatureLoaderEvent::LOADING_STEP, 4);
    EXPECT_EQ(FeatureLoaderEvent::LOADING_DONE, 5);
    EXPECT_EQ(FeatureLoaderEvent::MODIFIED, 6);
}

TEST(LoaderEventTest, Constructors) {
    const RequestEventPtr empty(new RequestEvent());
    EXPECT_EQ(empty->type, 0);
    EXPECT_TRUE(empty->request.isNull());
    EXPECT_TRUE(empty->error.isNull());
    EXPECT_EQ(utf8(empty->toString()), "INVALID (0)");

    const FeatureLoadBlockPtr block(new FeatureLoadBlock());
    const lang::ThrowablePtr failure(new lang::Exception(str("broken")));
    const RequestEventPtr failed(new RequestEvent(block, failure));
    EXPECT_EQ(failed->type, RequestEvent::REQUESTS_ERROR);
    EXPECT_EQ(failed->request.get(), block.get());
    EXPECT_EQ(failed->error.get(), failure.get());
    EXPECT_EQ(utf8(failed->toString()), "REQUESTS ERROR");

    const RequestEventPtr step(new RequestEvent(block, RequestEvent::REQUESTS_STEP));
    EXPECT_EQ(step->request.get(), block.get());
    EXPECT_TRUE(step->error.isNull());

    const FeatureLoaderEventPtr loaderEvent(new FeatureLoaderEvent());
    EXPECT_EQ(loaderEvent->type, 0);
    EXPECT_TRUE(loaderEvent->loader.isNull());
    EXPECT_EQ(utf8(loaderEvent->toString()), "INVALID (0)");
}

// Equality is identity: a copy has the same fields and is another object.
TEST(LoaderEventTest, CopiesAreNotEqual) {
    const FeatureLoadBlockPtr block(new FeatureLoadBlock());
    const RequestEventPtr event(new RequestEvent(block, lang::ThrowablePtr(new lang::Exception())));
    const RequestEventPtr copy(lang::ObjectPtr(event->newCopy()));
    EXPECT_NE(copy.get(), event.get());
    EXPECT_EQ(copy->type, RequestEvent::REQUESTS_ERROR);
    EXPECT_EQ(copy->request.get(), block.get());
    EXPECT_EQ(copy->error.get(), event->error.get());
    EXPECT_FALSE(event->equals(copy));
    EXPECT_TRUE(event->equals(event));

    const FeatureLoaderEventPtr loaderEvent(new FeatureLoaderEvent(FeatureLoaderPtr(), FeatureLoaderEvent::MODIFIED));
    const FeatureLoaderEventPtr loaderCopy(lang::ObjectPtr(loaderEvent->newCopy()));
    EXPECT_EQ(loaderCopy->type, FeatureLoaderEvent::MODIFIED);
    EXPECT_FALSE(loaderEvent->equals(loaderCopy));
}

TEST(LoaderEventTest, FreshLoadStatus) {
    const LoadStatusPtr status(new LoadStatus());
    EXPECT_EQ(status->loading, 0);
    EXPECT_EQ(status->progress, 0.0);
    EXPECT_TRUE(status->text.isNull());
    status->loading = 1;
    status->progress = 0.5;
    status->text = str("Loading");
    const LoadStatusPtr copy(lang::ObjectPtr(status->newCopy()));
    EXPECT_EQ(copy->loading, 1);
    EXPECT_EQ(copy->progress, 0.5);
    EXPECT_EQ(copy->text.get(), status->text.get());
}
