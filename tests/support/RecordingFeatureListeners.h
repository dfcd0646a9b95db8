#pragma once
// Listeners of the feature database, its loaders and its requests that record each event: its
// kind, the runtime thread it came on and the objects it carries (not counted: the event's
// sender may hold the listener). Each can throw on the events of chosen kinds.
#include <cstdint>
#include <string>

#include "support/EventRecorder.h"
#include "tolv/base/java/lang/Thread.h"
#include "toolkit/feature/FeatureDatabaseEvent.h"
#include "toolkit/feature/FeatureDatabaseListener.h"
#include "toolkit/feature/loader/FeatureLoaderEvent.h"
#include "toolkit/feature/loader/FeatureLoaderListener.h"
#include "toolkit/feature/loader/RequestEvent.h"
#include "toolkit/feature/loader/RequestListener.h"

namespace velmo::test {

struct RequestEventRecord {
    std::int32_t kind;
    const ::tolv::base::java::lang::Thread* thread;
    const ::tolv::base::java::lang::Object* request;
    ::tolv::base::java::lang::ThrowablePtr error;
};

struct LoaderEventRecord {
    std::int32_t kind;
    const ::tolv::base::java::lang::Thread* thread;
    const ::tolv::base::java::lang::Object* loader;
};

struct DatabaseEventRecord {
    std::int32_t kind;
    const ::tolv::base::java::lang::Thread* thread;
    const ::tolv::base::java::lang::Object* source;
    const ::tolv::base::java::lang::Object* collection;
    const ::tolv::base::java::lang::Object* loader;
};

class RecordingRequestListener;
using RecordingRequestListenerPtr =
    ::tolv::base::java::lang::TypedPtr<RecordingRequestListener, ::tolv::base::java::lang::ObjectPtr>;
class RecordingRequestListener
    : public ::tolv::base::java::lang::Extends<RecordingRequestListener, ::tolv::base::java::lang::Object,
                                               ::com::kest::map::tarnel::feature::loader::RequestListener>,
      public EventRecorder<RequestEventRecord> {
    TOLV_CLASS(RecordingRequestListener, "velmo.test.RecordingRequestListener", None)
public:
    RecordingRequestListener() = default;
    RecordingRequestListener(const RecordingRequestListener&) = delete;

    void requestEvent(const ::com::kest::map::tarnel::feature::loader::RequestEventPtr& event) override {
        record({event->type, ::tolv::base::java::lang::Thread::currentThread().get(), event->request.get(), event->error},
               "request listener refused " + std::to_string(event->type));
    }

    ::com::kest::map::tarnel::feature::loader::RequestListenerPtr asListener() {
        return ::com::kest::map::tarnel::feature::loader::RequestListenerPtr(this);
    }
};

class RecordingLoaderListener;
using RecordingLoaderListenerPtr =
    ::tolv::base::java::lang::TypedPtr<RecordingLoaderListener, ::tolv::base::java::lang::ObjectPtr>;
class RecordingLoaderListener
    : public ::tolv::base::java::lang::Extends<RecordingLoaderListener, ::tolv::base::java::lang::Object,
                                               ::com::kest::map::tarnel::feature::loader::FeatureLoaderListener>,
      public EventRecorder<LoaderEventRecord> {
    TOLV_CLASS(RecordingLoaderListener, "velmo.test.RecordingLoaderListener", None)
public:
    RecordingLoaderListener() = default;
    RecordingLoaderListener(const RecordingLoaderListener&) = delete;

    void loaderEvent(const ::com::kest::map::tarnel::feature::loader::FeatureLoaderEventPtr& event) override {
        record({event->type, ::tolv::base::java::lang::Thread::currentThread().get(), event->loader.get()},
               "loader listener refused " + std::to_string(event->type));
    }

    ::com::kest::map::tarnel::feature::loader::FeatureLoaderListenerPtr asListener() {
        return ::com::kest::map::tarnel::feature::loader::FeatureLoaderListenerPtr(this);
    }
};

class RecordingDatabaseListener;
using RecordingDatabaseListenerPtr =
    ::tolv::base::java::lang::TypedPtr<RecordingDatabaseListener, ::tolv::base::java::lang::ObjectPtr>;
class RecordingDatabaseListener
    : public ::tolv::base::java::lang::Extends<RecordingDatabaseListener, ::tolv::base::java::lang::Object,
                                               ::com::kest::map::tarnel::feature::FeatureDatabaseListener>,
      public EventRecorder<DatabaseEventRecord> {
    TOLV_CLASS(RecordingDatabaseListener, "velmo.test.RecordingDatabaseListener", None)
public:
    RecordingDatabaseListener() = default;
    RecordingDatabaseListener(const RecordingDatabaseListener&) = delete;

    void databaseEvent(const ::com::kest::map::tarnel::feature::FeatureDatabaseEventPtr& event) override {
        record({event->type, ::tolv::base::java::lang::Thread::currentThread().get(), event->source.get(),
                event->collection.get(), event->loader.get()},
               "database listener refused " + std::to_string(event->type));
    }

    ::com::kest::map::tarnel::feature::FeatureDatabaseListenerPtr asListener() {
        return ::com::kest::map::tarnel::feature::FeatureDatabaseListenerPtr(this);
    }
};

}  // namespace velmo::test
