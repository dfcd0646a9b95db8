#include "engine/geo/WeightedScore.h"

namespace com::kest::quor::geo {

bool WeightedScore::add(double value, double addedWeight) {
    const double total = weight + addedWeight;
    if (total <= 0.0) return false;
    mean = (value * addedWeight + mean * weight) / total;
    weight = total;
    return true;
}

bool WeightedScore::addRamp(double value, double low, double high, double addedWeight, bool fromHigh) {
    if (!(addedWeight > 0.0)) return false;
    const double range = high - low;
    if (!(range > 0.0)) return false;
    const double s = fromHigh ? high - value : value - low;
    double t = s;
    if (s < 0.0) {
        t = 0.0;
    } else if (s > range) {
        t = range;
    }
    mean = (t / range * addedWeight + mean * weight) / (weight + addedWeight);
    weight += addedWeight;
    return true;
}

bool WeightedScore::addRamp(std::uint32_t value, std::uint32_t low, std::uint32_t high, double addedWeight,
                            bool fromHigh) {
    return addRamp(static_cast<double>(value), static_cast<double>(low), static_cast<double>(high), addedWeight,
                   fromHigh);
}

bool WeightedScore::addRamp(double value, double low, double high, std::int32_t addedWeight, bool fromHigh) {
    return addRamp(value, low, high, static_cast<double>(addedWeight), fromHigh);
}

bool WeightedScore::addRamp(std::uint32_t value, std::uint32_t low, std::uint32_t high, std::uint32_t addedWeight,
                            bool fromHigh) {
    return addRamp(static_cast<double>(value), static_cast<double>(low), static_cast<double>(high),
                   static_cast<double>(addedWeight), fromHigh);
}

bool WeightedScore::addRamp(std::uint32_t value, std::uint32_t low, std::uint32_t high, std::int32_t addedWeight,
                            bool fromHigh) {
    return addRamp(static_cast<double>(value), static_cast<double>(low), static_cast<double>(high),
                   static_cast<double>(addedWeight), fromHigh);
}

void clampUnit(double& out, double x) {
    if (x < 0.0) {
        out = 0.0;
    } else if (x > 1.0) {
        out = 1.0;
    } else {
        out = x;
    }
}

}  // namespace com::kest::quor::geo
