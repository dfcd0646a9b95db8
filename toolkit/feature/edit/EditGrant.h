#pragma once
// Permits editing of the features that match one wildcard pattern, configured under the key
// "pattern". A grant made without configuration has no pattern and grants nothing.
#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/FeatureWildcardPattern.h"
#include "toolkit/util/locator/StreamLocator.h"
#include "toolkit/util/sdf/Initializable.h"

namespace com::kest::map::tarnel::feature::edit {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(EditGrant, java::lang::ObjectPtr);
class EditGrant : public java::lang::Extends<EditGrant, java::lang::Object, util::sdf::Initializable> {
    TOLV_CLASS(EditGrant, "com.kest.map.tarnel.feature.edit.EditGrant", Default)
public:
    // No pattern.
    EditGrant() = default;
    // Shares the pattern.
    EditGrant(const EditGrant&) = default;
    ~EditGrant() override;

    // The pattern from the required text under "pattern", case-sensitive; the locator is not used.
    void init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) override;

    // The pattern's match; false without a pattern.
    virtual bool isEditable(const FeaturePtr& feature);
    // The pattern's type match; false without a pattern.
    virtual bool isEditableType(const java::lang::StringPtr& type);
    // On a match sets the feature's changeable flag and answers true; otherwise leaves it alone.
    virtual bool grant(const FeaturePtr& feature);

    FeatureWildcardPatternPtr pattern;
};

}  // namespace com::kest::map::tarnel::feature::edit
