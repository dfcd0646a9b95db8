#pragma once
// The state of one paint that engines, renderables and layers consult: whether the map moves,
// whether every layer makes labels, the font scale and the memory budget.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/layout/street/transform/DrawPointTransformation.h"

namespace com::kest::map::tarnel::render {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(RenderContext, java::lang::ObjectPtr);
class RenderContext : public java::lang::Extends<RenderContext, java::lang::Object> {
    TOLV_CLASS(RenderContext, "com.kest.map.tarnel.render.RenderContext", Default)
public:
    RenderContext();
    RenderContext(const RenderContext&) = default;
    ~RenderContext() override;

    virtual void setMoving(bool m);
    virtual bool isMoving();
    virtual void setActive(bool a);
    virtual bool isActive();
    // Bytes; 0 means no budget (and then memory always counts as low).
    virtual void setMemoryLimit(std::int64_t limit);
    // True unless a positive limit has at least a tenth of it free; a negative limit stands for
    // the runtime's maximum memory.
    virtual bool isMemoryLow();
    virtual double getFontScale();
    // The display scale of the view: magnification times density.
    virtual void setFontScale(const layout::street::transform::DrawPointTransformationPtr& t);

private:
    bool moving = false;
    bool active = true;
    double fontScale = 1.0;
    std::int64_t memoryLimit = 0;
};

}  // namespace com::kest::map::tarnel::render
