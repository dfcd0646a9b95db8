#include "toolkit/feature/smd/ShapePart.h"

namespace com::kest::map::tarnel::feature::smd {

ShapePart::~ShapePart() = default;

TOLV_REGISTER_CLASS_AT_LOAD(ShapePart)

}  // namespace com::kest::map::tarnel::feature::smd
