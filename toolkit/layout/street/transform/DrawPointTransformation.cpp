#include "toolkit/layout/street/transform/DrawPointTransformation.h"

#include "debug/Debug.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Math.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "toolkit/geo/GeometryUtils.h"
#include "toolkit/geo/MathUtils.h"
#include "toolkit/geo/alg/Generalizer.h"

namespace com::kest::map::tarnel::layout::street::transform {

namespace lang = java::lang;
using ::com::kest::debug::Debug;
using geo::BoundingBox;
using geo::BoundingBoxPtr;
using geo::BoundingRegion;
using geo::BoundingRegionPtr;
using geo::DoubleGeometry;
using geo::DoubleGeometryPtr;
using geo::DoublePoint;
using geo::DoublePointBufferPtr;
using geo::DoublePointPtr;
using geo::GeometryUtils;
using geo::alg::Generalizer;
using lang::Double;
using lang::Math;
using lang::MonitorGuard;
using lang::String;
using lang::StringPtr;

namespace {

StringPtr text(const char* s) { return String::fromUTF8(s); }
StringPtr number(double d) { return Double::toString(d); }
}  // namespace

DrawPointTransformation::DrawPointTransformation()
    : position(new DoublePoint()),
      sourceRegion(new BoundingRegion()),
      targetBox(new BoundingBox()),
      screenCenterPoint(new DoublePoint()),
      workGeometry(new DoubleGeometry()),
      maxOutputWidth(Double::POSITIVE_INFINITY),
      maxOutputHeight(Double::POSITIVE_INFINITY),
      maxOutputSize(Double::POSITIVE_INFINITY),
      shapeBox(new BoundingBox()),
      extendedSourceRegion(new BoundingRegion()),
      extendedTargetBox(new BoundingBox()),
      workPoint(new DoublePoint()) {}

DrawPointTransformation::~DrawPointTransformation() = default;

void DrawPointTransformation::warn(const StringPtr& message) {
    if (Debug::warningEnabled) Debug::warning(message);
}

DoubleGeometryPtr DrawPointTransformation::longitudeBand(double maxLatitude) {
    const DoubleGeometryPtr g(new DoubleGeometry());
    g->startArea(-180.0, -maxLatitude);
    g->lineTo(180.0, -maxLatitude);
    g->lineTo(180.0, maxLatitude);
    g->lineTo(-180.0, maxLatitude);
    return g;
}

void DrawPointTransformation::setWorkGeometry(const DoubleGeometryPtr& g) { workGeometry = g; }

void DrawPointTransformation::setClippingEngine(const geo::alg::BBClippingEnginePtr& e) {
    clippingEngine = e;
    if (!e.isNull()) e->setClip(targetBox);
}

geo::alg::BBClippingEnginePtr DrawPointTransformation::getClippingEngine() { return clippingEngine; }

geo::ProjectionPtr DrawPointTransformation::getProjection() { return projection; }

void DrawPointTransformation::rebuildExtendedTargetBox() {
    extendedTargetBox->set(targetBox);
    if (!extraBox.isNull()) extendedTargetBox->extend(extraBox);
    extendedTargetBox->grow(margin);
}

void DrawPointTransformation::setExtension(double newMargin, const BoundingBoxPtr& extra) {
    if (newMargin == margin && extra.get() == extraBox.get()) return;
    margin = newMargin;
    extraBox = extra;
    rebuildExtendedTargetBox();
    inverseTransform(extendedTargetBox, extendedSourceRegion);
    if (!clippingEngine.isNull()) clippingEngine->setClip(extendedTargetBox);
}

void DrawPointTransformation::setMargin(double newMargin) { setExtension(newMargin, BoundingBoxPtr()); }

void DrawPointTransformation::setClipExtension(double d) {
    extendedTargetBox->set(targetBox);
    extendedTargetBox->grow(d);
    if (!extraBox.isNull()) extendedTargetBox->extend(extraBox);
    if (!clippingEngine.isNull()) clippingEngine->setClip(extendedTargetBox);
}

double DrawPointTransformation::getMagnification() { return magnification; }
double DrawPointTransformation::getDensityMagnification() { return density * magnification; }
double DrawPointTransformation::getDensityZoom() { return zoomMagnification * density; }
void DrawPointTransformation::setDensity(double d) { density = d; }

void DrawPointTransformation::setMagnification(double m, double factor) {
    magnification = m;
    zoomMagnification = m * factor;
    updateScale();
}

void DrawPointTransformation::setMagnification(double m) { setMagnification(m, 1.0); }
bool DrawPointTransformation::allowsAffineTiles() { return false; }
void DrawPointTransformation::setZoomFactor(double factor) { setMagnification(magnification, factor); }

void DrawPointTransformation::setDetail(double d) {
    detail = d;
    updateScale();
}
double DrawPointTransformation::getDetail() { return detail; }

void DrawPointTransformation::setQuality(double q) {
    quality = q;
    updateScale();
}
double DrawPointTransformation::getQuality() { return quality; }

void DrawPointTransformation::setLimits(double minX, double minY, double maxX, double maxY, double minS,
                                        double maxS) {
    minPosX = minX;
    minPosY = minY;
    maxPosX = maxX;
    maxPosY = maxY;
    minSize = minS;
    maxSize = maxS;
}

void DrawPointTransformation::setProjection(const geo::ProjectionPtr& p) { projection = p; }

bool DrawPointTransformation::transform(const DoublePointPtr& source, const DoublePointPtr& target) {
    target->set(source);
    return transform(target);
}

DrawPointTransformationPtr DrawPointTransformation::copy() {
    const DrawPointTransformationPtr c(getClassObject()->newInstance());
    c->copyFrom(DrawPointTransformationPtr(this));
    return c;
}

bool DrawPointTransformation::toGeographic(const DoublePointPtr& p) {
    return projection.isNull() ? true : projection->toGeographic(p);
}

void DrawPointTransformation::getValidArea(const DoubleGeometryPtr& target) { target->clear(); }

bool DrawPointTransformation::cornersThrough(const BoundingBoxPtr& b, bool inverse, double (&out)[4]) {
    const double xs[4] = {b->x, b->x + b->width, b->x, b->x + b->width};
    const double ys[4] = {b->y, b->y, b->y + b->height, b->y + b->height};
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    for (int i = 0; i < 4; ++i) {
        workPoint->x = xs[i];
        workPoint->y = ys[i];
        if (!(inverse ? inverseTransform(workPoint) : transform(workPoint))) return false;
        if (i == 0 || workPoint->x < minX) minX = workPoint->x;
        if (i == 0 || workPoint->x > maxX) maxX = workPoint->x;
        if (i == 0 || workPoint->y < minY) minY = workPoint->y;
        if (i == 0 || workPoint->y > maxY) maxY = workPoint->y;
    }
    out[0] = minX;
    out[1] = minY;
    out[2] = maxX - minX;
    out[3] = maxY - minY;
    return true;
}

bool DrawPointTransformation::transform(const BoundingBoxPtr& b) {
    if (b->width < 0) return true;
    double r[4];
    if (!cornersThrough(b, false, r)) return false;
    b->x = r[0];
    b->y = r[1];
    b->width = r[2];
    b->height = r[3];
    return true;
}

bool DrawPointTransformation::inverseTransform(const BoundingBoxPtr& b, const BoundingRegionPtr& target) {
    if (b->width < 0) {
        target->clear();
        return true;
    }
    double r[4];
    if (!cornersThrough(b, true, r)) return false;
    target->clear();
    target->add(r[0], r[1], r[2], r[3]);
    return true;
}

bool DrawPointTransformation::transform(const DoublePointBufferPtr& source, const DoublePointBufferPtr& target) {
    target->set(source);
    return transform(target);
}

bool DrawPointTransformation::transformClipped(const DoublePointBufferPtr& source, const DoubleGeometryPtr& target,
                                               bool markEmptyParts) {
    if (clippingEngine.isNull()) return transform(source, target);
    const bool done = transform(source, workGeometry);
    clippingEngine->clip(workGeometry, target, markEmptyParts);
    return done;
}

bool DrawPointTransformation::transformClipped(const DoublePointBufferPtr& source, const DoubleGeometryPtr& target) {
    return transformClipped(source, target, false);
}

void DrawPointTransformation::generalizeAcross(const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst) {
    Generalizer::generalize(src, dst, generalizationTolerance, extendedSourceRegion);
}

bool DrawPointTransformation::readsShapeDirectly(const geo::shape::ShapePtr& s) { return s->isDoubleGeometry() != 0; }

void DrawPointTransformation::generalizeInFirstBox(const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst) {
    if (extendedSourceRegion->getSize() == 0) {
        Generalizer::generalize(src, dst, generalizationTolerance);
    } else {
        Generalizer::generalize(src, dst, generalizationTolerance, extendedSourceRegion->getBox(0));
    }
}

geo::AffineMatrixPtr DrawPointTransformation::buildViewMatrix(const geo::AffineMatrixPtr& m, double sx, double sy) {
    m->setIdentity();
    m->translate(screenCenterPoint->x, screenCenterPoint->y);
    m->rotate(rotation);
    m->scale(sx, sy);
    m->translate(-position->x, -position->y);
    return m->createInverse();
}

void DrawPointTransformation::panByOutput(double fx, double fy) {
    const DoublePointPtr p(new DoublePoint((screenCenterX + fx) * targetBox->width + targetBox->x,
                                           (screenCenterY - fy) * targetBox->height + targetBox->y));
    inverseTransform(p);
    setPosition(p);
}

bool DrawPointTransformation::transformShape(const geo::shape::ShapePtr& s, const DoubleGeometryPtr& target,
                                             bool markEmptyParts) {
    s->getBoundingBox(shapeBox);
    transform(shapeBox);
    // A shape that is itself a geometry is read directly, any other is copied out first.
    const bool direct = readsShapeDirectly(s);
    const bool inside = extendedTargetBox->contains(shapeBox);
    // In place: generalised into the geometry that is then transformed where it is (target
    // inside the box, workGeometry before clipping); otherwise into the other one, transformed
    // into a copy.
    const bool inPlace = transformsShapesInPlace();
    const DoubleGeometryPtr out = inside != inPlace ? workGeometry : target;
    DoubleGeometryPtr source = out;
    if (direct) {
        source = DoubleGeometryPtr(lang::ObjectPtr(s.getObject()));
    } else {
        s->getGeometry(out);
    }
    if (inside) {
        Generalizer::generalize(source, out, generalizationTolerance);
        return inPlace ? transform(target) : transform(workGeometry, target);
    }
    generalizeAcross(source, out);
    if (clippingEngine.isNull()) return inPlace ? transform(workGeometry, target) : transform(target);
    if (inPlace) {
        transform(workGeometry);
    } else {
        transform(target, workGeometry);
    }
    clippingEngine->clip(workGeometry, target, markEmptyParts);
    return true;
}

bool DrawPointTransformation::transformsShapesInPlace() { return false; }

bool DrawPointTransformation::transformShape(const geo::shape::ShapePtr& s, const DoubleGeometryPtr& target) {
    return transformShape(s, target, false);
}

void DrawPointTransformation::setScreenCenter(double cx, double cy) {
    screenCenterX = cx;
    screenCenterY = cy;
    screenCenterPoint->x = targetBox->x + screenCenterX * targetBox->width;
    screenCenterPoint->y = targetBox->y + screenCenterY * targetBox->height;
    update();
}

DoublePointPtr DrawPointTransformation::getScreenCenter() { return new DoublePoint(screenCenterX, screenCenterY); }

void DrawPointTransformation::zoom(double factor) { setSize(size * factor); }

void DrawPointTransformation::rotate(double turns) {
    setRotation(GeometryUtils::normalizeAngle(Math::PI * turns * 2.0 + rotation));
}

void DrawPointTransformation::setDirection(double dx, double dy) {
    setRotation(GeometryUtils::angle(dx, dy) - Math::PI * 0.5);
}

void DrawPointTransformation::setRotation(double r) {
    rotation = GeometryUtils::normalizeAngle(r);
    update();
}

void DrawPointTransformation::setPosition(const DoublePointPtr& p) {
    MonitorGuard guard(this);
    setPosition(p->x, p->y);
}

void DrawPointTransformation::setPosition(double x, double y) {
    MonitorGuard guard(this);
    position->x = x;
    position->y = y;
    clampPosition();
    update();
}

bool DrawPointTransformation::setPosition(double x, double y, double sx, double sy) {
    setPosition(x, y);
    workPoint->x = sx;
    workPoint->y = sy;
    if (!inverseTransform(workPoint)) return false;
    position->x += x - workPoint->x;
    position->y += y - workPoint->y;
    clampPosition();
    update();
    return true;
}

bool DrawPointTransformation::setSizeAndRotation(double sx, double sy, double newSize, double newRotation) {
    workPoint->x = sx;
    workPoint->y = sy;
    if (!inverseTransform(workPoint)) return false;
    size = newSize;
    clampSize();
    rotation = newRotation;
    // setPosition reuses workPoint.
    const double x = workPoint->x;
    const double y = workPoint->y;
    return setPosition(x, y, sx, sy);
}

bool DrawPointTransformation::zoomAndRotate(double sx, double sy, double factor, double turns) {
    return setSizeAndRotation(sx, sy, size * factor, GeometryUtils::normalizeAngle(Math::PI * turns * 2.0 + rotation));
}

void DrawPointTransformation::setView(double x, double y, double newSize) {
    MonitorGuard guard(this);
    position->x = x;
    position->y = y;
    clampPosition();
    size = newSize;
    clampSize();
    update();
}

void DrawPointTransformation::setView(const DoublePointPtr& p, double newSize) {
    MonitorGuard guard(this);
    setView(p->x, p->y, newSize);
}

void DrawPointTransformation::showBox(const BoundingBoxPtr& b, double boxMargin, double minS, double maxS) {
    if (b->isEmpty()) return;
    const double s = b->width > b->height ? b->width : b->height;
    double v = (boxMargin + 1.0) * s;
    if (v < minS) v = minS;
    if (v > maxS) v = maxS;
    setView(b->x + b->width * 0.5, b->y + b->height * 0.5, v);
}

void DrawPointTransformation::showBox(const BoundingBoxPtr& b) {
    if (b->isEmpty()) return;
    setView(b->x + b->width * 0.5, b->y + b->height * 0.5, b->width > b->height ? b->width : b->height);
}

void DrawPointTransformation::setSize(const StringPtr& s) {
    MonitorGuard guard(this);
    setSize(parseSize(s));
}

void DrawPointTransformation::setSize(double newSize, bool clamp) {
    MonitorGuard guard(this);
    size = newSize;
    if (clamp) clampSize();
    update();
}

void DrawPointTransformation::setSize(double newSize) {
    MonitorGuard guard(this);
    setSize(newSize, true);
}

void DrawPointTransformation::setPixelsPerUnit(double v) { setSize(targetBox->width / v); }

double DrawPointTransformation::getLongitudeDegreesPerMetre() {
    return 180.0 / (GeometryUtils::earthRadius() * geo::MathUtils::cosDeg(position->y) * Math::PI);
}

double DrawPointTransformation::getLatitudeDegreesPerMetre() { return 180.0 / (GeometryUtils::earthRadius() * Math::PI); }

DoublePointPtr DrawPointTransformation::inverseOf(double sx, double sy) {
    const DoublePointPtr p(new DoublePoint(sx, sy));
    if (!inverseTransform(p)) return DoublePointPtr();
    return p;
}

DoublePointPtr DrawPointTransformation::getLeftCenter() {
    return inverseOf(targetBox->x, targetBox->y + targetBox->height / 2);
}

DoublePointPtr DrawPointTransformation::getRightCenter() {
    return inverseOf(targetBox->x + targetBox->width, targetBox->y + targetBox->height / 2);
}

DoublePointPtr DrawPointTransformation::getTopCenter() {
    return inverseOf(targetBox->x + targetBox->width / 2, targetBox->y);
}

DoublePointPtr DrawPointTransformation::getBottomCenter() {
    return inverseOf(targetBox->x + targetBox->width / 2, targetBox->y + targetBox->height);
}

double DrawPointTransformation::getMetresPerPixel() {
    const DoublePointPtr l = getLeftCenter();
    if (l.isNull()) return -1.0;
    const DoublePointPtr r = getRightCenter();
    if (r.isNull()) return -2.0;
    return getDistance(l->x, l->y, r->x, r->y) / targetBox->width;
}

double DrawPointTransformation::getPixelsPerMeter() {
    const DoublePointPtr l = getLeftCenter();
    if (l.isNull()) return -1.0;
    const DoublePointPtr r = getRightCenter();
    if (r.isNull()) return -2.0;
    return targetBox->width / getDistance(l->x, l->y, r->x, r->y);
}

void DrawPointTransformation::applySizeInMetres() { setSizeInMetres(size); }

double DrawPointTransformation::toMetres(double units) {
    return units / Math::max(getLongitudeDegreesPerMetre(), getLatitudeDegreesPerMetre());
}

double DrawPointTransformation::toUnits(double metres) {
    return Math::max(getLongitudeDegreesPerMetre(), getLatitudeDegreesPerMetre()) * metres;
}

void DrawPointTransformation::setSizeInMetres(double m) {
    MonitorGuard guard(this);
    setSize(toUnits(m));
}

double DrawPointTransformation::getSizeInMetres() {
    MonitorGuard guard(this);
    return toMetres(size);
}

double DrawPointTransformation::getDistance(double x1, double y1, double x2, double y2) {
    return GeometryUtils::distance(x1, y1, x2, y2);
}

double DrawPointTransformation::parseSize(const StringPtr& s) {
    if (s.isNull()) return 0.0;
    static const char kNumberChars[] = "0123456789.+-E";
    std::int32_t end = 0;
    const std::int32_t n = s->length();
    while (end < n) {
        const char16_t c = s->charAt(end);
        bool numeric = false;
        for (const char* k = kNumberChars; *k != '\0'; ++k) numeric = numeric || c == static_cast<char16_t>(*k);
        if (!numeric) break;
        ++end;
    }
    const double v = Double::valueOf(s->substring(0, end))->doubleValue();
    const StringPtr suffix = s->substring(end);
    if (suffix->equals(text("km"))) return toUnits(v * 1000.0);
    if (suffix->equals(text("m"))) return toUnits(v);
    if (suffix->equals(text("dm"))) return toUnits(v * 0.1);
    if (suffix->equals(text("deg"))) return v;
    if (suffix->length() > 0) warn("unknown size extension " + suffix);
    return v;
}

void DrawPointTransformation::setOutput(double x, double y, double width, double height) {
    MonitorGuard guard(this);
    if (!(width > 0 && height > 0)) return;
    if (width > maxOutputWidth) {
        warn("output width too large (" + number(width) + ">" + number(maxOutputWidth) + ")");
        return;
    }
    if (height > maxOutputHeight) {
        warn("output height too large (" + number(height) + ">" + number(maxOutputHeight) + ")");
        return;
    }
    if (width * height > maxOutputSize) {
        warn("output size too large (" + number(width * height) + ">" + number(maxOutputSize) + ")");
        return;
    }
    targetBox->x = x;
    targetBox->y = y;
    targetBox->width = width;
    targetBox->height = height;
    screenCenterPoint->x = screenCenterX * width + x;
    screenCenterPoint->y = screenCenterY * height + y;
    rebuildExtendedTargetBox();
    if (!clippingEngine.isNull()) clippingEngine->setClip(extendedTargetBox);
    update();
}

void DrawPointTransformation::setOutput(const BoundingBoxPtr& b) {
    MonitorGuard guard(this);
    setOutput(b->x, b->y, b->width, b->height);
}

BoundingBoxPtr DrawPointTransformation::getTargetBox() {
    MonitorGuard guard(this);
    return targetBox;
}

BoundingBoxPtr DrawPointTransformation::getExtendedTargetBox() {
    MonitorGuard guard(this);
    return extendedTargetBox;
}

void DrawPointTransformation::setGeneralization(double pixels) {
    generalizationPixels = pixels;
    generalizationTolerance = pixels / qualityPpu;
}

void DrawPointTransformation::update() {
    if (!inverseTransform(targetBox, sourceRegion)) warn(text("inverse transformation of source bb failed"));
    if (!inverseTransform(extendedTargetBox, extendedSourceRegion)) {
        warn(text("inverse transformation of extended source bb failed"));
    }
    updateScale();
}

void DrawPointTransformation::updateScale() {
    ppu = computePixelsPerUnit();
    const double k = 1.0 / zoomMagnification;
    scaledPpu = k * ppu;
    qualityPpu = k * quality * ppu;
    detailPpu = k * detail * ppu;
    generalizationTolerance = generalizationPixels / qualityPpu;
}

bool DrawPointTransformation::containsScreenPoint(double x, double y) { return targetBox->contains(x, y); }

BoundingRegionPtr DrawPointTransformation::getSourceRegion() { return sourceRegion; }

BoundingRegionPtr DrawPointTransformation::getExtendedSourceRegion() {
    MonitorGuard guard(this);
    return extendedSourceRegion;
}

DoublePointPtr DrawPointTransformation::getPosition() { return position; }
double DrawPointTransformation::getSize() { return size; }
double DrawPointTransformation::getRotation() { return rotation; }
double DrawPointTransformation::getInverseSize() { return 1.0 / size; }

StringPtr DrawPointTransformation::getViewText() {
    return number(position->x) + "," + number(position->y) + "," + number(size);
}

DoublePointPtr DrawPointTransformation::getScreenCenterPoint() { return screenCenterPoint; }

bool DrawPointTransformation::isValid() { return size > 0 && !targetBox->isEmpty(); }

bool DrawPointTransformation::equals(const DrawPointTransformationPtr& other) {
    if (other.isNull()) return false;
    return position->x == other->position->x && position->y == other->position->y && size == other->size &&
           rotation == other->rotation && targetBox->equals(other->targetBox) &&
           screenCenterPoint->equals(other->screenCenterPoint) && screenCenterX == other->screenCenterX &&
           screenCenterY == other->screenCenterY && generalizationPixels == other->generalizationPixels &&
           minSize == other->minSize && maxSize == other->maxSize && minPosX == other->minPosX &&
           minPosY == other->minPosY && maxPosX == other->maxPosX && maxPosY == other->maxPosY;
}

DrawPointTransformationPtr DrawPointTransformation::interpolate(const DrawPointTransformationPtr& other, double t) {
    const DrawPointTransformationPtr c = copy();
    const double u = 1.0 - t;
    c->setPosition(u * position->x + t * other->position->x, u * position->y + t * other->position->y);
    c->setSize(u * getSize() + t * other->getSize());
    double a = rotation;
    const double b = other->getRotation();
    if (b > a && b - a > Math::PI) {
        a += 2 * Math::PI;
    } else if (a > b && a - b > Math::PI) {
        a -= 2 * Math::PI;
    }
    c->setRotation(u * a + t * b);
    return c;
}

void DrawPointTransformation::clampPosition() {
    if (position->x < minPosX) position->x = minPosX;
    if (position->x > maxPosX) position->x = maxPosX;
    if (position->y < minPosY) position->y = minPosY;
    if (position->y > maxPosY) position->y = maxPosY;
}

void DrawPointTransformation::clampSize() {
    if (size < minSize) size = minSize;
    if (size > maxSize) size = maxSize;
}

void DrawPointTransformation::copyFrom(const DrawPointTransformationPtr& other) {
    minSize = other->minSize;
    maxSize = other->maxSize;
    minPosX = other->minPosX;
    minPosY = other->minPosY;
    maxPosX = other->maxPosX;
    maxPosY = other->maxPosY;
    maxOutputWidth = other->maxOutputWidth;
    maxOutputHeight = other->maxOutputHeight;
    maxOutputSize = other->maxOutputSize;
    magnification = other->magnification;
    density = other->density;
    zoomMagnification = other->zoomMagnification;
    detail = other->detail;
    quality = other->quality;
    generalizationPixels = other->generalizationPixels;
    scaledPpu = other->scaledPpu;
    detailPpu = other->detailPpu;
    qualityPpu = other->qualityPpu;
    generalizationTolerance = other->generalizationTolerance;
    size = other->size;
    rotation = other->rotation;
    ppu = other->ppu;
    margin = other->margin;
    screenCenterX = other->screenCenterX;
    screenCenterY = other->screenCenterY;
    position->set(other->position);
    screenCenterPoint->set(other->screenCenterPoint);
    targetBox->set(other->targetBox);
    extendedTargetBox->set(other->extendedTargetBox);
    sourceRegion->set(other->sourceRegion);
    extendedSourceRegion->set(other->extendedSourceRegion);
    extraBox = other->extraBox;
    clippingEngine = other->clippingEngine;
    projection = other->projection.isNull() ? geo::ProjectionPtr() : other->projection->duplicate();
}

void DrawPointTransformation::getDrawMatrix(const geo::PerspectiveMatrixPtr& m) { m->setIdentity(); }

void DrawPointTransformation::init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr&) {
    minSize = config->getDouble(text("minSize"), minSize);
    maxSize = config->getDouble(text("maxSize"), maxSize);
    minPosX = config->getDouble(text("minPosX"), minPosX);
    maxPosX = config->getDouble(text("maxPosX"), maxPosX);
    minPosY = config->getDouble(text("minPosY"), minPosY);
    maxPosY = config->getDouble(text("maxPosY"), maxPosY);
    maxOutputWidth = config->getDouble(text("maxOutputWidth"), Double::POSITIVE_INFINITY);
    maxOutputHeight = config->getDouble(text("maxOutputHeight"), Double::POSITIVE_INFINITY);
    const bool bothLimited =
        maxOutputHeight != Double::POSITIVE_INFINITY && maxOutputWidth != Double::POSITIVE_INFINITY;
    maxOutputSize =
        config->getDouble(text("maxOutputSize"), bothLimited ? maxOutputHeight * maxOutputWidth : Double::POSITIVE_INFINITY);
    const double x = config->getDouble(text("initPosX"), position->x);
    const double y = config->getDouble(text("initPosY"), position->y);
    setPosition(x, y);
    const StringPtr initSize = config->getString(text("initSize"), StringPtr());
    if (!initSize.isNull()) setSize(parseSize(initSize));
    screenCenterX = config->getDouble(text("screenCenterX"), 0.5);
    screenCenterY = config->getDouble(text("screenCenterY"), 0.5);
    magnification = config->getDouble(text("magnification"), magnification);
    detail = config->getDouble(text("detail"), 1.0);
    quality = config->getDouble(text("quality"), 1.0);
}

StringPtr DrawPointTransformation::shortClassName() {
    const StringPtr name = getClassObject()->getName();
    return name->substring(name->lastIndexOf(u'.') + 1);
}

StringPtr DrawPointTransformation::toString() {
    return shortClassName() + ", position=" + position->toString() + " size=" + number(size) +
           " rotation=" + number(rotation) + " ppu=" + number(ppu) + "\nsource_bb=" + sourceRegion->toString() +
           "\ntarget_bb=" + targetBox->toString();
}

TOLV_REGISTER_CLASS_AT_LOAD(DrawPointTransformation)

}  // namespace com::kest::map::tarnel::layout::street::transform
