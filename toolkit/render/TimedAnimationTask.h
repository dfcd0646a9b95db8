#pragma once
// An animation over a fixed duration: each frame maps the time since the start onto a fraction
// from 0 to 1, so the motion keeps its speed whatever the frame rate. Time is read from a steady
// clock (only differences are used), so a step of the wall clock cannot make it jump.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/render/AnimationTask.h"

namespace com::kest::map::tarnel::render {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(TimedAnimationTask, AnimationTaskPtr);
class TimedAnimationTask : public java::lang::Extends<TimedAnimationTask, AnimationTask> {
    TOLV_CLASS(TimedAnimationTask, "com.kest.map.tarnel.render.TimedAnimationTask", None)
public:
    // Starts now. Subclasses that read time otherwise call restart() in their own constructor.
    explicit TimedAnimationTask(const RenderablePtr& animated);
    TimedAnimationTask(const TimedAnimationTask&) = default;
    ~TimedAnimationTask() override;

    // Until the fraction has reached 1.
    bool isRunning(const RenderContextPtr& context, const RenderEnginePtr& engine) override;
    // Counts the frame and animates with the interpolated fraction of the duration; a duration
    // of 0 or less gives 1 at once.
    void prepareFrame(const RenderContextPtr& context, const RenderEnginePtr& engine) override;

    virtual void setDuration(std::int64_t millis);
    virtual void restart();
    // Logs "Animation: 12.5 fps"; nothing while no time has passed.
    virtual void logFrameRate();
    // Provided by subclasses; throws "NOT IMPLEMENTED" here.
    virtual void animate(const RenderContextPtr& context, const RenderEnginePtr& engine, double fraction,
                         std::int64_t elapsed);
    // Linear: the fraction unchanged.
    virtual double interpolate(double fraction);

protected:
    // Milliseconds of the steady clock.
    virtual std::int64_t currentTimeMillis();

    std::int64_t duration = 0;
    std::int64_t startTime = -1;
    bool finishedFlag = false;
    std::int32_t frames = 0;
};

}  // namespace com::kest::map::tarnel::render
