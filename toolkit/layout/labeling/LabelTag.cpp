#include "toolkit/layout/labeling/LabelTag.h"

namespace com::kest::map::tarnel::layout::labeling {

LabelTag::~LabelTag() = default;

void LabelTag::setDistances(double sameLabel, double sameGenerator, double other) {
    sameGeneratorSameLabelDistance = sameLabel;
    sameGeneratorDistance = sameGenerator;
    otherDistance = other;
}

}  // namespace com::kest::map::tarnel::layout::labeling
