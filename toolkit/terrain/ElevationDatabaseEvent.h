#pragma once
// What an elevation database tells its listeners, on its loading thread.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::terrain {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(ElevationDatabaseEvent, java::lang::ObjectPtr);
class ElevationDatabaseEvent : public java::lang::Extends<ElevationDatabaseEvent, java::lang::Object> {
    TOLV_CLASS(ElevationDatabaseEvent, "com.kest.map.tarnel.terrain.ElevationDatabaseEvent", None)
public:
    // One elevation tile arrived.
    static constexpr std::int32_t TILE_LOADED = 1;
    // Nothing is left to load.
    static constexpr std::int32_t ALL_LOADED = 2;

    explicit ElevationDatabaseEvent(std::int32_t eventKind) : kind(eventKind) {}

    std::int32_t kind;
};

}  // namespace com::kest::map::tarnel::terrain
