#include "toolkit/render/AnimationTask.h"

#include "tolv/base/java/lang/NotImplemented.h"
#include "toolkit/render/Renderable.h"

namespace com::kest::map::tarnel::render {

AnimationTask::AnimationTask(const RenderablePtr& animated) : renderable(animated) {}
AnimationTask::~AnimationTask() = default;

bool AnimationTask::isRunning(const RenderContextPtr&, const RenderEnginePtr&) { java::lang::throwNotImplemented(); }
void AnimationTask::prepareFrame(const RenderContextPtr&, const RenderEnginePtr&) {
    java::lang::throwNotImplemented();
}
void AnimationTask::cancel() {}
void AnimationTask::finished() {}
void AnimationTask::dispose() { renderable = RenderablePtr(); }

TOLV_REGISTER_CLASS_AT_LOAD(AnimationTask)

}  // namespace com::kest::map::tarnel::render
