#include "tolv/base/java/util/HashtableEnumerator.h"

#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/NoSuchElementException.h"

namespace tolv::base::java::util {

HashtableEnumerator::HashtableEnumerator(const HashtablePtr& table_owner, const HashtableBucketsPtr& buckets,
                                         bool handsOutKeys)
    : owner(table_owner), keys(handsOutKeys), index(buckets->length), table(buckets) {}

HashtableEnumerator::~HashtableEnumerator() = default;

bool HashtableEnumerator::findEntry() {
    while (entry.isNull()) {
        // Stays at 0 once every bucket has been visited.
        if (index <= 0) return false;
        --index;
        entry = (*table)[index];
    }
    return true;
}

bool HashtableEnumerator::hasMoreElements() {
    lang::MonitorGuard guard(owner);
    return findEntry();
}

lang::ObjectPtr HashtableEnumerator::nextElement() {
    lang::MonitorGuard guard(owner);
    if (!findEntry()) {
        throw NoSuchElementExceptionPtr(new NoSuchElementException(lang::String::fromUTF8("HashtableEnumerator")));
    }
    HashtableEntryPtr e = entry;
    entry = e->next;
    return keys ? e->key : e->value;
}

TOLV_REGISTER_CLASS_AT_LOAD(HashtableEnumerator)

}  // namespace tolv::base::java::util
