// The render base against plain loops over the same work in the same process:
// - requestRender of a renderable with four listeners (a new event, the copy of the listener list
//   under its monitor, four calls) against a loop calling the same four listeners from a
//   std::vector with one prepared event;
// - getStringBounds of a three-line text of 30 characters on the empty engine (pooled tokenizer,
//   metrics through virtual calls) against a loop that splits the same UTF-16 text at line breaks
//   and adds 7 per character.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/render/Renderable.h"
#include "toolkit/render/RenderableEvent.h"
#include "toolkit/render/RenderableListener.h"
#include "toolkit/render/debug/RenderEngineEmpty.h"

namespace {

namespace java = tolv::base::java;
namespace render = com::kest::map::tarnel::render;

class CountingListener;
using CountingListenerPtr = java::lang::TypedPtr<CountingListener, java::lang::ObjectPtr>;

class CountingListener
    : public java::lang::Extends<CountingListener, java::lang::Object, render::RenderableListener> {
    TOLV_CLASS(CountingListener, "velmo.bench.CountingListener", None)
public:
    CountingListener() = default;
    CountingListener(const CountingListener&) = delete;
    void renderableChanged(const render::RenderableEventPtr& event) override { count += event->kind; }
    std::int64_t count = 0;
};

class Plain : public render::Renderable {
public:
    void paintContent(const render::RenderContextPtr&, const render::RenderEnginePtr&) override {}
};

void BM_ToolkitRequestRender(benchmark::State& state) {
    const render::RenderablePtr r(new Plain());
    std::vector<CountingListenerPtr> listeners;
    for (int i = 0; i < 4; ++i) {
        listeners.emplace_back(new CountingListener());
        r->addRenderableListener(listeners.back());
    }
    for (auto _ : state) r->requestRender();
    benchmark::DoNotOptimize(listeners[0]->count);
    r->dispose();
}

void BM_ReferenceRequestRender(benchmark::State& state) {
    const render::RenderablePtr r(new Plain());
    std::vector<render::RenderableListenerPtr> listeners;
    std::vector<CountingListenerPtr> counting;
    for (int i = 0; i < 4; ++i) {
        counting.emplace_back(new CountingListener());
        listeners.emplace_back(counting.back());
    }
    const render::RenderableEventPtr event(new render::RenderableEvent(r, 1));
    for (auto _ : state) {
        for (const auto& l : listeners) l->renderableChanged(event);
    }
    benchmark::DoNotOptimize(counting[0]->count);
}

// 30 characters on three lines.
const char16_t kText[] = u"Main Street 12\nCity\nNorth gate 1";

void BM_ToolkitStringBounds(benchmark::State& state) {
    const render::RenderEnginePtr e(new render::debug::RenderEngineEmpty());
    const java::lang::StringPtr text(new java::lang::String(kText));
    const com::kest::map::tarnel::geo::BoundingBoxPtr out(new com::kest::map::tarnel::geo::BoundingBox());
    for (auto _ : state) {
        e->getStringBounds(text, 2.0, out);
        benchmark::DoNotOptimize(out->width);
    }
}

void BM_ReferenceStringBounds(benchmark::State& state) {
    const std::u16string text(kText);
    double width = 0.0, height = 0.0;
    for (auto _ : state) {
        double widest = 0.0;
        int lines = 0;
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find_first_of(u"\n\r", start), text.size());
            if (end > start) {
                widest = std::max(widest, 7.0 * static_cast<double>(end - start));
                ++lines;
            }
            start = end + 1;
        }
        width = widest + 4.0;
        height = lines * 14.0;
        benchmark::DoNotOptimize(width);
        benchmark::DoNotOptimize(height);
    }
}

}  // namespace

BENCHMARK(BM_ToolkitRequestRender);
BENCHMARK(BM_ReferenceRequestRender);
BENCHMARK(BM_ToolkitStringBounds);
BENCHMARK(BM_ReferenceStringBounds);

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Toolkit", "Reference"); }
