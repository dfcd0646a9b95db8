#include "engine/access/PointConverter.h"

#include "engine/access/ProjectionRegistry.h"

namespace com::kest::quor::access {

namespace {

constexpr const char* kWgs84Definition = "+proj=longlat +ellps=WGS84 +no_defs";

}  // namespace

PointConverter::PointConverter() : wgs84_(findProjection(kWgs84Definition)) {
    input_ = wgs84_;
    output_ = wgs84_;
}

bool PointConverter::selectProjection(const ProjectionHandle*& slot, const char* text) {
    cache_.position = Position::invalid;
    cached_ = false;
    if (text == nullptr) {
        slot = wgs84_;
        return true;
    }
    const ProjectionHandle* handle = findProjection(text);
    slot = handle != nullptr ? handle : wgs84_;
    return handle != nullptr;
}

bool PointConverter::areaOfUse(const char* text, double& minX, double& minY, double& maxX, double& maxY) const {
    const ProjectionHandle* handle = text == nullptr ? wgs84_ : findProjection(text);
    double box[4] = {};
    if (!access::areaOfUse(handle, wgs84_, box[0], box[1], box[2], box[3])) return false;
    if (isLatLong(handle)) {
        for (double& v : box) v *= kRadiansToDegrees;
    }
    minX = box[0];
    minY = box[1];
    maxX = box[2];
    maxY = box[3];
    return true;
}

bool PointConverter::setInputProjection(const char* text) { return selectProjection(input_, text); }

bool PointConverter::setOutputProjection(const char* text) { return selectProjection(output_, text); }

int PointConverter::toOutput(const EnginePoint& point) {
    if (cached_ && point.position == cache_.position && point.z == cache_.z) return 0;
    cache_ = point;
    cached_ = true;
    x_ = engineToLongitude(point.position.x);
    y_ = engineToLatitude(point.position.y);
    z_ = point.z;
    if (output_ == wgs84_) return 0;
    x_ *= kDegreesToRadians;
    y_ *= kDegreesToRadians;
    if (const int error = transformPoint(wgs84_, output_, x_, y_, z_); error != 0) {
        x_ = y_ = z_ = 0.0;
        return error;
    }
    if (isLatLong(output_)) {
        x_ *= kRadiansToDegrees;
        y_ *= kRadiansToDegrees;
    }
    return 0;
}

bool PointConverter::convertInput(EnginePoint& point, double x, double y, double z) const {
    if (input_ != wgs84_) {
        if (isLatLong(input_)) {
            x *= kDegreesToRadians;
            y *= kDegreesToRadians;
        }
        if (transformPoint(input_, wgs84_, x, y, z) != 0) return false;
        x *= kRadiansToDegrees;
        y *= kRadiansToDegrees;
    }
    point.position = lonLatToEngine(x, y);
    point.z = z;
    return true;
}

bool PointConverter::setPoint(EnginePoint& point, double x, double y, double z) {
    return pointConverter().convertInput(point, x, y, z);
}

PointConverter& pointConverter() {
    static PointConverter converter;
    return converter;
}

}  // namespace com::kest::quor::access
