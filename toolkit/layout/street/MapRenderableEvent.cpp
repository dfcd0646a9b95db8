#include "toolkit/layout/street/MapRenderableEvent.h"

namespace com::kest::map::tarnel::layout::street {

namespace lang = java::lang;

MapRenderableEvent::MapRenderableEvent(const render::RenderablePtr& eventSource, std::int32_t eventKind)
    : Extends(eventSource, eventKind) {}

MapRenderableEvent::~MapRenderableEvent() = default;

lang::StringPtr MapRenderableEvent::toString() {
    if (kind == LOADING_STARTED) return lang::String::fromUTF8("LOADING STARTED");
    if (kind == LOADING_DONE) return lang::String::fromUTF8("LOADING DONE");
    return RenderableEvent::toString();
}

TOLV_REGISTER_CLASS_AT_LOAD(MapRenderableEvent)

}  // namespace com::kest::map::tarnel::layout::street
