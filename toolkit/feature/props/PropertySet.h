#pragma once
// The abstract base of the feature model's property sets: values stored under property names
// (Strings, compared by content). The seven operations a set provides throw "NOT IMPLEMENTED"
// here; setProperties copies another set through them.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Enumeration.h"

namespace com::kest::map::tarnel::feature::props {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(PropertySet, java::lang::ObjectPtr);
class PropertySet : public java::lang::Extends<PropertySet, java::lang::Object> {
    TOLV_CLASS(PropertySet, "com.kest.map.tarnel.feature.props.PropertySet", None)
public:
    ~PropertySet() override;

    // The value stored under key, or null.
    virtual java::lang::ObjectPtr getProperty(const java::lang::StringPtr& key);
    // 0 for an empty set.
    virtual std::int32_t size();
    // The keys, one String per element.
    virtual java::util::EnumerationPtr keys();
    // The values, in the order of keys.
    virtual java::util::EnumerationPtr elements();
    // Replaces the value of an existing key.
    virtual void setProperty(const java::lang::StringPtr& key, const java::lang::ObjectPtr& value);
    // An absent key is no error.
    virtual void removeProperty(const java::lang::StringPtr& key);
    virtual void clear();
    // clear, then a setProperty of each of other's keys with its value, in other's key order;
    // nothing when other is this set.
    virtual void setProperties(const PropertySetPtr& other);

    // Keys that begin with "." are internal to the toolkit: display code leaves them out.
    TOLV_STATIC_FIELD(const java::lang::StringPtr, internalKeyPrefix, java::lang::String::fromUTF8("."))

protected:
    PropertySet() = default;
    PropertySet(const PropertySet&) = default;
};

}  // namespace com::kest::map::tarnel::feature::props
