#pragma once
// Device-space outlines for the raster test engine: polylines, their strokes (caps, joins with the
// SVG miter limit, dashes) and flattened curves and ellipses. Strokes become filled polygons of
// one orientation, so that their union fills under the non-zero rule.
#include <cstdint>
#include <vector>

namespace velmo::test::raster {

struct Point {
    double x;
    double y;
};

using Contour = std::vector<Point>;
// Closed contours filled together.
using Outline = std::vector<Contour>;

// Flattening tolerance in device pixels.
constexpr double kTolerance = 0.1;
constexpr double kMiterLimit = 4.0;

struct Polyline {
    Contour points;
    bool closed = false;
};

// Appends the quadratic or cubic piece after `from` (without its start point), within `tolerance`.
void flattenQuad(Contour& out, Point from, Point c, Point to, double tolerance);
void flattenCubic(Contour& out, Point from, Point c1, Point c2, Point to, double tolerance);
// The ellipse in the box, as a closed contour from the right-most point.
Contour ellipse(double x, double y, double width, double height, double tolerance);
// A rectangle with elliptic corners of radii rx and ry (each at most half the side).
Contour roundRect(double x, double y, double width, double height, double rx, double ry, double tolerance);

// cap: 0 butt, 1 round, otherwise square; join: 0 bevel, 1 round, otherwise miter (limit 4).
void stroke(const Polyline& line, double width, std::int32_t cap, std::int32_t join, Outline& out);
// On and off stretches of `length` each, starting on at the line's start; open pieces.
std::vector<Polyline> dash(const Polyline& line, double length);

}  // namespace velmo::test::raster
