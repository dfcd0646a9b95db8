#pragma once
// Renderables painted one over the other in insertion order (the first lies at the bottom). The
// stack listens to its children and passes their requests on unchanged, with the child as source.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/render/Renderable.h"
#include "toolkit/util/ObjectEnumeration.h"

namespace com::kest::map::tarnel::render {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(RenderableStack, RenderablePtr);
class RenderableStack : public java::lang::Extends<RenderableStack, Renderable, RenderableListener> {
    TOLV_CLASS(RenderableStack, "com.kest.map.tarnel.render.RenderableStack", Default)
public:
    RenderableStack();
    // Shares the children list.
    RenderableStack(const RenderableStack&) = default;
    ~RenderableStack() override;

    // Any child changed, else the stack's own flag.
    bool isChanged() override;
    // Paints every child in order.
    void paintContent(const RenderContextPtr& context, const RenderEnginePtr& engine) override;
    // Removes and disposes every child (one request each), then drops the stack's own listeners.
    void dispose() override;

    // A child already in the stack (by equals) is not added again.
    virtual void addRenderable(const RenderablePtr& child);
    // Requests a paint also for a child that was not in the stack.
    virtual void removeRenderable(const RenderablePtr& child);
    virtual bool containsRenderable(const RenderablePtr& child);
    // Over a copy of the children.
    virtual util::ObjectEnumerationPtr getRenderables();

    // Passes a child's event on to the stack's listeners.
    void renderableChanged(const RenderableEventPtr& event) override;

private:
    java::util::VectorPtr children;
};

}  // namespace com::kest::map::tarnel::render
