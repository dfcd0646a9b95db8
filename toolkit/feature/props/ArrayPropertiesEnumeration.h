#pragma once
// Walks every second slot of an array property set's key/value array: from slot 0 the keys, from
// slot 1 the values. It holds the array it was made over, so a set that later adds or removes a
// key (which gives the set a new array) does not change it.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/util/Enumeration.h"

namespace com::kest::map::tarnel::feature::props {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(ArrayPropertiesEnumeration, java::lang::ObjectPtr);
class ArrayPropertiesEnumeration
    : public java::lang::Extends<ArrayPropertiesEnumeration, java::lang::Object, java::util::Enumeration> {
    TOLV_CLASS(ArrayPropertiesEnumeration, "com.kest.map.tarnel.feature.props.ArrayPropertiesEnumeration", None)
public:
    // entries may be null (nothing to walk).
    ArrayPropertiesEnumeration(const java::lang::ObjectArrayPtr& entries, std::int32_t index);
    // Shares the array, copies the index.
    ArrayPropertiesEnumeration(const ArrayPropertiesEnumeration&) = default;
    ~ArrayPropertiesEnumeration() override;

    bool hasMoreElements() override;
    // The slot at the index, which then moves on by two. NoSuchElementException past the end.
    java::lang::ObjectPtr nextElement() override;

private:
    java::lang::ObjectArrayPtr entries;
    std::int32_t index;
};

}  // namespace com::kest::map::tarnel::feature::props
