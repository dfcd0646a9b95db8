#pragma once
// The one expansion of an elliptical arc into cubic pieces, shared by the typed geometry and the
// shared-point geometry: each passes the side of its centre and its largest piece angle.
namespace com::kest::map::tarnel::geo {

// Receives the cubic pieces of an arc in order: two control points and the end point.
class CubicPieces {
public:
    virtual void cubic(double c1x, double c1y, double c2x, double c2y, double x, double y) = 0;

protected:
    ~CubicPieces() = default;
};

// The arc from (x0, y0) to (x, y) on the ellipse of radii rx and ry (finite, not 0) whose first
// axis is turned by angle. In unit-circle space the centre lies at the chord's midpoint moved by
// s times the half chord turned by +90 degrees, s negated when negateOffset; radii too small for
// the chord put it on the midpoint. The sweep runs towards increasing angles when sweepPositive.
// Pieces cover at most largestPiece radians each; the last ends exactly at (x, y). Nothing is
// appended when the end points coincide. False, with nothing appended, when the radii are so large
// against the chord (or so small) that the construction underflows or overflows: the arc is then
// the straight line to (x, y), which the caller draws.
bool expandEllipticArc(double x0, double y0, double rx, double ry, double angle, bool sweepPositive,
                       bool negateOffset, double largestPiece, double x, double y, CubicPieces& out);

}  // namespace com::kest::map::tarnel::geo
