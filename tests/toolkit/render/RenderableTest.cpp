#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderableDoubles.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/render/RenderableStack.h"
#include "toolkit/render/debug/RenderEngineEmpty.h"

namespace lang = tolv::base::java::lang;
using namespace com::kest::map::tarnel::render;
using velmo::test::EventLog;
using velmo::test::EventLogPtr;
using velmo::test::FixedObserver;
using velmo::test::FixedObserverPtr;
using velmo::test::ScriptedRenderable;

namespace {

using ScriptedPtr = lang::TypedPtr<ScriptedRenderable, RenderablePtr>;

struct Paint {
    RenderContextPtr context{new RenderContext()};
    RenderEnginePtr engine{new debug::RenderEngineEmpty()};
    void operator()(const RenderablePtr& r) const { r->paint(context, engine); }
};

TEST(RenderableTest, NotificationAndListeners) {
    const ScriptedPtr r(new ScriptedRenderable());
    const EventLogPtr log(new EventLog());
    r->addRenderableListener(log);

    r->setNotifyEnabled(false);
    r->requestRender();
    EXPECT_FALSE(r->isChanged());
    EXPECT_EQ(log->count(), 0u);

    r->setNotifyEnabled(true);
    r->requestRender();
    EXPECT_TRUE(r->isChanged());
    ASSERT_EQ(log->count(), 1u);
    EXPECT_EQ(log->entries()[0].kind, 1);
    EXPECT_EQ(log->entries()[0].source, r.get());

    // Twice registered, twice told; one removal drops one registration.
    r->addRenderableListener(log);
    r->requestRender();
    EXPECT_EQ(log->count(), 3u);
    r->removeRenderableListener(log);
    r->requestRender();
    EXPECT_EQ(log->count(), 4u);
    r->removeAllRenderableListeners();
    r->requestRender();
    EXPECT_EQ(log->count(), 4u);

    Paint{}(r);
    EXPECT_FALSE(r->isChanged());
    EXPECT_EQ(r->contents.load(), 1);
}

TEST(RenderableTest, ListenerRemovingItselfDuringDelivery) {
    const ScriptedPtr r(new ScriptedRenderable());
    const EventLogPtr first(new EventLog());
    const EventLogPtr second(new EventLog());
    first->onEvent = [&](const RenderableEventPtr&) { r->removeRenderableListener(first); };
    r->addRenderableListener(first);
    r->addRenderableListener(second);
    r->requestRender();
    r->requestRender();
    EXPECT_EQ(first->count(), 1u);
    EXPECT_EQ(second->count(), 2u);
    first->onEvent = nullptr;
}

TEST(RenderableTest, EventTexts) {
    struct Case {
        std::int32_t kind;
        const char* text;
    };
    const Case cases[] = {{1, "CHECK RENDER REQUEST"}, {7, "INVALID (7)"}, {0, "INVALID (0)"}, {-2, "INVALID (-2)"}};
    for (const Case& c : cases) {
        const RenderableEventPtr e(new RenderableEvent(RenderablePtr(), c.kind));
        EXPECT_EQ(std::string(e->toString()->toUTF8()), c.text);
    }
}

TEST(RenderableTest, AbortWithAndWithoutObserver) {
    const Paint paint;
    const ScriptedPtr r(new ScriptedRenderable());
    EXPECT_FALSE(r->isRenderingAborted());
    r->abortRendering();
    EXPECT_TRUE(r->isRenderingAborted());
    paint(r);
    EXPECT_FALSE(r->isRenderingAborted());

    // The observer's true is kept until the next paint, even after it changes its mind.
    const FixedObserverPtr observer(new FixedObserver(true));
    r->setRenderableObserver(observer);
    EXPECT_TRUE(r->isRenderingAborted());
    observer->answer = false;
    EXPECT_TRUE(r->isRenderingAborted());
    EXPECT_EQ(observer->asked.load(), 1);
    paint(r);
    EXPECT_FALSE(r->isRenderingAborted());
    EXPECT_EQ(observer->asked.load(), 2);

    // A content step sees the abort of its own paint.
    bool seen = false;
    r->content = [&] {
        r->abortRendering();
        seen = r->isRenderingAborted();
    };
    paint(r);
    EXPECT_TRUE(seen);
    r->content = nullptr;
    paint(r);
    r->dispose();
    observer->answer = true;
    EXPECT_FALSE(r->isRenderingAborted());
}

TEST(RenderableTest, ThrowingContentEndsThePaint) {
    const ScriptedPtr r(new ScriptedRenderable());
    r->content = [] { throw lang::ExceptionPtr(new lang::Exception(lang::String::fromUTF8("broken"))); };
    EXPECT_THROW(Paint{}(r), lang::ExceptionPtr);
    EXPECT_FALSE(r->isPainting());

    const RenderablePtr bare(new Renderable());
    try {
        Paint{}(bare);
        ADD_FAILURE() << "no throw";
    } catch (const char* what) {
        EXPECT_STREQ(what, "NOT IMPLEMENTED");
    }
    EXPECT_FALSE(bare->isPainting());
}

TEST(RenderableTest, PaintingIsTrueOnlyDuringThePaint) {
    const ScriptedPtr r(new ScriptedRenderable());
    bool during = false;
    r->content = [&] { during = r->isPainting(); };
    EXPECT_FALSE(r->isPainting());
    Paint{}(r);
    EXPECT_TRUE(during);
    EXPECT_FALSE(r->isPainting());
}

TEST(RenderableStackTest, ChildrenRequestsAndChanges) {
    const RenderableStackPtr stack(new RenderableStack());
    const EventLogPtr log(new EventLog());
    stack->addRenderableListener(log);
    const ScriptedPtr a(new ScriptedRenderable());
    const ScriptedPtr b(new ScriptedRenderable());

    struct Step {
        const char* what;
        std::function<void()> run;
        std::size_t events;  // total so far
        Renderable* lastSource;
    };
    const Step steps[] = {
        {"add a", [&] { stack->addRenderable(a); }, 1, stack.get()},
        {"add a again", [&] { stack->addRenderable(a); }, 1, stack.get()},
        {"add b", [&] { stack->addRenderable(b); }, 2, stack.get()},
        {"child request forwarded with the child as source", [&] { b->requestRender(); }, 3, b.get()},
        {"remove an absent child", [&] { stack->removeRenderable(ScriptedPtr(new ScriptedRenderable())); }, 4,
         stack.get()},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.run();
        ASSERT_EQ(log->count(), s.events);
        EXPECT_EQ(log->entries().back().kind, 1);
        EXPECT_EQ(log->entries().back().source, s.lastSource);
    }
    EXPECT_TRUE(stack->containsRenderable(a));
    EXPECT_TRUE(stack->containsRenderable(b));

    // The stack is changed while a child is; painting the stack paints the children in order.
    Paint{}(stack);
    EXPECT_FALSE(stack->isChanged());
    b->requestRender();
    EXPECT_TRUE(stack->isChanged());
    std::vector<std::string> order;
    a->content = [&] { order.push_back("a"); };
    b->content = [&] { order.push_back("b"); };
    Paint{}(stack);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(stack->isChanged());

    const com::kest::map::tarnel::util::ObjectEnumerationPtr children = stack->getRenderables();
    EXPECT_EQ(children->nextElement().get(), a.get());
    EXPECT_EQ(children->nextElement().get(), b.get());
    EXPECT_TRUE(children->nextElement().isNull());
    stack->dispose();
}

TEST(RenderableStackTest, DisposeRemovesAndDisposesEveryChild) {
    const RenderableStackPtr stack(new RenderableStack());
    ScriptedPtr children[3] = {ScriptedPtr(new ScriptedRenderable()), ScriptedPtr(new ScriptedRenderable()),
                               ScriptedPtr(new ScriptedRenderable())};
    const EventLogPtr childListener(new EventLog());
    for (const ScriptedPtr& c : children) {
        stack->addRenderable(c);
        c->addRenderableListener(childListener);
    }
    const EventLogPtr log(new EventLog());
    stack->addRenderableListener(log);
    stack->dispose();
    ASSERT_EQ(log->count(), 3u);
    for (const auto& e : log->entries()) EXPECT_EQ(e.source, stack.get());
    for (const ScriptedPtr& c : children) {
        EXPECT_FALSE(stack->containsRenderable(c));
        c->requestRender();  // disposed: nobody listens any more
    }
    EXPECT_EQ(childListener->count(), 0u);
    EXPECT_TRUE(stack->getRenderables()->nextElement().isNull());
    stack->requestRender();
    EXPECT_EQ(log->count(), 3u);
}

}  // namespace
