#include "toolkit/render/RenderableEvent.h"

#include "toolkit/render/Renderable.h"

namespace com::kest::map::tarnel::render {

namespace lang = java::lang;

RenderableEvent::RenderableEvent(const RenderablePtr& s, std::int32_t k) : kind(k), source(s) {}

RenderableEvent::~RenderableEvent() = default;

lang::StringPtr RenderableEvent::toString() {
    if (kind == CHECK_RENDER_REQUEST) return lang::String::fromUTF8("CHECK RENDER REQUEST");
    return "INVALID (" + (lang::String::valueOf(kind) + ")");
}

TOLV_REGISTER_CLASS_AT_LOAD(RenderableEvent)

}  // namespace com::kest::map::tarnel::render
