#pragma once
// The street map renderable over a real feature database, configured from SDF theme texts, with
// an engine and a label matcher that write their frame calls into the stub layers' trace.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debug/Debug.h"
#include "support/ExtendedRecordingEngine.h"
#include "support/SdfValues.h"
#include "support/StubMapLayer.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/layout/labeling/LabelMatcher.h"
#include "toolkit/layout/street/StreetMapRenderable.h"
#include "toolkit/render/RenderContext.h"
#include "toolkit/render/RenderableDoubles.h"
#include "toolkit/render/RenderableListener.h"

namespace velmo::test {

// Records beginFrame, endFrame, setQuality and setMapRenderable into the stub trace as "engine:...".
class TracingEngine;
using TracingEnginePtr = ::tolv::base::java::lang::TypedPtr<TracingEngine, ExtendedRecordingEnginePtr>;
class TracingEngine : public ::tolv::base::java::lang::Extends<TracingEngine, ExtendedRecordingEngine> {
    TOLV_CLASS(TracingEngine, "velmo.test.TracingEngine", None)
public:
    TracingEngine() { setBounds(0, 0, 100, 80); }
    void beginFrame() override { StubMapLayer::trace("engine:beginFrame"); }
    void endFrame() override { StubMapLayer::trace("engine:endFrame"); }
    void setQuality(std::int32_t q) override {
        ExtendedRecordingEngine::setQuality(q);
        StubMapLayer::trace("engine:setQuality(" + std::to_string(q) + ")");
    }
    void setMapRenderable(const render::RenderablePtr& renderable) override {
        ExtendedRecordingEngine::setMapRenderable(renderable);
        StubMapLayer::trace("engine:setMapRenderable");
    }
};

// Records the frame's reset and label painting as "matcher:...".
class TracingMatcher;
using TracingMatcherPtr =
    ::tolv::base::java::lang::TypedPtr<TracingMatcher, ::com::kest::map::tarnel::layout::labeling::LabelMatcherPtr>;
class TracingMatcher
    : public ::tolv::base::java::lang::Extends<TracingMatcher, ::com::kest::map::tarnel::layout::labeling::LabelMatcher> {
    TOLV_CLASS(TracingMatcher, "velmo.test.TracingMatcher", None)
public:
    void reset() override {
        LabelMatcher::reset();
        StubMapLayer::trace("matcher:reset");
    }
    void paintLabels(const render::RenderContextPtr& context, const render::RenderEnginePtr& engine) override {
        LabelMatcher::paintLabels(context, engine);
        StubMapLayer::trace("matcher:paintLabels");
    }
};

// A real database that also keeps every block handed to loadAsync and abort, passing them on
// only when forward is set.
class RecordingDatabase;
using RecordingDatabasePtr =
    ::tolv::base::java::lang::TypedPtr<RecordingDatabase, ::com::kest::map::tarnel::feature::FeatureDatabasePtr>;
class RecordingDatabase
    : public ::tolv::base::java::lang::Extends<RecordingDatabase, ::com::kest::map::tarnel::feature::FeatureDatabase> {
    TOLV_CLASS(RecordingDatabase, "velmo.test.RecordingDatabase", None)
public:
    using BlockPtr = ::com::kest::map::tarnel::feature::loader::FeatureLoadBlockPtr;
    void loadAsync(const BlockPtr& block,
                   const ::com::kest::map::tarnel::feature::loader::RequestListenerPtr& listener) override {
        {
            std::lock_guard<std::mutex> locked(mutex);
            asyncBlocks.push_back(block);
        }
        if (forward) FeatureDatabase::loadAsync(block, listener);
    }
    void load(const BlockPtr& block) override {
        {
            std::lock_guard<std::mutex> locked(mutex);
            syncBlocks.push_back(block);
        }
        FeatureDatabase::load(block);
    }
    void abort(const BlockPtr& block) override {
        {
            std::lock_guard<std::mutex> locked(mutex);
            aborted.push_back(block);
        }
        FeatureDatabase::abort(block);
    }
    std::atomic<bool> forward{false};
    std::mutex mutex;
    std::vector<BlockPtr> asyncBlocks;
    std::vector<BlockPtr> syncBlocks;
    std::vector<BlockPtr> aborted;
};

class StreetMapFixture : public ::testing::Test {
protected:
    using StreetMapRenderable = ::com::kest::map::tarnel::layout::street::StreetMapRenderable;
    using StreetMapRenderablePtr = ::com::kest::map::tarnel::layout::street::StreetMapRenderablePtr;

    StreetMapFixture()
        : db(new RecordingDatabase()),
          map(new StreetMapRenderable()),
          engine(new TracingEngine()),
          context(new render::RenderContext()) {
        map->setFeatureDatabase(db);
        map->labelMatcher = TracingMatcherPtr(new TracingMatcher());
    }
    ~StreetMapFixture() override {
        ::com::kest::debug::Debug::setLogWriter(::com::kest::debug::LogWriterPtr());
        if (!map->layers.isNull()) map->dispose();
        db->dispose();
    }

    EventLogPtr listen() {
        const EventLogPtr l(new EventLog());
        map->addRenderableListener(render::RenderableListenerPtr(::tolv::base::java::lang::ObjectPtr(l)));
        return l;
    }

    // The kinds of the events heard, from the index from on.
    static std::vector<std::int32_t> kindsOf(const EventLogPtr& log, std::size_t from = 0) {
        std::vector<std::int32_t> kinds;
        const std::vector<EventLog::Entry> entries = log->entries();
        for (std::size_t i = from; i < entries.size(); ++i) kinds.push_back(entries[i].kind);
        return kinds;
    }

    void configure(const std::string& theme) { map->init(parsedText(theme), {}); }

    // The trace of one paint, from a fresh start.
    std::vector<std::string> paintTrace() {
        StubMapLayer::takeTrace();
        map->paint(context, engine);
        return StubMapLayer::takeTrace();
    }

    // A stub layer node.
    static std::string stub(const std::string& keys = "") { return "{ class = \"velmo.test.StubMapLayer\" " + keys + " }"; }

    const RecordingDatabasePtr db;
    const StreetMapRenderablePtr map;
    const TracingEnginePtr engine;
    const render::RenderContextPtr context;
};

}  // namespace velmo::test
