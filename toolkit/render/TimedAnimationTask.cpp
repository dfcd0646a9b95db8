#include "toolkit/render/TimedAnimationTask.h"

#include "base/Saturate.h"
#include "debug/Debug.h"
#include "runtime/platform/Clock.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "toolkit/render/Renderable.h"

namespace com::kest::map::tarnel::render {

namespace lang = java::lang;
using ::com::kest::base::saturatingCast;
using ::com::kest::debug::Debug;

TimedAnimationTask::TimedAnimationTask(const RenderablePtr& animated) : Extends(animated) { restart(); }

TimedAnimationTask::~TimedAnimationTask() = default;

bool TimedAnimationTask::isRunning(const RenderContextPtr&, const RenderEnginePtr&) { return !finishedFlag; }

void TimedAnimationTask::prepareFrame(const RenderContextPtr& context, const RenderEnginePtr& engine) {
    if (finishedFlag) return;
    ++frames;
    const std::int64_t elapsed = ::com::kest::base::saturatingSubtract(currentTimeMillis(), startTime);
    double fraction = duration <= 0 ? 1.0 : static_cast<double>(elapsed) / static_cast<double>(duration);
    if (fraction >= 1.0) {
        finishedFlag = true;
        fraction = 1.0;
    }
    animate(context, engine, interpolate(fraction), elapsed);
}

void TimedAnimationTask::setDuration(std::int64_t millis) { duration = millis; }

void TimedAnimationTask::restart() { startTime = currentTimeMillis(); }

void TimedAnimationTask::logFrameRate() {
    const std::int64_t elapsed = ::com::kest::base::saturatingSubtract(currentTimeMillis(), startTime);
    const double seconds = static_cast<double>(elapsed) * 0.001;
    if (seconds <= 0.0) return;
    const double rate = static_cast<double>(frames) / seconds;
    const std::int32_t whole = saturatingCast<std::int32_t>(rate);
    const std::int32_t tenth = saturatingCast<std::int32_t>((rate - static_cast<double>(whole)) * 10.0);
    if (Debug::infoEnabled) {
        Debug::info("Animation: " + (lang::String::valueOf(whole) + "." + lang::String::valueOf(tenth) + " fps"));
    }
}

void TimedAnimationTask::animate(const RenderContextPtr&, const RenderEnginePtr&, double, std::int64_t) {
    lang::throwNotImplemented();
}

double TimedAnimationTask::interpolate(double fraction) { return fraction; }

std::int64_t TimedAnimationTask::currentTimeMillis() { return ::com::kest::platform::steadyClockMillis(); }

TOLV_REGISTER_CLASS_AT_LOAD(TimedAnimationTask)

}  // namespace com::kest::map::tarnel::render
