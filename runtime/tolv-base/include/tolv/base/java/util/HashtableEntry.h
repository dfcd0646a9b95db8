#pragma once
// One key-value pair of a hash table's bucket chain.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(HashtableEntry, lang::ObjectPtr);
class HashtableEntry : public lang::Extends<HashtableEntry, lang::Object> {
    TOLV_CLASS(HashtableEntry, "tolv.base.java.util.HashtableEntry", Default)
public:
    HashtableEntry() = default;
    HashtableEntry(std::int32_t h, const lang::ObjectPtr& k, const lang::ObjectPtr& v, const HashtableEntryPtr& n)
        : hash(h), key(k), value(v), next(n) {}
    // The entry alone, without its chain.
    HashtableEntry(const HashtableEntry& other) : Extends(other), hash(other.hash), key(other.key), value(other.value) {}
    // Releases the chain behind it without recursing once per entry.
    ~HashtableEntry() override;

    // A copy of the whole chain from this entry, in order; keys and values are shared.
    lang::ObjectPtr clone() override;
    HashtableEntryPtr cloneChain() const;

    std::int32_t hash = 0;
    lang::ObjectPtr key;
    lang::ObjectPtr value;
    HashtableEntryPtr next;
};

// A bucket array: one chain head (or null) per bucket.
using HashtableBuckets = lang::TypedObjectArray<HashtableEntryPtr>;
using HashtableBucketsPtr = lang::TypedObjectArrayPtr<HashtableEntryPtr>;

}  // namespace tolv::base::java::util
