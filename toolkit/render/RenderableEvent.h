#pragma once
// What a renderable tells its listeners; kind 1 asks for a new paint.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/render/RenderableListener.h"

namespace com::kest::map::tarnel::render {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(Renderable, java::lang::ObjectPtr);

class RenderableEvent : public java::lang::Extends<RenderableEvent, java::lang::Object> {
    TOLV_CLASS(RenderableEvent, "com.kest.map.tarnel.render.RenderableEvent", None)
public:
    static constexpr std::int32_t CHECK_RENDER_REQUEST = 1;

    RenderableEvent(const RenderablePtr& source, std::int32_t kind);
    RenderableEvent(const RenderableEvent&) = default;
    ~RenderableEvent() override;

    // "CHECK RENDER REQUEST" for kind 1, "INVALID (n)" otherwise.
    java::lang::StringPtr toString() override;

    // Read directly by listeners. A forwarded event keeps the child that fired it first.
    std::int32_t kind;
    RenderablePtr source;
};

}  // namespace com::kest::map::tarnel::render
