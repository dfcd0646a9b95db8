#pragma once
// A selector as a view hands it to the feature database, with the parts of the features it
// needs. load_shape travels with the request and its text; no loader consults it.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/FeatureSelector.h"

namespace com::kest::map::tarnel::feature::loader {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(FeatureLoadRequest, FeatureSelectorPtr);
class FeatureLoadRequest : public java::lang::Extends<FeatureLoadRequest, FeatureSelector> {
    TOLV_CLASS(FeatureLoadRequest, "com.kest.map.tarnel.feature.loader.FeatureLoadRequest", None)
public:
    using Names = java::lang::TypedObjectArray<java::lang::StringPtr>;
    using NamesPtr = java::lang::TypedObjectArrayPtr<java::lang::StringPtr>;

    // A default selector; load_shape false, all properties.
    FeatureLoadRequest() = default;
    // The selector copied with its region box by box.
    explicit FeatureLoadRequest(const FeatureSelectorPtr& s);
    // As from a selector, then load_shape and a new array of the same property names.
    explicit FeatureLoadRequest(const FeatureLoadRequestPtr& r);
    // Shares the region and the property-name array.
    FeatureLoadRequest(const FeatureLoadRequest&) = default;
    ~FeatureLoadRequest() override;

    // The selector text, then "  load_shape = " and "  load_properties = " ([a,b] or null).
    java::lang::StringPtr toString() override;

    bool load_shape = false;
    // The names of the properties needed; null means all.
    NamesPtr load_properties;
};

}  // namespace com::kest::map::tarnel::feature::loader
