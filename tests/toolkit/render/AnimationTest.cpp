#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RenderableDoubles.h"
#include "debug/Debug.h"
#include "support/CapturingLogWriter.h"
#include "toolkit/render/AnimationRenderable.h"
#include "toolkit/render/TimedAnimationTask.h"
#include "toolkit/render/debug/RenderEngineEmpty.h"

using com::kest::debug::Debug;
using namespace com::kest::map::tarnel::render;
using velmo::test::EventLog;
using velmo::test::EventLogPtr;

namespace {

// A timed task on a clock the test sets; records what it was asked to do.
class ClockedTask : public TimedAnimationTask {
public:
    explicit ClockedTask(const RenderablePtr& r, std::int64_t d) : TimedAnimationTask(r) {
        setDuration(d);
        restart();
    }
    void animate(const RenderContextPtr&, const RenderEnginePtr&, double fraction, std::int64_t elapsed) override {
        fractions.push_back(fraction);
        elapsedTimes.push_back(elapsed);
    }
    void cancel() override { ++cancels; }
    void finished() override { ++finishes; }
    void dispose() override {
        ++disposes;
        TimedAnimationTask::dispose();
    }
    std::int64_t now = 5000;
    std::vector<double> fractions;
    std::vector<std::int64_t> elapsedTimes;
    int cancels = 0;
    int finishes = 0;
    int disposes = 0;

protected:
    std::int64_t currentTimeMillis() override { return now; }
};

using ClockedPtr = tolv::base::java::lang::TypedPtr<ClockedTask, TimedAnimationTaskPtr>;

class Animated : public AnimationRenderable {
public:
    void paintContent(const RenderContextPtr&, const RenderEnginePtr&) override { ++contents; }
    int contents = 0;
};

struct Fixture {
    AnimationRenderablePtr r{new Animated()};
    EventLogPtr log{new EventLog()};
    RenderContextPtr context{new RenderContext()};
    RenderEnginePtr engine{new debug::RenderEngineEmpty()};
    Fixture() { r->addRenderableListener(log); }
    ~Fixture() {
        r->clearAnimationTask();
        r->dispose();
    }
    ClockedPtr task(std::int64_t duration) { return ClockedPtr(new ClockedTask(r, duration)); }
    void paint() { r->paint(context, engine); }
};

TEST(AnimationTest, FramesFollowTheClockAndTheLastIsAnimatedWithOne) {
    Fixture f;
    const ClockedPtr t = f.task(1000);
    f.r->setAnimationTask(t);
    EXPECT_EQ(f.log->count(), 1u);
    EXPECT_TRUE(f.r->isChanged());

    struct Frame {
        std::int64_t at;
        double fraction;
        bool running;
        std::size_t events;  // total so far
    };
    const Frame frames[] = {{250, 0.25, true, 2}, {1000, 1.0, false, 2}};
    for (const Frame& fr : frames) {
        SCOPED_TRACE(fr.at);
        t->now = 5000 + fr.at;
        f.paint();
        EXPECT_EQ(t->fractions.back(), fr.fraction);
        EXPECT_EQ(t->elapsedTimes.back(), fr.at);
        EXPECT_EQ(f.log->count(), fr.events);
    }
    EXPECT_TRUE(f.r->getAnimationTask().isNull());
    EXPECT_EQ(t->finishes, 1);
    EXPECT_EQ(t->cancels, 0);
    EXPECT_FALSE(f.r->isChanged());
    f.paint();
    EXPECT_EQ(t->fractions.size(), 2u);
    EXPECT_EQ(f.log->count(), 2u);
}

TEST(AnimationTest, LateFrameIsClampedToOne) {
    Fixture f;
    const ClockedPtr t = f.task(1000);
    f.r->setAnimationTask(t);
    t->now = 6300;
    f.paint();
    EXPECT_EQ(t->fractions, (std::vector<double>{1.0}));
    EXPECT_EQ(t->elapsedTimes, (std::vector<std::int64_t>{1300}));
    EXPECT_FALSE(t->isRunning(f.context, f.engine));
    EXPECT_EQ(t->finishes, 1);
}

TEST(AnimationTest, ZeroDurationFinishesInTheFirstFrame) {
    for (std::int64_t duration : {std::int64_t{0}, std::int64_t{-10}}) {
        Fixture f;
        const ClockedPtr t = f.task(duration);
        f.r->setAnimationTask(t);
        f.paint();  // in the millisecond it started
        EXPECT_EQ(t->fractions, (std::vector<double>{1.0}));
        EXPECT_TRUE(f.r->getAnimationTask().isNull());
        EXPECT_EQ(t->finishes, 1);
    }
}

TEST(AnimationTest, ReplacingAndClearingTasks) {
    Fixture f;
    const ClockedPtr first = f.task(1000);
    const ClockedPtr second = f.task(1000);
    f.r->setAnimationTask(first);
    f.r->setAnimationTask(second);
    EXPECT_EQ(first->cancels, 1);
    EXPECT_EQ(first->finishes, 0);
    EXPECT_EQ(f.log->count(), 2u);

    f.r->setAnimationTask(AnimationTaskPtr());
    EXPECT_EQ(second->cancels, 1);
    EXPECT_EQ(f.log->count(), 2u);
    EXPECT_TRUE(f.r->getAnimationTask().isNull());

    f.r->setAnimationTask(first);
    f.r->clearAnimationTask();
    EXPECT_EQ(first->cancels, 1);
    EXPECT_EQ(first->finishes, 0);

    // Dispose tells the task but keeps it.
    f.r->setAnimationTask(second);
    f.r->dispose();
    EXPECT_EQ(second->disposes, 1);
    EXPECT_EQ(f.r->getAnimationTask().get(), second.get());
}

TEST(AnimationTest, PerFrameRequestIgnoresDisabledNotification) {
    Fixture f;
    const ClockedPtr t = f.task(1000);
    f.r->setNotifyEnabled(false);
    f.r->setAnimationTask(t);
    EXPECT_EQ(f.log->count(), 0u);
    t->now = 5100;
    f.paint();
    ASSERT_EQ(f.log->count(), 1u);
    EXPECT_EQ(f.log->entries()[0].source, f.r.get());
    // The request does not mark the renderable changed; the task alone does.
    f.r->clearAnimationTask();
    EXPECT_FALSE(f.r->isChanged());
}

TEST(AnimationTest, FrameRateLine) {
    const velmo::test::CapturingLogWriterPtr log = velmo::test::CapturingLogWriter::install();
    Fixture f;
    const ClockedPtr t = f.task(10000);
    t->logFrameRate();  // no time has passed
    EXPECT_TRUE(log->messages().empty());
    for (int i = 0; i < 10; ++i) t->prepareFrame(f.context, f.engine);
    t->now = 5800;
    t->logFrameRate();
    // 10 frames in 0.8 s: 12.5.
    EXPECT_EQ(log->messages(), (std::vector<std::string>{"Animation: 12.5 fps"}));
    t->now = 5000 + 3000;  // 3.333... fps
    t->logFrameRate();
    EXPECT_EQ(log->messages().back(), "Animation: 3.3 fps");
    Debug::infoEnabled = false;
    t->logFrameRate();
    EXPECT_EQ(log->messages().size(), 2u);
}

TEST(AnimationTest, BaseStepsAreNotImplemented) {
    const AnimationTaskPtr base(new AnimationTask(RenderablePtr()));
    const RenderContextPtr c(new RenderContext());
    const RenderEnginePtr e(new debug::RenderEngineEmpty());
    EXPECT_THROW(base->isRunning(c, e), const char*);
    EXPECT_THROW(base->prepareFrame(c, e), const char*);
    base->cancel();
    base->finished();
    const TimedAnimationTaskPtr timed(new TimedAnimationTask(RenderablePtr()));
    timed->setDuration(100);
    EXPECT_TRUE(timed->isRunning(c, e));
    EXPECT_EQ(timed->interpolate(0.375), 0.375);
    EXPECT_THROW(timed->prepareFrame(c, e), const char*);
}

}  // namespace
