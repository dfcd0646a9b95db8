#include "toolkit/feature/edit/EditGrant.h"

namespace com::kest::map::tarnel::feature::edit {

namespace lang = java::lang;

EditGrant::~EditGrant() = default;

void EditGrant::init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr&) {
    pattern = new FeatureWildcardPattern(node->getString(lang::String::fromUTF8("pattern")));
}

bool EditGrant::isEditable(const FeaturePtr& feature) { return !pattern.isNull() && pattern->matches(feature); }

bool EditGrant::isEditableType(const lang::StringPtr& type) {
    return !pattern.isNull() && pattern->matchesType(type);
}

bool EditGrant::grant(const FeaturePtr& feature) {
    if (!isEditable(feature)) return false;
    feature->setFlags(Feature::isChangable);
    return true;
}

TOLV_REGISTER_CLASS_AT_LOAD(EditGrant)

}  // namespace com::kest::map::tarnel::feature::edit
