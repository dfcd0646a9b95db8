#pragma once
// The street map's loading events: a load block started, or it ended (done, failed or aborted).
#include <cstdint>

#include "toolkit/render/RenderableEvent.h"

namespace com::kest::map::tarnel::layout::street {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(MapRenderableEvent, render::RenderableEventPtr);
class MapRenderableEvent : public java::lang::Extends<MapRenderableEvent, render::RenderableEvent> {
    TOLV_CLASS(MapRenderableEvent, "com.kest.map.tarnel.layout.street.MapRenderableEvent", None)
public:
    static constexpr std::int32_t LOADING_STARTED = 2;
    static constexpr std::int32_t LOADING_DONE = 3;

    MapRenderableEvent(const render::RenderablePtr& eventSource, std::int32_t eventKind);
    MapRenderableEvent(const MapRenderableEvent&) = default;
    ~MapRenderableEvent() override;

    // "LOADING STARTED", "LOADING DONE", else the base text.
    java::lang::StringPtr toString() override;
};

}  // namespace com::kest::map::tarnel::layout::street
