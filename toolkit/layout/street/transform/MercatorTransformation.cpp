#include "toolkit/layout/street/transform/MercatorTransformation.h"

#include "tolv/base/java/lang/Math.h"
#include "toolkit/geo/MathUtils.h"

namespace com::kest::map::tarnel::layout::street::transform {

namespace lang = java::lang;
using geo::DoubleGeometry;
using geo::DoubleGeometryPtr;
using geo::DoublePointBufferPtr;
using geo::DoublePointPtr;
using geo::MathUtils;
using lang::Math;

MercatorTransformation::~MercatorTransformation() = default;

void MercatorTransformation::initializeStatics() { validArea(); }

DoubleGeometryPtr MercatorTransformation::makeValidArea() { return longitudeBand(kLatitudeLimit); }

bool MercatorTransformation::allowsAffineTiles() { return true; }

MercatorTransformation::ForwardTerms MercatorTransformation::forwardTerms() const {
    return {MathUtils::DEG_TO_RAD(), originX, originY, scale, screenCenterPoint->x, screenCenterPoint->y};
}

void MercatorTransformation::forward(const ForwardTerms& t, double& x, double& y) {
    const double x1 = x * t.toRadians - t.originX;
    const double y1 = Math::log(Math::tan(y * t.toRadians * 0.5 + Math::PI * 0.25)) - t.originY;
    x = x1 * t.scale + t.centreX;
    y = t.centreY - y1 * t.scale;
}

void MercatorTransformation::inverse(double& x, double& y) const {
    const double x1 = (x - screenCenterPoint->x) / scale;
    const double y1 = (screenCenterPoint->y - y) / scale;
    x = (x1 + originX) * MathUtils::RAD_TO_DEG();
    y = (Math::atan(Math::exp(y1 + originY)) - Math::PI * 0.25) * MathUtils::RAD_TO_DEG() * 2.0;
}

bool MercatorTransformation::transform(const DoublePointPtr& p) {
    forward(forwardTerms(), p->x, p->y);
    return true;
}

bool MercatorTransformation::transform(const DoublePointBufferPtr& b) {
    const ForwardTerms t = forwardTerms();
    const std::int32_t n = b->size;
    double* const xs = b->x->data;
    double* const ys = b->y->data;
    for (std::int32_t i = 0; i < n; ++i) forward(t, xs[i], ys[i]);
    return true;
}

bool MercatorTransformation::inverseTransform(const DoublePointPtr& p) {
    inverse(p->x, p->y);
    return true;
}

void MercatorTransformation::inverseTransform(const DoublePointBufferPtr& b) {
    for (std::int32_t i = 0; i < b->size; ++i) inverse(b->x->data[i], b->y->data[i]);
}

void MercatorTransformation::pan(double fx, double fy) {
    const DoublePointPtr p(new geo::DoublePoint(targetBox->width * fx * 0.5 + screenCenterPoint->x,
                                                targetBox->height * fy * 0.5 + screenCenterPoint->y));
    if (inverseTransform(p)) setPosition(p);
}

double MercatorTransformation::computePixelsPerUnit() { return MathUtils::DEG_TO_RAD() * scale; }

void MercatorTransformation::getValidArea(const DoubleGeometryPtr& target) { transformClipped(validArea(), target); }

double MercatorTransformation::toMetres(double units) { return units / getLongitudeDegreesPerMetre(); }

double MercatorTransformation::toUnits(double metres) { return getLongitudeDegreesPerMetre() * metres; }

void MercatorTransformation::update() {
    originX = position->x * MathUtils::DEG_TO_RAD();
    originY = Math::log(Math::tan(position->y * MathUtils::DEG_TO_RAD() * 0.5 + Math::PI * 0.25));
    const double w = bbScale ? targetBox->width : targetBox->width * MathUtils::cosDeg(position->y);
    scale = MathUtils::RAD_TO_DEG() * (w / getSize());
    DrawPointTransformation::update();
}

void MercatorTransformation::copyFrom(const DrawPointTransformationPtr& other) {
    DrawPointTransformation::copyFrom(other);
    const auto* o = static_cast<const MercatorTransformation*>(other.get());
    scale = o->scale;
    bbScale = o->bbScale;
    originX = o->originX;
    originY = o->originY;
}

void MercatorTransformation::init(const ::com::kest::sdf::SDFNodePtr& config,
                                  const util::locator::StreamLocatorPtr& locator) {
    DrawPointTransformation::init(config, locator);
    minPosX = Math::max(minPosX, -180.0);
    minPosY = Math::max(minPosY, -kLatitudeLimit);
    maxPosX = Math::min(maxPosX, 180.0);
    maxPosY = Math::min(maxPosY, kLatitudeLimit);
    bbScale = config->getBoolean(lang::String::fromUTF8("bbScale"), bbScale);
}

void MercatorTransformation::setBbScale(bool b) { bbScale = b; }

TOLV_REGISTER_CLASS_AT_LOAD(MercatorTransformation)

}  // namespace com::kest::map::tarnel::layout::street::transform
