// Points and their conversion through the process-wide converter.
#include "base/Export.h"
#include "capi/src/Boundary.h"
#include "capi/src/Handles.h"
#include "capi/src/HostEntries.h"
#include "engine/access/PointConverter.h"

using namespace com::kest::quor;
using capi::guarded;
using capi::PointHandles;

namespace {

// The converter's output for an issued point, 0.0 (as a failed transform leaves) otherwise.
const access::PointConverter* converted(const QUOR_Point* handle) {
    const access::EnginePoint* point = PointHandles::find(handle);
    if (point == nullptr) return nullptr;
    access::PointConverter& converter = access::pointConverter();
    converter.toOutput(*point);
    return &converter;
}

}  // namespace

extern "C" VELMO_EXPORT QUOR_Point* QUOR_pointNew(void) {
    return guarded<QUOR_Point*>(nullptr, [] { return PointHandles::handleOf(PointHandles::create()); });
}

extern "C" VELMO_EXPORT void QUOR_pointFree(QUOR_Point* point) {
    guarded([point] { PointHandles::destroy(point); });
}

extern "C" VELMO_EXPORT double QUOR_pointX(const QUOR_Point* point) {
    return guarded(0.0, [point] {
        const access::PointConverter* c = converted(point);
        return c != nullptr ? c->x() : 0.0;
    });
}

extern "C" VELMO_EXPORT double QUOR_pointY(const QUOR_Point* point) {
    return guarded(0.0, [point] {
        const access::PointConverter* c = converted(point);
        return c != nullptr ? c->y() : 0.0;
    });
}

extern "C" bool QUOR_pointSetInputProjection(const char* projection) {
    return guarded(false, [projection] { return access::pointConverter().setInputProjection(projection); });
}

extern "C" bool QUOR_pointSetOutputProjection(const char* projection) {
    return guarded(false, [projection] { return access::pointConverter().setOutputProjection(projection); });
}

extern "C" bool QUOR_pointSetCoordinates(QUOR_Point* handle, double x, double y, double z) {
    return guarded(false, [=] {
        access::EnginePoint* point = PointHandles::find(handle);
        return point != nullptr && access::PointConverter::setPoint(*point, x, y, z);
    });
}

extern "C" bool QUOR_pointProjectionArea(const char* projection, double* minX, double* minY, double* maxX,
                                         double* maxY) {
    return guarded(false, [=] {
        if (minX == nullptr || minY == nullptr || maxX == nullptr || maxY == nullptr) return false;
        double box[4] = {};
        if (!access::pointConverter().areaOfUse(projection, box[0], box[1], box[2], box[3])) return false;
        *minX = box[0];
        *minY = box[1];
        *maxX = box[2];
        *maxY = box[3];
        return true;
    });
}
