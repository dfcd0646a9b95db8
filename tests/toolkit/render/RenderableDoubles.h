#pragma once
// Listener, observer and renderable doubles for the paint-protocol tests.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/render/Renderable.h"
#include "toolkit/render/RenderableEvent.h"
#include "toolkit/render/RenderableListener.h"
#include "toolkit/render/RenderableObserver.h"

namespace velmo::test {

namespace render = ::com::kest::map::tarnel::render;

class EventLog;
using EventLogPtr = ::tolv::base::java::lang::TypedPtr<EventLog, ::tolv::base::java::lang::ObjectPtr>;

// Records every event with its kind and source; an optional action runs on each delivery.
class EventLog
    : public ::tolv::base::java::lang::Extends<EventLog, ::tolv::base::java::lang::Object, render::RenderableListener> {
    TOLV_CLASS(EventLog, "velmo.test.EventLog", None)
public:
    struct Entry {
        std::int32_t kind;
        render::Renderable* source;
    };
    EventLog() = default;
    EventLog(const EventLog&) = delete;

    void renderableChanged(const render::RenderableEventPtr& event) override {
        {
            std::lock_guard<std::mutex> locked(mutex_);
            entries_.push_back({event->kind, event->source.get()});
        }
        if (onEvent) onEvent(event);
    }
    std::vector<Entry> entries() const {
        std::lock_guard<std::mutex> locked(mutex_);
        return entries_;
    }
    std::size_t count() const { return entries().size(); }

    std::function<void(const render::RenderableEventPtr&)> onEvent;

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

class FixedObserver;
using FixedObserverPtr = ::tolv::base::java::lang::TypedPtr<FixedObserver, ::tolv::base::java::lang::ObjectPtr>;

class FixedObserver : public ::tolv::base::java::lang::Extends<FixedObserver, ::tolv::base::java::lang::Object,
                                                                  render::RenderableObserver> {
    TOLV_CLASS(FixedObserver, "velmo.test.FixedObserver", None)
public:
    explicit FixedObserver(bool a) : answer(a) {}
    FixedObserver(const FixedObserver&) = delete;
    bool isAbortRequested() override {
        asked.fetch_add(1);
        return answer.load();
    }
    std::atomic<bool> answer;
    std::atomic<int> asked{0};
};

// A renderable whose content runs a given step and counts its paints.
class ScriptedRenderable : public render::Renderable {
public:
    void paintContent(const render::RenderContextPtr&, const render::RenderEnginePtr&) override {
        contents.fetch_add(1);
        if (content) content();
    }
    std::function<void()> content;
    std::atomic<int> contents{0};
};

}  // namespace velmo::test
