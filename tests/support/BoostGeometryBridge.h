#pragma once
// Typed geometry parts as Boost.Geometry linestrings and polygons and back, for comparisons with
// Boost's operations in tests and benchmarks. Polygons are corrected (orientation and closing)
// on the way in; the way back drops Boost's repeated closing point.
#include <cstdint>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/multi_linestring.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include "toolkit/geo/DoubleGeometry.h"

namespace velmo::test::geo {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostLinestring = bg::model::linestring<BoostPoint>;
using BoostMultiLinestring = bg::model::multi_linestring<BoostLinestring>;
using BoostPolygon = bg::model::polygon<BoostPoint>;
using BoostMultiPolygon = bg::model::multi_polygon<BoostPolygon>;
using BoostBox = bg::model::box<BoostPoint>;

// The points from .. to - 1.
inline BoostLinestring linestringOf(const com::kest::map::tarnel::geo::DoubleGeometryPtr& g, std::int32_t from,
                                    std::int32_t to) {
    BoostLinestring line;
    for (std::int32_t i = from; i < to; ++i) line.emplace_back(g->x->data[i], g->y->data[i]);
    return line;
}

// The area whose KIND_AREA ring starts at from: that ring outside, the KIND_SUBAREA rings after
// it as holes.
inline BoostPolygon polygonOf(const com::kest::map::tarnel::geo::DoubleGeometryPtr& g, std::int32_t from) {
    using com::kest::map::tarnel::geo::DoubleGeometry;
    BoostPolygon polygon;
    const std::int32_t areaEnd = g->endOfArea(from + 1);
    for (std::int32_t s = from; s < areaEnd;) {
        const std::int32_t e = g->endOfPart(s + 1);
        BoostPolygon::ring_type ring;
        for (std::int32_t i = s; i < e; ++i) ring.emplace_back(g->x->data[i], g->y->data[i]);
        if (s == from) {
            polygon.outer() = ring;
        } else {
            polygon.inners().push_back(ring);
        }
        s = e;
    }
    bg::correct(polygon);
    return polygon;
}

// Appends the points of a Boost ring or linestring as one part starting with kind.
template <class Range>
void appendRange(const com::kest::map::tarnel::geo::DoubleGeometryPtr& g, std::int32_t kind, const Range& points,
                 bool dropClosing) {
    std::size_t n = points.size();
    if (dropClosing && n > 1 && bg::equals(points.front(), points.back())) --n;
    for (std::size_t i = 0; i < n; ++i) {
        g->addPoint(kind, points[i].x(), points[i].y());
        kind = com::kest::map::tarnel::geo::DoubleGeometry::KIND_CONTINUE;
    }
}

inline void appendLinestring(const com::kest::map::tarnel::geo::DoubleGeometryPtr& g, const BoostLinestring& line) {
    appendRange(g, com::kest::map::tarnel::geo::DoubleGeometry::KIND_LINE, line, false);
}

inline void appendPolygon(const com::kest::map::tarnel::geo::DoubleGeometryPtr& g, const BoostPolygon& polygon) {
    using com::kest::map::tarnel::geo::DoubleGeometry;
    appendRange(g, DoubleGeometry::KIND_AREA, polygon.outer(), true);
    for (const auto& hole : polygon.inners()) appendRange(g, DoubleGeometry::KIND_SUBAREA, hole, true);
}

}  // namespace velmo::test::geo
