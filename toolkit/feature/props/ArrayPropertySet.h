#pragma once
// The ordinary writable property set: keys and values side by side in one array exactly as long
// as needed (key at an even slot, its value behind it), found by linear search. Every addition
// and removal copies the array once: the set is meant for the few attributes of one feature.
//
// The instance copy shares the array: a value replaced through either set is seen by both until
// one of them adds or removes a key, which gives it a new array.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "toolkit/feature/props/PropertySet.h"

namespace com::kest::map::tarnel::feature::props {

TOLV_DECLARE_PTR(ArrayPropertySet, PropertySetPtr);
class ArrayPropertySet : public java::lang::Extends<ArrayPropertySet, PropertySet> {
    TOLV_CLASS(ArrayPropertySet, "com.kest.map.tarnel.feature.props.ArrayPropertySet", Default)
public:
    // Empty.
    ArrayPropertySet() = default;
    ArrayPropertySet(const ArrayPropertySet&) = default;
    ~ArrayPropertySet() override;

    // Null for an absent or null key.
    java::lang::ObjectPtr getProperty(const java::lang::StringPtr& key) override;
    // Two per property.
    std::int32_t size() override;
    // Over the array as it is now, in storage order.
    java::util::EnumerationPtr keys() override;
    java::util::EnumerationPtr elements() override;
    // An existing key keeps its place; a new one goes to the end. A null value is stored like any
    // other. NullPointerException, with nothing changed, for a null key.
    void setProperty(const java::lang::StringPtr& key, const java::lang::ObjectPtr& value) override;
    // Nothing for an absent or null key.
    void removeProperty(const java::lang::StringPtr& key) override;
    void clear() override;

    // "[key:value,key:value]"; "[]" when empty; a null value prints "null".
    java::lang::StringPtr toString() override;

private:
    // The slot of key, or -1.
    std::int32_t find(const java::lang::StringPtr& key) const;
    // Stores the array (null for none) and the view of it that lookups read.
    void use(const java::lang::ObjectArrayPtr& array);

    // Null when the set is empty.
    java::lang::ObjectArrayPtr entries;
    // The elements and the length of entries, kept here so that a lookup reads the elements
    // without first visiting the array object; null and 0 when entries is null.
    java::lang::ObjectPtr* slots = nullptr;
    std::int32_t slotCount = 0;
};

}  // namespace com::kest::map::tarnel::feature::props
