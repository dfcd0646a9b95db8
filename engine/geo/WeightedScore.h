#pragma once
// A running weighted mean: the score of one address slot or of a whole geocoder result.
#include <cstdint>

namespace com::kest::quor::geo {

struct WeightedScore {
    double mean = 0.0;
    double weight = 0.0;  // sum of the weights added; 0: nothing added yet

    // False, with nothing changed, when the weight sum would not be positive.
    bool add(double value, double addedWeight);

    // One ramp component over [low, high]: 1 at low (fromHigh) or at high (otherwise), falling
    // linearly to 0 at the other end and clamped outside. Nothing changes, and the result is false,
    // for a weight that is not positive (0 for the unsigned weight) or an interval that is not.
    bool addRamp(std::uint32_t value, std::uint32_t low, std::uint32_t high, double addedWeight, bool fromHigh);
    bool addRamp(double value, double low, double high, std::int32_t addedWeight, bool fromHigh);
    bool addRamp(std::uint32_t value, std::uint32_t low, std::uint32_t high, std::uint32_t addedWeight,
                 bool fromHigh);
    bool addRamp(std::uint32_t value, std::uint32_t low, std::uint32_t high, std::int32_t addedWeight,
                 bool fromHigh);
    bool addRamp(double value, double low, double high, double addedWeight, bool fromHigh);
    // Best at high.
    bool addRamp(double value, double low, double high, double addedWeight) {
        return addRamp(value, low, high, addedWeight, false);
    }
};

// out = x clamped to [0, 1].
void clampUnit(double& out, double x);

}  // namespace com::kest::quor::geo
