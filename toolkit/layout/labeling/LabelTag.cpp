#include "toolkit/layout/labeling/LabelTag.h"

namespace com::kest::map::tarnel::layout::labeling {

LabelTag::~LabelTag() = default;

void LabelTag::setDistances(double sameLabel, double sameGenerator, double other) {
    sameGeneratorSameLabelDistance = sameLabel;
    sameGeneratorDistance = sameGenerator;
    otherDistance = other;
}

TOLV_REGISTER_CLASS_AT_LOAD(LabelTag)

}  // namespace com::kest::map::tarnel::layout::labeling
