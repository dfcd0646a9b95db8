#pragma once
// Thins out the vertices of typed geometries before they are drawn: a vertex that moves the line
// by no more than the tolerance along both axes goes, and against a visible box or region the
// stretches of a line that run outside collapse too. Part starts, run ends and curve control
// points always stay. Source and destination may be the same geometry: no write overtakes a read.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/geo/DoubleGeometry.h"

namespace com::kest::map::tarnel::geo::alg {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(Generalizer, java::lang::ObjectPtr);
class Generalizer : public java::lang::Extends<Generalizer, java::lang::Object> {
    TOLV_CLASS(Generalizer, "com.kest.map.tarnel.geo.alg.Generalizer", None)
public:
    Generalizer() = delete;
    Generalizer(const Generalizer&) = delete;

    // The plain method. A dst other than src is grown once to src's size.
    static void generalize(const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst, double tol);
    // Against one box; the plain method for a null box.
    static void generalize(const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst, double tol,
                           const BoundingBoxPtr& box);
    // The plain method for a null region, the box method for a region of one box, else the
    // region method. The boxes' edges are kept per call, so any number of boxes works and calls
    // may run at once; up to 10 boxes no memory is taken.
    static void generalize(const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst, double tol,
                           const BoundingRegionPtr& region);
};

}  // namespace com::kest::map::tarnel::geo::alg
