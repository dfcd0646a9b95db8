#include "toolkit/feature/vicinity/VicinityMeasure.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::feature::vicinity {

double VicinityMeasure::distance(double, double, double, double) { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(VicinityMeasure)

}  // namespace com::kest::map::tarnel::feature::vicinity
