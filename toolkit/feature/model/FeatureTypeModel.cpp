#include "toolkit/feature/model/FeatureTypeModel.h"

namespace com::kest::map::tarnel::feature::model {

namespace lang = java::lang;

FeatureTypeModel::FeatureTypeModel()
    : byType(new util::table::OOHashtable()), byDisplayName(new util::table::OOHashtable()) {}

FeatureTypeModel::~FeatureTypeModel() = default;

FeatureDescriptionPtr FeatureTypeModel::getDescription(const lang::StringPtr& type) {
    return FeatureDescriptionPtr(byType->get(type));
}

FeatureDescriptionPtr FeatureTypeModel::getDescriptionByDisplayName(const lang::StringPtr& name) {
    return FeatureDescriptionPtr(byDisplayName->get(name));
}

java::util::EnumerationPtr FeatureTypeModel::getTypes() { return byType->keys(); }

java::util::EnumerationPtr FeatureTypeModel::getDisplayNames() { return byDisplayName->keys(); }

java::util::EnumerationPtr FeatureTypeModel::getDescriptions() { return byType->elements(); }

void FeatureTypeModel::init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) {
    byType->clear();
    const java::util::EnumerationPtr keys = node->keys();
    while (keys->hasMoreElements()) {
        const lang::StringPtr key(keys->nextElement());
        const FeatureDescriptionPtr d(new FeatureDescription());
        d->init(node->getNode(key), locator);
        byType->put(key, d);
        byDisplayName->put(d->getDisplayName(), d);
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(FeatureTypeModel)

}  // namespace com::kest::map::tarnel::feature::model
