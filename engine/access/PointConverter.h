#pragma once
// Engine points to and from coordinates of map projections, through WGS84 longitude and latitude.
#include "engine/access/Position.h"
#include "engine/access/ProjAdapter.h"

namespace com::kest::quor::access {

// The point of the C interface: a position and a height that goes through projection changes.
struct EnginePoint {
    Position position = Position::invalid;
    double z = 0.0;
};

class PointConverter {
public:
    // Input and output WGS84 longitude and latitude in degrees.
    PointConverter();
    PointConverter(const PointConverter&) = delete;
    PointConverter& operator=(const PointConverter&) = delete;

    // A table name or a definition; null selects WGS84 and gives true. A text that does not resolve
    // selects WGS84 and gives false. Either way the next toOutput converts.
    bool setInputProjection(const char* text);
    bool setOutputProjection(const char* text);

    // Leaves the point's coordinates in the output projection in x(), y() and z(): degrees for
    // geographic outputs. 0, or the error code of a failed transform, which leaves 0.0 in all three.
    int toOutput(const EnginePoint& point);

    // Coordinates of the input projection into point, through the process-wide converter; false,
    // with point unchanged, when the transform fails.
    static bool setPoint(EnginePoint& point, double x, double y, double z);

    // The area of use of a table name's or a definition's system, in its own coordinates
    // (degrees for a geographic one); false when the text does not resolve or has no such area.
    bool areaOfUse(const char* text, double& minX, double& minY, double& maxX, double& maxY) const;

    double x() const { return x_; }
    double y() const { return y_; }
    double z() const { return z_; }

private:
    friend struct ProjectedPoint;

    bool convertInput(EnginePoint& point, double x, double y, double z) const;
    bool selectProjection(const ProjectionHandle*& slot, const char* text);

    double x_ = 0.0;
    double y_ = 0.0;
    double z_ = 0.0;
    const ProjectionHandle* input_;
    const ProjectionHandle* output_;
    const ProjectionHandle* wgs84_;
    // The last point toOutput converted, valid while cached_ is set.
    EnginePoint cache_;
    bool cached_ = false;
};

// An engine point with the converter that fills it from input coordinates.
struct ProjectedPoint {
    EnginePoint point;
    PointConverter converter;

    // Coordinates of the converter's input projection into point; false, with point unchanged,
    // when the transform fails.
    bool fromInput(double x, double y, double z) { return converter.convertInput(point, x, y, z); }
};

// The converter of the C interface's point functions.
PointConverter& pointConverter();

}  // namespace com::kest::quor::access
