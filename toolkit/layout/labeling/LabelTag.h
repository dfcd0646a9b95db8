#pragma once
// The spacing rules of the generator that made a label; every label generator extends it.
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::layout::labeling {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(LabelTag, java::lang::ObjectPtr);
class LabelTag : public java::lang::Extends<LabelTag, java::lang::Object> {
    TOLV_CLASS(LabelTag, "com.kest.map.tarnel.layout.labeling.LabelTag", Default)
public:
    LabelTag() = default;
    LabelTag(const LabelTag&) = default;
    ~LabelTag() override;

    virtual void setDistances(double sameLabel, double sameGenerator, double other);

    // Least gaps in output pixels: to a label of this tag with an equal text, to any other label
    // of this tag, to a label of another tag.
    double sameGeneratorSameLabelDistance = 0.0;
    double sameGeneratorDistance = 0.0;
    double otherDistance = 0.0;
};

}  // namespace com::kest::map::tarnel::layout::labeling
