#include "toolkit/layout/street/terrain/ContourColorFunction.h"

#include <cmath>

namespace com::kest::map::tarnel::layout::street::terrain {

namespace {

// Where e lies within its band of the given height, 0 at the band's foot up to nearly 1.
float bandFraction(float elevation, float distance) {
    const float d = elevation / distance;
    return static_cast<float>(static_cast<double>(d) - std::floor(static_cast<double>(d)));
}

}  // namespace

ContourColorFunction::~ContourColorFunction() = default;

void ContourColorFunction::setContours(float distance, float weight, float subDistance, float subWeight) {
    contourDistance = distance;
    contourWeight = weight;
    subContourDistance = subDistance;
    subContourWeight = subWeight;
}

void ContourColorFunction::setContourEnabled(bool enabled) { contourEnabled = enabled; }

void ContourColorFunction::setSubContourEnabled(bool enabled) { subContourEnabled = enabled; }

bool ContourColorFunction::isContourEnabled() { return contourEnabled; }

bool ContourColorFunction::isSubContourEnabled() { return subContourEnabled; }

void ContourColorFunction::getColor(float elevation, const render::RenderColorPtr& out) {
    if (!base.isNull()) base->getColor(elevation, out);
    const float w = contourWeight + subContourWeight;
    out->red = out->red * (1.0f - w) + w * 0.5f;
    out->green = out->green * (1.0f - w) + w * 0.5f;
    out->blue = out->blue * (1.0f - w) + w * 0.5f;
    float s = 0.0f;
    if (contourEnabled && contourDistance > 0.0f)
        s = (bandFraction(elevation, contourDistance) - 0.5f) * contourWeight;
    if (subContourEnabled && subContourDistance > 0.0f)
        s += (bandFraction(elevation, subContourDistance) - 0.5f) * subContourWeight;
    out->red += s;
    out->green += s;
    out->blue += s;
}

TOLV_REGISTER_CLASS_AT_LOAD(ContourColorFunction)

}  // namespace com::kest::map::tarnel::layout::street::terrain
