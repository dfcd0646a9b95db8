#pragma once
// Hands out the keys or the values of a hash table, walking the bucket array that was current
// when it was made. Each step holds the table's monitor, since other threads may be relinking
// the chains it follows.
#include <cstdint>

#include "tolv/base/java/util/Enumeration.h"
#include "tolv/base/java/util/Hashtable.h"

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(HashtableEnumerator, lang::ObjectPtr);
class HashtableEnumerator : public lang::Extends<HashtableEnumerator, lang::Object, Enumeration> {
    TOLV_CLASS(HashtableEnumerator, "tolv.base.java.util.HashtableEnumerator", None)
public:
    HashtableEnumerator(const HashtablePtr& owner, const HashtableBucketsPtr& buckets, bool handsOutKeys);
    HashtableEnumerator(const HashtableEnumerator&) = default;
    ~HashtableEnumerator() override;

    // Once false, false for good.
    bool hasMoreElements() override;
    // NoSuchElementException "HashtableEnumerator" when none is left.
    lang::ObjectPtr nextElement() override;

private:
    // Moves to the next non-empty bucket while no entry is held; whether one is held now.
    bool findEntry();

    HashtablePtr owner;
    bool keys;
    std::int32_t index;
    HashtableBucketsPtr table;
    HashtableEntryPtr entry;
};

}  // namespace tolv::base::java::util
