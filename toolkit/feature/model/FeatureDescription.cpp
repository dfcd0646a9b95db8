#include "toolkit/feature/model/FeatureDescription.h"

namespace com::kest::map::tarnel::feature::model {

namespace lang = java::lang;
using lang::String;
using lang::StringPtr;

namespace {

// The configuration names of the geometry types, at their numbers.
const char* const kGeometryNames[] = {"single-point", "single-line", "single-area"};

}  // namespace

FeatureDescription::FeatureDescription() : properties(new util::table::OOHashtable()) {}

FeatureDescription::~FeatureDescription() = default;

StringPtr FeatureDescription::getType() { return type; }

StringPtr FeatureDescription::getDescription() { return description; }

std::int32_t FeatureDescription::getGeometryType() { return geometryType; }

StringPtr FeatureDescription::getDisplayName() { return displayName; }

PropertyDescriptionPtr FeatureDescription::getPropertyDescription(const StringPtr& propertyName) {
    return PropertyDescriptionPtr(properties->get(propertyName));
}

java::util::EnumerationPtr FeatureDescription::getPropertyDescriptions() { return properties->elements(); }

StringPtr FeatureDescription::getShortDisplayName() {
    if (displayName.isNull()) return displayName;
    return displayName->substring(displayName->lastIndexOf(u'/') + 1);
}

void FeatureDescription::initFeature(const FeaturePtr& feature) {
    feature->type = type;
    const java::util::EnumerationPtr all = properties->elements();
    while (all->hasMoreElements()) {
        const PropertyDescriptionPtr p(all->nextElement());
        if (p.isNull() || p->isOptional()) continue;
        feature->writableProperties()->setProperty(p->getName(), p->getDefault());
    }
}

void FeatureDescription::init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) {
    type = node->getName();
    displayName = node->getString(String::fromUTF8("displayName"), type);

    const StringPtr geometry = node->getString(String::fromUTF8("geometryType"));
    geometryType = -1;
    for (std::int32_t i = 0; i < 3; ++i) {
        if (geometry->equals(kGeometryNames[i])) geometryType = i;
    }
    if (geometryType < 0) node->throwError(u"unknown geometry type '" + geometry + u"'");

    properties = new util::table::OOHashtable();
    const ::com::kest::sdf::SDFNodePtr list = node->getNode(String::fromUTF8("properties"), ::com::kest::sdf::SDFNodePtr());
    if (!list.isNull()) {
        const java::util::EnumerationPtr keys = list->keys();
        while (keys->hasMoreElements()) {
            const StringPtr key(keys->nextElement());
            const PropertyDescriptionPtr p(new PropertyDescription());
            p->init(list->getNode(key), locator);
            properties->put(key, p);
        }
    }
    description = node->getString(String::fromUTF8("description"), StringPtr());
}

TOLV_REGISTER_CLASS_AT_LOAD(FeatureDescription)

}  // namespace com::kest::map::tarnel::feature::model
