#include "toolkit/layout/street/transform/LinearPointTransformation.h"

#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Math.h"
#include "toolkit/geo/GeometryUtils.h"
#include "toolkit/geo/MathUtils.h"

namespace com::kest::map::tarnel::layout::street::transform {

namespace lang = java::lang;
using geo::AffineMatrix;
using geo::AffineMatrixPtr;
using geo::DoubleGeometry;
using geo::DoubleGeometryPtr;
using geo::DoublePointBufferPtr;
using geo::DoublePointPtr;
using lang::Math;
using lang::String;

LinearPointTransformation::LinearPointTransformation() : matrix(new AffineMatrix()), inverseMatrix(new AffineMatrix()) {}

LinearPointTransformation::~LinearPointTransformation() = default;

void LinearPointTransformation::initializeStatics() { validArea(); }

DoubleGeometryPtr LinearPointTransformation::makeValidArea() { return longitudeBand(90.0); }

lang::StringPtr LinearPointTransformation::toString() {
    return DrawPointTransformation::toString() + " correction=" + lang::Double::toString(correction);
}

bool LinearPointTransformation::allowsAffineTiles() { return true; }

bool LinearPointTransformation::transform(const DoublePointPtr& p) {
    matrix->transform(p);
    return true;
}

bool LinearPointTransformation::transform(const DoublePointPtr& source, const DoublePointPtr& target) {
    target->set(source);
    matrix->transform(target);
    return true;
}

bool LinearPointTransformation::transform(const DoublePointBufferPtr& b) {
    matrix->transform(b);
    return true;
}

bool LinearPointTransformation::transform(const geo::BoundingBoxPtr& b) {
    geo::BoundingBox& box = *b;
    if (box.width < 0) return true;
    const geo::AffineMatrix& m = *matrix;
    const double xs[4] = {box.x, box.x + box.width, box.x, box.x + box.width};
    const double ys[4] = {box.y, box.y, box.y + box.height, box.y + box.height};
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    for (int i = 0; i < 4; ++i) {
        const double x = m.m0 * xs[i] + m.m1 * ys[i] + m.m2;
        const double y = m.m3 * xs[i] + m.m4 * ys[i] + m.m5;
        if (i == 0 || x < minX) minX = x;
        if (i == 0 || x > maxX) maxX = x;
        if (i == 0 || y < minY) minY = y;
        if (i == 0 || y > maxY) maxY = y;
    }
    box.x = minX;
    box.y = minY;
    box.width = maxX - minX;
    box.height = maxY - minY;
    return true;
}

bool LinearPointTransformation::inverseTransform(const DoublePointPtr& p) {
    inverseMatrix->transform(p);
    return true;
}

void LinearPointTransformation::inverseTransform(const DoublePointBufferPtr& b) { inverseMatrix->transform(b); }

void LinearPointTransformation::pan(double fx, double fy) { panByOutput(fx, fy); }

double LinearPointTransformation::computePixelsPerUnit() { return correction * pixelsPerDegree; }

void LinearPointTransformation::getValidArea(const DoubleGeometryPtr& target) { transformClipped(validArea(), target); }

void LinearPointTransformation::setDirection(double dx, double dy) {
    setRotation(geo::GeometryUtils::angle(correction * dx, dy) - Math::PI * 0.5);
}

void LinearPointTransformation::update() {
    const double s = getSize();
    pixelsPerDegree = targetBox->width / s;
    if (autoAdjustByLatitude) {
        double lat = position->y;
        if (minimizeVerticalStretch) {
            if (lat > kMaxReferenceLatitude) lat = kMaxReferenceLatitude;
            if (lat < -kMaxReferenceLatitude) lat = -kMaxReferenceLatitude;
            const double a = lat + s;
            const double b = lat - s;
            if ((a >= 0) != (b >= 0)) {
                lat = 0;
            } else if (lat > 0) {
                lat = b;
            } else {
                lat = a;
            }
        }
        correction = Math::cos(Math::PI * lat * (1.0 / 180.0));
    }
    inverseMatrix = buildViewMatrix(matrix, pixelsPerDegree * correction, -pixelsPerDegree);
    DrawPointTransformation::update();
}

void LinearPointTransformation::copyFrom(const DrawPointTransformationPtr& other) {
    DrawPointTransformation::copyFrom(other);
    const auto* o = static_cast<const LinearPointTransformation*>(other.get());
    correction = o->correction;
    autoAdjustByLatitude = o->autoAdjustByLatitude;
    pixelsPerDegree = o->pixelsPerDegree;
    minimizeVerticalStretch = o->minimizeVerticalStretch;
    matrix->set(o->matrix);
    inverseMatrix->set(o->inverseMatrix);
}

void LinearPointTransformation::getDrawMatrix(const geo::PerspectiveMatrixPtr& m) { m->set(matrix); }

void LinearPointTransformation::init(const ::com::kest::sdf::SDFNodePtr& config,
                                     const util::locator::StreamLocatorPtr& locator) {
    DrawPointTransformation::init(config, locator);
    correction = Math::cos(geo::MathUtils::DEG_TO_RAD() * config->getDouble(String::fromUTF8("adjustByLatitude"), 1.0));
    autoAdjustByLatitude = config->getBoolean(String::fromUTF8("autoAdjustByLatitude"), true);
    minimizeVerticalStretch = config->getBoolean(String::fromUTF8("minimizeVerticalStretch"), true);
}

void LinearPointTransformation::setMinimizeVerticalStretch(bool b) { minimizeVerticalStretch = b; }

void LinearPointTransformation::setAutoAdjustByLatitude(bool b) { autoAdjustByLatitude = b; }

void LinearPointTransformation::setMetresPerPixel(double m) {
    setSize(Math::max(targetBox->width, targetBox->height) / geo::GeometryUtils::getMetresPerDegree() * m);
}

AffineMatrixPtr LinearPointTransformation::getMatrix() { return matrix; }

void LinearPointTransformation::generalizeAcross(const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst) {
    generalizeInFirstBox(src, dst);
}

bool LinearPointTransformation::transformsShapesInPlace() { return true; }

TOLV_REGISTER_CLASS_AT_LOAD(LinearPointTransformation)

}  // namespace com::kest::map::tarnel::layout::street::transform
