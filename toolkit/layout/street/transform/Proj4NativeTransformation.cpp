#include "toolkit/layout/street/transform/Proj4NativeTransformation.h"

#include "capi/src/ApiLock.h"
#include "capi/src/HostEntries.h"
#include "debug/Debug.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/GeometryUtils.h"

namespace com::kest::map::tarnel::layout::street::transform {

namespace lang = java::lang;
using ::com::kest::debug::Debug;
using ::com::kest::quor::capi::ApiLock;
using ::com::kest::quor::capi::apiMutex;
using geo::AffineMatrix;
using geo::AffineMatrixPtr;
using geo::DoubleGeometryPtr;
using geo::DoublePointBufferPtr;
using geo::DoublePointPtr;
using geo::GeometryUtils;
using geo::ProjectionPtr;

QUOR_Point* Proj4NativeTransformation::newEnginePoint() {
    QUOR_Point* p = QUOR_pointNew();
    if (p == nullptr) throw lang::OutOfMemoryErrorPtr(new lang::OutOfMemoryError());
    return p;
}

Proj4NativeTransformation::Proj4NativeTransformation()
    : matrix(new AffineMatrix()), inverseMatrix(new AffineMatrix()), nativePoint(newEnginePoint()) {
    // Projected coordinates: the degrees' -180 .. 180 and -90 .. 90 would pin every view to a corner.
    minPosX = lang::Double::NEGATIVE_INFINITY;
    minPosY = lang::Double::NEGATIVE_INFINITY;
    maxPosX = lang::Double::POSITIVE_INFINITY;
    maxPosY = lang::Double::POSITIVE_INFINITY;
}

Proj4NativeTransformation::Proj4NativeTransformation(const Proj4NativeTransformation& other)
    : Extends(other),
      pixelsPerUnit(other.pixelsPerUnit),
      correction(other.correction),
      matrix(other.matrix),
      inverseMatrix(other.inverseMatrix),
      nativePoint(newEnginePoint()),
      rejectedDefinitions_(other.rejectedDefinitions_) {}

Proj4NativeTransformation::~Proj4NativeTransformation() { QUOR_pointFree(nativePoint); }

void Proj4NativeTransformation::initializeStatics() { validArea(); }

lang::StringPtr Proj4NativeTransformation::toString() {
    return DrawPointTransformation::toString() + " correction=" + lang::Double::toString(correction);
}

bool Proj4NativeTransformation::allowsAffineTiles() { return true; }

bool Proj4NativeTransformation::transform(const DoublePointPtr& p) {
    matrix->transform(p);
    return true;
}

bool Proj4NativeTransformation::transform(const DoublePointPtr& source, const DoublePointPtr& target) {
    target->set(source);
    matrix->transform(target);
    return true;
}

bool Proj4NativeTransformation::transform(const DoublePointBufferPtr& b) {
    matrix->transform(b);
    return true;
}

bool Proj4NativeTransformation::inverseTransform(const DoublePointPtr& p) {
    inverseMatrix->transform(p);
    return true;
}

void Proj4NativeTransformation::inverseTransform(const DoublePointBufferPtr& b) { inverseMatrix->transform(b); }

void Proj4NativeTransformation::pan(double fx, double fy) { panByOutput(fx, fy); }

double Proj4NativeTransformation::computePixelsPerUnit() { return targetBox->width / getSize(); }

bool Proj4NativeTransformation::toGeographic(const DoublePointPtr& p) {
    convert(projection, ProjectionPtr(), p);
    return true;
}

void Proj4NativeTransformation::getValidArea(const DoubleGeometryPtr& target) { transformClipped(validArea(), target); }

void Proj4NativeTransformation::setDirection(double dx, double dy) {
    setRotation(GeometryUtils::angle(correction * dx, dy) - lang::Math::PI * 0.5);
}

double Proj4NativeTransformation::getMetresPerPixel() {
    const DoublePointPtr l = getLeftCenter();
    if (l.isNull()) return -1.0;
    const DoublePointPtr r = getRightCenter();
    if (r.isNull()) return -2.0;
    ApiLock lock(apiMutex());
    convert(projection, ProjectionPtr(), l);
    convert(projection, ProjectionPtr(), r);
    return GeometryUtils::distance(l->x, l->y, r->x, r->y) / targetBox->width;
}

double Proj4NativeTransformation::getDistance(double x1, double y1, double x2, double y2) {
    ApiLock lock(apiMutex());
    setNativeProjections(projection, ProjectionPtr());
    convertThrough(x1, y1);
    convertThrough(x2, y2);
    return GeometryUtils::distance(x1, y1, x2, y2);
}

void Proj4NativeTransformation::update() {
    const double u = getUnitsPerDegree();
    pixelsPerUnit = targetBox->width / (getSize() * u);
    inverseMatrix = buildViewMatrix(matrix, pixelsPerUnit * correction, -pixelsPerUnit);
    DrawPointTransformation::update();
}

double Proj4NativeTransformation::nativeTolerance() const {
    // The base divides by qualityPpu, which counts pixels per degree; the geometries are in
    // projected units.
    return generalizationPixels / ((1.0 / zoomMagnification) * quality * pixelsPerUnit);
}

void Proj4NativeTransformation::updateScale() {
    DrawPointTransformation::updateScale();
    generalizationTolerance = nativeTolerance();
}

void Proj4NativeTransformation::setGeneralization(double pixels) {
    DrawPointTransformation::setGeneralization(pixels);
    generalizationTolerance = nativeTolerance();
}

void Proj4NativeTransformation::setProjection(const ProjectionPtr& p) {
    DrawPointTransformation::setProjection(p);
    const lang::StringPtr d = p.isNull() ? lang::StringPtr() : p->getDefinition();
    if (d.isNull()) return;
    double box[4] = {};
    if (!QUOR_pointProjectionArea(d->toUTF8(), &box[0], &box[1], &box[2], &box[3])) return;
    // Limits a configuration or setLimits gave stay.
    if (minPosX == lang::Double::NEGATIVE_INFINITY) minPosX = box[0];
    if (minPosY == lang::Double::NEGATIVE_INFINITY) minPosY = box[1];
    if (maxPosX == lang::Double::POSITIVE_INFINITY) maxPosX = box[2];
    if (maxPosY == lang::Double::POSITIVE_INFINITY) maxPosY = box[3];
}

void Proj4NativeTransformation::copyFrom(const DrawPointTransformationPtr& other) {
    DrawPointTransformation::copyFrom(other);
    const auto* o = static_cast<const Proj4NativeTransformation*>(other.get());
    correction = o->correction;
    pixelsPerUnit = o->pixelsPerUnit;
    matrix->set(o->matrix);
    inverseMatrix->set(o->inverseMatrix);
}

void Proj4NativeTransformation::getDrawMatrix(const geo::PerspectiveMatrixPtr& m) { m->set(matrix); }

AffineMatrixPtr Proj4NativeTransformation::getMatrix() { return matrix; }

void Proj4NativeTransformation::convertThrough(double& x, double& y) {
    QUOR_pointSetCoordinates(nativePoint, x, y, 0.0);
    x = QUOR_pointX(nativePoint);
    y = QUOR_pointY(nativePoint);
}

void Proj4NativeTransformation::convert(const ProjectionPtr& from, const ProjectionPtr& to, const DoublePointPtr& p) {
    ApiLock lock(apiMutex());
    setNativeProjections(from, to);
    convertThrough(p->x, p->y);
}

void Proj4NativeTransformation::selectProjection(bool (*setter)(const char*), const ProjectionPtr& p) {
    const lang::StringPtr d = p.isNull() ? lang::StringPtr() : p->getDefinition();
    const char* text = d.isNull() ? nullptr : d->toUTF8();
    if (setter(text) || text == nullptr || !Debug::warningEnabled) return;
    if (rejectedDefinitions_.insert(text).second) Debug::warning("projection not accepted: " + d);
}

void Proj4NativeTransformation::setNativeProjections(const ProjectionPtr& from, const ProjectionPtr& to) {
    selectProjection(QUOR_pointSetInputProjection, from);
    selectProjection(QUOR_pointSetOutputProjection, to);
}

double Proj4NativeTransformation::getUnitsPerDegree() {
    if (projection.isNull()) return 1.0;
    ApiLock lock(apiMutex());
    setNativeProjections(projection, ProjectionPtr());
    double lon = position->x - 0.5;
    double lat = position->y;
    convertThrough(lon, lat);
    setNativeProjections(ProjectionPtr(), projection);
    double x1 = lon - 0.5;
    double y1 = lat;
    convertThrough(x1, y1);
    double x2 = lon + 0.5;
    double y2 = lat;
    convertThrough(x2, y2);
    return x1 > x2 ? x1 - x2 : x2 - x1;
}

void Proj4NativeTransformation::generalizeAcross(const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst) {
    generalizeInFirstBox(src, dst);
}

bool Proj4NativeTransformation::readsShapeDirectly(const geo::shape::ShapePtr& s) {
    return lang::Object::instanceOf(s.objectPtr(), geo::DoubleGeometry::classInfo().get());
}

bool Proj4NativeTransformation::transformsShapesInPlace() { return true; }

TOLV_REGISTER_CLASS_AT_LOAD(Proj4NativeTransformation)

}  // namespace com::kest::map::tarnel::layout::street::transform
