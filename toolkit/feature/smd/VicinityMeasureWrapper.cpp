#include "toolkit/feature/smd/VicinityMeasureWrapper.h"

namespace com::kest::map::tarnel::feature::smd {

VicinityMeasureWrapper::VicinityMeasureWrapper(const vicinity::VicinityMeasurePtr& m, double p) : measure(m), precision(p) {}

VicinityMeasureWrapper::~VicinityMeasureWrapper() = default;

double VicinityMeasureWrapper::distance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    return measure->distance(x1 * precision, y1 * precision, x2 * precision, y2 * precision);
}

TOLV_REGISTER_CLASS_AT_LOAD(VicinityMeasureWrapper)

}  // namespace com::kest::map::tarnel::feature::smd
