#pragma once
// Type tests of the values found in resource bundles. Bundle contents are outside input, so a
// value is only used as the type its reader expects after one of these has checked it.
#include <cstdint>

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::util::resources {

inline bool isString(const lang::ObjectPtr& value) {
    return lang::Object::instanceOf(value, lang::String::classInfo().get());
}

// The value as an object array, or null for anything else.
inline lang::ObjectArray* asObjectArray(const lang::ObjectPtr& value) {
    return dynamic_cast<lang::ObjectArray*>(value.get());
}

// Whether the first n elements exist and are Strings.
inline bool startsWithStrings(const lang::ObjectArray& array, std::int32_t n) {
    if (array.length < n) return false;
    for (std::int32_t i = 0; i < n; ++i) {
        if (!isString(array[i])) return false;
    }
    return true;
}

// The value as an array of Strings (the same array when it is one already), or null when it is
// not an object array or holds anything but Strings.
inline lang::StringArrayPtr asStringArray(const lang::ObjectPtr& value) {
    lang::ObjectArray* array = asObjectArray(value);
    if (array == nullptr || !startsWithStrings(*array, array->length)) return lang::StringArrayPtr();
    if (auto* strings = dynamic_cast<lang::StringArray*>(array)) return lang::StringArrayPtr(strings);
    lang::StringArrayPtr copy(new lang::StringArray(array->length));
    for (std::int32_t i = 0; i < array->length; ++i) (*copy)[i] = lang::StringPtr((*array)[i]);
    return copy;
}

// Whether the value is a table of names: an object array of rows, each an object array that
// begins with two Strings (code and name).
inline bool isNameTable(const lang::ObjectPtr& value) {
    const lang::ObjectArray* rows = asObjectArray(value);
    if (rows == nullptr) return false;
    for (std::int32_t i = 0; i < rows->length; ++i) {
        const lang::ObjectArray* row = asObjectArray((*rows)[i]);
        if (row == nullptr || !startsWithStrings(*row, 2)) return false;
    }
    return true;
}

}  // namespace tolv::base::java::util::resources
