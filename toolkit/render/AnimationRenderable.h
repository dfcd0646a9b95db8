#pragma once
// A renderable carrying at most one animation task, stepped by its paints: the task prepares a
// frame before the content, and while it runs every paint ends with a request for the next one.
// Everything here runs on the painting thread.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/render/AnimationTask.h"
#include "toolkit/render/Renderable.h"

namespace com::kest::map::tarnel::render {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(AnimationRenderable, RenderablePtr);
class AnimationRenderable : public java::lang::Extends<AnimationRenderable, Renderable> {
    TOLV_CLASS(AnimationRenderable, "com.kest.map.tarnel.render.AnimationRenderable", None)
public:
    AnimationRenderable();
    // Shares the task.
    AnimationRenderable(const AnimationRenderable&) = default;
    ~AnimationRenderable() override;

    // True while a task is set.
    bool isChanged() override;
    // Then the task's prepareFrame.
    void paintPrepare(const RenderContextPtr& context, const RenderEnginePtr& engine) override;
    // A running task fires the next request directly (also with notification off, without
    // marking the renderable changed); an ended one is dropped and told it finished.
    void paintFinish(const RenderContextPtr& context, const RenderEnginePtr& engine) override;
    // The task drops its renderable; the reference to the task is kept.
    void dispose() override;

    // Drops the task without telling it.
    virtual void clearAnimationTask();
    // Cancels the current task; a new one is set with a render request, null sets none.
    virtual void setAnimationTask(const AnimationTaskPtr& task);
    virtual AnimationTaskPtr getAnimationTask();

private:
    AnimationTaskPtr animationTask;
};

}  // namespace com::kest::map::tarnel::render
