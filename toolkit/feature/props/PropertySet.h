#pragma once
// The abstract base of the feature model's property sets: values stored under property names.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace com::kest::map::tarnel::feature::props {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(PropertySet, java::lang::ObjectPtr);
class PropertySet : public java::lang::Extends<PropertySet, java::lang::Object> {
    TOLV_CLASS(PropertySet, "com.kest.map.tarnel.feature.props.PropertySet", None)
public:
    ~PropertySet() override;

    // The value stored under key, or null. Subclasses provide it; this one throws
    // "NOT IMPLEMENTED".
    virtual java::lang::ObjectPtr getProperty(const java::lang::StringPtr& key);

protected:
    PropertySet() = default;
    PropertySet(const PropertySet&) = default;
};

}  // namespace com::kest::map::tarnel::feature::props
