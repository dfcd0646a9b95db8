// Route descriptions of a path: their entries and the entries' positions in degrees.
#include <limits>

#include "base/Export.h"
#include "capi/src/Boundary.h"
#include "capi/src/Handles.h"
#include "capi/src/HostEntries.h"
#include "capi/src/PathHandle.h"
#include "engine/access/Position.h"
#include "engine/guidance/RouteDescription.h"

using namespace com::kest::quor;
using capi::guarded;
using capi::PathDescHandles;
using guidance::RouteDescription;

namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// Entry i of an issued description, else null.
const guidance::ManoeuvreEntry* entryAt(QUOR_PathDesc* handle, int i) {
    const RouteDescription* desc = PathDescHandles::find(handle);
    if (desc == nullptr || i < 0 || static_cast<std::size_t>(i) >= desc->entries.size()) return nullptr;
    return desc->entries[static_cast<std::size_t>(i)].get();
}

}  // namespace

const RouteDescription* capi::routeDescriptionOf(QUOR_PathDesc* desc) {
    return guarded<const RouteDescription*>(nullptr, [desc] { return PathDescHandles::find(desc); });
}

extern "C" VELMO_EXPORT QUOR_PathDesc* QUOR_pathDescNew(QUOR_Path* pathHandle, int flag, const char* options) {
    return guarded<QUOR_PathDesc*>(nullptr, [=]() -> QUOR_PathDesc* {
        capi::PathHandle* p = capi::PathHandles::find(pathHandle);
        if (p == nullptr) return nullptr;
        RouteDescription* desc = PathDescHandles::create();
        try {
            desc->build(p->path, flag != 0, options != nullptr ? options : "");
        } catch (...) {
            PathDescHandles::destroy(PathDescHandles::handleOf(desc));
            throw;
        }
        return PathDescHandles::handleOf(desc);
    });
}

extern "C" VELMO_EXPORT void QUOR_pathDescFree(QUOR_PathDesc* desc) {
    guarded([desc] { PathDescHandles::destroy(desc); });
}

extern "C" VELMO_EXPORT int QUOR_pathDescGetSize(QUOR_PathDesc* handle) {
    return guarded(0, [handle] {
        const RouteDescription* desc = PathDescHandles::find(handle);
        return desc != nullptr ? static_cast<int>(desc->entries.size()) : 0;
    });
}

extern "C" VELMO_EXPORT double QUOR_pathDescGetLongitude(QUOR_PathDesc* desc, int i) {
    return guarded(kNoValue, [desc, i] {
        const guidance::ManoeuvreEntry* e = entryAt(desc, i);
        return e != nullptr ? access::engineToLongitude(e->position.x) : kNoValue;
    });
}

extern "C" VELMO_EXPORT double QUOR_pathDescGetLatitude(QUOR_PathDesc* desc, int i) {
    return guarded(kNoValue, [desc, i] {
        const guidance::ManoeuvreEntry* e = entryAt(desc, i);
        return e != nullptr ? access::engineToLatitude(e->position.y) : kNoValue;
    });
}
