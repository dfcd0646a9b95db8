#pragma once
// The entry points beside the C interface: the point setters the toolkit calls (C linkage,
// hidden), and for C++ hosts the database lifecycle of the loader over native map files and the
// engine objects behind a geocoder's results and a route description.
#include <cstdint>

#include "base/Export.h"
#include "capi/include/velmosdkqt/quor.h"

namespace com::kest::quor::access {
class Database;
struct Position;
}  // namespace com::kest::quor::access

namespace com::kest::quor::guidance {
class RouteDescription;
}

extern "C" {

// A table name or a definition. Null selects WGS84 and answers true; a definition that does not
// resolve selects WGS84 and answers false. Either way the next conversion is done afresh.
__attribute__((visibility("hidden"))) bool QUOR_pointSetInputProjection(const char* projection);
__attribute__((visibility("hidden"))) bool QUOR_pointSetOutputProjection(const char* projection);
// Coordinates of the input projection into point; false, point unchanged, when the transform
// fails or point is no issued point.
__attribute__((visibility("hidden"))) bool QUOR_pointSetCoordinates(QUOR_Point* point, double x, double y,
                                                                    double z);
// The area of use of a table name's or a definition's system in its own coordinates (degrees for
// a geographic one) into the four values; false, values untouched, when there is none to tell.
__attribute__((visibility("hidden"))) bool QUOR_pointProjectionArea(const char* projection, double* minX, double* minY,
                                                                    double* maxX, double* maxY);
}

namespace com::kest::quor::capi {

// Switches the process-wide position text form to degrees for good, then makes a database lending
// cacheSize bytes (a negative size lends none) to the tile cache; null when memory runs out.
VELMO_EXPORT access::Database* createDatabase(std::int32_t cacheSize);
// Null and databases not made by createDatabase are ignored.
VELMO_EXPORT void freeDatabase(access::Database* database);
// The handle by which C functions take a database made by createDatabase.
VELMO_EXPORT QUOR_Database* databaseHandle(access::Database* database);
// The position of result index of the geocoder's last run; false, out unchanged, for a handle
// not issued or an index out of range.
VELMO_EXPORT bool geocoderResultPosition(QUOR_Geocoder* geocoder, std::int32_t index, access::Position& out);
// The description behind an issued handle, else null; valid until the handle is freed, read it
// while holding the API lock.
VELMO_EXPORT const guidance::RouteDescription* routeDescriptionOf(QUOR_PathDesc* desc);

}  // namespace com::kest::quor::capi
