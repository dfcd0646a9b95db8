#pragma once
// One animation of a renderable, stepped inside its paints: prepareFrame before the content is
// drawn, isRunning after it.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/render/RenderContext.h"
#include "toolkit/render/RenderEngine.h"
#include "toolkit/render/RenderableEvent.h"

namespace com::kest::map::tarnel::render {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(AnimationTask, java::lang::ObjectPtr);
class AnimationTask : public java::lang::Extends<AnimationTask, java::lang::Object> {
    TOLV_CLASS(AnimationTask, "com.kest.map.tarnel.render.AnimationTask", None)
public:
    explicit AnimationTask(const RenderablePtr& animated);
    // Shares the renderable.
    AnimationTask(const AnimationTask&) = default;
    ~AnimationTask() override;

    // Provided by subclasses; throw "NOT IMPLEMENTED" here.
    virtual bool isRunning(const RenderContextPtr& context, const RenderEnginePtr& engine);
    virtual void prepareFrame(const RenderContextPtr& context, const RenderEnginePtr& engine);
    // When another task replaces this one, or none is set.
    virtual void cancel();
    // After the task has ended and was removed from its renderable.
    virtual void finished();
    // Drops the renderable.
    virtual void dispose();

protected:
    RenderablePtr renderable;
};

}  // namespace com::kest::map::tarnel::render
