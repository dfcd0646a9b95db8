#include "toolkit/render/AnimationRenderable.h"

namespace com::kest::map::tarnel::render {

AnimationRenderable::AnimationRenderable() = default;
AnimationRenderable::~AnimationRenderable() = default;

bool AnimationRenderable::isChanged() { return !animationTask.isNull() || Renderable::isChanged(); }

void AnimationRenderable::paintPrepare(const RenderContextPtr& context, const RenderEnginePtr& engine) {
    Renderable::paintPrepare(context, engine);
    if (!animationTask.isNull()) animationTask->prepareFrame(context, engine);
}

void AnimationRenderable::paintFinish(const RenderContextPtr& context, const RenderEnginePtr& engine) {
    if (animationTask.isNull()) return;
    if (animationTask->isRunning(context, engine)) {
        fireRenderableEvent(
            RenderableEventPtr(new RenderableEvent(RenderablePtr(this), RenderableEvent::CHECK_RENDER_REQUEST)));
    } else {
        const AnimationTaskPtr ended = animationTask;
        animationTask = AnimationTaskPtr();
        ended->finished();
    }
}

void AnimationRenderable::dispose() {
    if (!animationTask.isNull()) animationTask->dispose();
    Renderable::dispose();
}

void AnimationRenderable::clearAnimationTask() { animationTask = AnimationTaskPtr(); }

void AnimationRenderable::setAnimationTask(const AnimationTaskPtr& task) {
    if (!animationTask.isNull()) animationTask->cancel();
    if (task.isNull()) {
        animationTask = AnimationTaskPtr();
        return;
    }
    animationTask = task;
    requestRender();
}

AnimationTaskPtr AnimationRenderable::getAnimationTask() { return animationTask; }

TOLV_REGISTER_CLASS_AT_LOAD(AnimationRenderable)

}  // namespace com::kest::map::tarnel::render
