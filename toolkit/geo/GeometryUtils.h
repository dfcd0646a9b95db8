#pragma once
// Static geometry: angle conversions, great-circle distances and destinations on a sphere of
// radius 6371009 m, plane distances, walks along polylines in point buffers, segment and circle
// crossings, hit tests on typed geometries, and the 513-entry arc-cosine table. Coordinates of the
// sphere operations are (longitude, latitude).
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Math.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/geo/DoublePointBuffer.h"

namespace com::kest::map::tarnel::geo {

TOLV_DECLARE_PTR(GeometryUtils, java::lang::ObjectPtr);
class GeometryUtils : public java::lang::Extends<GeometryUtils, java::lang::Object> {
    TOLV_CLASS(GeometryUtils, "com.kest.map.tarnel.geo.GeometryUtils", None)
public:
    GeometryUtils() = delete;
    GeometryUtils(const GeometryUtils&) = delete;

    // Fills the arc-cosine table.
    static void initializeStatics();

    static double earthRadius() { return kEarthRadius; }
    // Math::PI * 6371009.0 * (1 / 180), made on first use.
    static double getMetresPerDegree();
    static double toRadians(double deg);
    static double toDegrees(double rad);
    // The polar angle of (x, y) in [0, 2 pi); 0 for (0, 0).
    static double angle(double x, double y);
    // The equivalent angle in [0, 2 pi).
    static double normalizeAngle(double a);
    // Haversine angle between points given in radians.
    static double centralAngle(double lon1, double lat1, double lon2, double lat2);
    static double centralAngleDegrees(double lon1, double lat1, double lon2, double lat2);
    // Metres between points given in degrees.
    static double distance(double lon1, double lat1, double lon2, double lat2);
    // All in radians; the longitude is not brought into any range. Returns it.
    static double destination(double lon, double lat, double bearing, double delta, const DoublePointPtr& out);
    // lon, lat and bearing in degrees, delta in radians; out in degrees.
    static double destinationDegrees(double lon, double lat, double bearing, double delta, const DoublePointPtr& out);
    static double euclideanDistance(double x1, double y1, double x2, double y2);
    // From P to the segment AB; |P - A| for a segment of length 0.
    static double distanceToSegment(double ax, double ay, double bx, double by, double px, double py);
    // The length through the points from .. n - 1, n the smallest of end and the arrays' lengths
    // (points beyond size count); a negative from starts at 0.
    static double polylineLength(const DoublePointBufferPtr& b, std::int32_t from, std::int32_t end);
    // The point at dist along the polyline from point from, within count points (cut to the
    // arrays; a negative from starts at 0), into out, and the unit direction of its segment into
    // direction when not null. Returns the index of the segment's first point; count - 1 beyond
    // the end. A segment of length 0 reached gives its point and leaves direction as it was.
    static std::int32_t pointAtDistance(const DoublePointBufferPtr& b, std::int32_t from, std::int32_t count,
                                        double dist, const DoublePointPtr& out, const DoublePointPtr& direction);
    // The crossings of the segment ab with the circle, in the order from a to b: their number;
    // the first goes into a and the second into b (absolute coordinates). A tangent gives two
    // equal crossings, a segment of length 0 none.
    static std::int32_t intersectCircle(const DoublePointPtr& centre, double radius, const DoublePointPtr& a,
                                        const DoublePointPtr& b);

    // Hit tests. Ranges are cut to the points that the geometry's arrays hold; a negative from
    // starts at 0.
    // The least distance from P to the polyline through the points from .. to - 1;
    // Double::MAX_VALUE for an empty range.
    static double distanceToPolyline(const DoubleGeometryPtr& g, std::int32_t from, std::int32_t to, double px,
                                     double py);
    // Even-odd test of P against the rings of each area between from and to, area by area: the
    // first area that holds P decides. A point on an edge counts when it is the edge of smaller y
    // inside. Fewer than two points hold nothing.
    static bool contains(const DoubleGeometryPtr& g, std::int32_t from, std::int32_t to, double px, double py);
    static bool contains(const DoubleGeometryPtr& g, double px, double py);
    // The least distance from P to the chosen parts: single points and lines, and rings (each
    // ring on its own, 0 inside any of them, a hole ring included); Double::MAX_VALUE when no
    // part qualifies.
    static double distanceToGeometry(const DoubleGeometryPtr& g, bool pointsAndLines, bool areas, double px,
                                     double py);
    static double distanceToGeometry(const DoubleGeometryPtr& g, double px, double py);

    // The 513 values acos((i - 256) / 256), shared: callers only read it.
    static const java::lang::DoubleArrayPtr& table();

private:
    static constexpr double kEarthRadius = 6371009.0;
    TOLV_STATIC_FIELD(const double, metresPerDegree, java::lang::Math::PI * kEarthRadius * (1.0 / 180.0))
    TOLV_STATIC_FIELD(const double, twoPi, java::lang::Math::PI * 2.0)
    TOLV_STATIC_FIELD(java::lang::DoubleArrayPtr, arcCosines)
};

}  // namespace com::kest::map::tarnel::geo
