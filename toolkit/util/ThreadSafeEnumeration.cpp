#include "toolkit/util/ThreadSafeEnumeration.h"

#include "sdf/util/ArgumentChecks.h"
#include "tolv/base/java/lang/MonitorGuard.h"

namespace com::kest::map::tarnel::util {

using ::com::kest::sdf::util::nonNull;
using ::com::kest::sdf::util::SDFHashtablePtr;
using java::lang::ObjectArray;
using java::lang::ObjectArrayPtr;

namespace {

// Holding the table's monitor: an array of size() elements filled from the enumeration.
ObjectEnumerationPtr copyOf(const SDFHashtablePtr& table, bool keys) {
    java::lang::MonitorGuard guard(nonNull(table));
    ObjectArrayPtr copy(new ObjectArray(table->size() > 0 ? table->size() : 0));
    const java::util::EnumerationPtr e = keys ? table->keys() : table->values();
    for (std::int32_t i = 0; i < copy->length && e->hasMoreElements(); ++i) copy->data[i] = e->nextElement();
    return ObjectEnumerationPtr(new ThreadSafeEnumeration(copy));
}

}  // namespace

ThreadSafeEnumeration::ThreadSafeEnumeration(const ObjectArrayPtr& copy) : elements(nonNull(copy)) {}

ThreadSafeEnumeration::~ThreadSafeEnumeration() = default;

java::lang::ObjectPtr ThreadSafeEnumeration::nextElement() {
    if (position >= elements->length) return java::lang::ObjectPtr();
    return elements->data[position++];
}

ObjectEnumerationPtr ThreadSafeEnumeration::create(const java::util::VectorPtr& v) {
    java::lang::MonitorGuard guard(nonNull(v));
    const std::int32_t n = v->size();
    ObjectArrayPtr copy(new ObjectArray(n));
    for (std::int32_t i = 0; i < n; ++i) copy->data[i] = v->elementAt(i);
    return ObjectEnumerationPtr(new ThreadSafeEnumeration(copy));
}

ObjectEnumerationPtr ThreadSafeEnumeration::createKeys(const SDFHashtablePtr& t) { return copyOf(t, true); }

ObjectEnumerationPtr ThreadSafeEnumeration::createValues(const SDFHashtablePtr& t) {
    return copyOf(t, false);
}

TOLV_REGISTER_CLASS_AT_LOAD(ThreadSafeEnumeration)

}  // namespace com::kest::map::tarnel::util
