#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "RenderableDoubles.h"
#include "toolkit/render/RenderableStack.h"
#include "toolkit/render/debug/RenderEngineEmpty.h"

using namespace com::kest::map::tarnel::render;
using velmo::test::EventLog;
using velmo::test::EventLogPtr;
using velmo::test::ScriptedRenderable;

namespace {

using ScriptedPtr = tolv::base::java::lang::TypedPtr<ScriptedRenderable, RenderablePtr>;

// Another thread aborts a paint whose content polls for the abort between its steps.
TEST(RenderableThreadsTest, AbortFromAnotherThreadStopsARunningPaint) {
    const ScriptedPtr r(new ScriptedRenderable());
    std::atomic<bool> started{false};
    std::atomic<int> steps{0};
    r->content = [&] {
        started = true;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!r->isRenderingAborted() && std::chrono::steady_clock::now() < limit) {
            steps.fetch_add(1);
            std::this_thread::yield();
        }
    };
    const RenderContextPtr context(new RenderContext());
    const RenderEnginePtr engine(new debug::RenderEngineEmpty());
    std::thread painter([&] { r->paint(context, engine); });
    while (!started) std::this_thread::yield();
    std::thread aborter([&] { r->abortRendering(); });
    aborter.join();
    painter.join();
    EXPECT_FALSE(r->isPainting());
    EXPECT_TRUE(r->isRenderingAborted());
}

// Loader-like threads request renders of stacked children while the painting thread paints.
TEST(RenderableThreadsTest, RequestsFromLoaderThreadsDuringPaints) {
    const RenderableStackPtr stack(new RenderableStack());
    const ScriptedPtr children[2] = {ScriptedPtr(new ScriptedRenderable()), ScriptedPtr(new ScriptedRenderable())};
    for (const ScriptedPtr& c : children) stack->addRenderable(c);
    const EventLogPtr log(new EventLog());
    stack->addRenderableListener(log);
    const std::size_t before = log->count();

    constexpr int kThreads = 3;
    constexpr int kRequests = 200;
    std::atomic<bool> go{false};
    std::vector<std::thread> loaders;
    for (int t = 0; t < kThreads; ++t) {
        loaders.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kRequests; ++i) children[t % 2]->requestRender();
        });
    }
    const RenderContextPtr context(new RenderContext());
    const RenderEnginePtr engine(new debug::RenderEngineEmpty());
    go = true;
    for (int p = 0; p < 100; ++p) {
        stack->paint(context, engine);
        (void)stack->isChanged();
    }
    for (std::thread& l : loaders) l.join();
    EXPECT_EQ(log->count() - before, static_cast<std::size_t>(kThreads * kRequests));
    // Every request arrived after the last paint is still visible.
    children[0]->requestRender();
    EXPECT_TRUE(stack->isChanged());
    stack->paint(context, engine);
    EXPECT_FALSE(stack->isChanged());
    EXPECT_EQ(children[0]->contents.load(), 101);
    stack->dispose();
}

}  // namespace
