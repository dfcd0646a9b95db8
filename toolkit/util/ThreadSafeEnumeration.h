#pragma once
// Enumerates a copy of a vector or of a table's keys or values, taken under the collection's
// monitor. Afterwards the collection is never touched again, so it may change freely while the
// copy is walked; code that changes it under its monitor is safe against a concurrent copy.
#include <cstdint>

#include "sdf/util/SDFHashtable.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/util/ObjectEnumeration.h"

namespace com::kest::map::tarnel::util {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(ThreadSafeEnumeration, java::lang::ObjectPtr);
class ThreadSafeEnumeration
    : public java::lang::Extends<ThreadSafeEnumeration, java::lang::Object, ObjectEnumeration> {
    TOLV_CLASS(ThreadSafeEnumeration, "com.kest.map.tarnel.util.ThreadSafeEnumeration", None)
public:
    explicit ThreadSafeEnumeration(const java::lang::ObjectArrayPtr& copy);
    ThreadSafeEnumeration(const ThreadSafeEnumeration&) = default;
    ~ThreadSafeEnumeration() override;

    // The next element of the copy, or null at its end.
    java::lang::ObjectPtr nextElement() override;

    // The vector's elements in order. NullPointerException for null, as for the tables.
    static ObjectEnumerationPtr create(const java::util::VectorPtr& v);
    // The table's keys (or values) in the order its own enumeration yields them.
    static ObjectEnumerationPtr createKeys(const ::com::kest::sdf::util::SDFHashtablePtr& t);
    static ObjectEnumerationPtr createValues(const ::com::kest::sdf::util::SDFHashtablePtr& t);

private:
    java::lang::ObjectArrayPtr elements;
    std::int32_t position = 0;
};

}  // namespace com::kest::map::tarnel::util
