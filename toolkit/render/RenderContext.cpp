#include "toolkit/render/RenderContext.h"

#include "tolv/base/java/lang/Runtime.h"

namespace com::kest::map::tarnel::render {

RenderContext::RenderContext() = default;
RenderContext::~RenderContext() = default;

void RenderContext::setMoving(bool m) { moving = m; }
bool RenderContext::isMoving() { return moving; }
void RenderContext::setActive(bool a) { active = a; }
bool RenderContext::isActive() { return active; }
void RenderContext::setMemoryLimit(std::int64_t limit) { memoryLimit = limit; }

bool RenderContext::isMemoryLow() {
    std::int64_t limit = memoryLimit;
    if (limit == 0) return true;
    const java::lang::RuntimePtr& runtime = java::lang::Runtime::getRuntime();
    if (limit < 0) limit = runtime->maxMemory();
    const double free = static_cast<double>(runtime->freeMemory());
    return free * 100.0 / static_cast<double>(limit) < 10.0;
}

double RenderContext::getFontScale() { return fontScale; }

void RenderContext::setFontScale(const layout::street::transform::DrawPointTransformationPtr& t) {
    fontScale = t->getDensityZoom();
}

TOLV_REGISTER_CLASS_AT_LOAD(RenderContext)

}  // namespace com::kest::map::tarnel::render
