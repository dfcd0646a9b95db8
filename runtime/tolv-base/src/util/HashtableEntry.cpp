#include "tolv/base/java/util/HashtableEntry.h"

#include <utility>

#include "tolv/base/java/lang/ChainRelease.h"

namespace tolv::base::java::util {

HashtableEntry::~HashtableEntry() { lang::releaseChain(std::move(next), &HashtableEntry::next); }

HashtableEntryPtr HashtableEntry::cloneChain() const {
    HashtableEntryPtr head(new HashtableEntry(*this));
    HashtableEntry* tail = head.get();
    for (const HashtableEntry* e = next.get(); e != nullptr; e = e->next.get()) {
        tail->next = new HashtableEntry(*e);
        tail = tail->next.get();
    }
    return head;
}

lang::ObjectPtr HashtableEntry::clone() { return cloneChain(); }

TOLV_REGISTER_CLASS_AT_LOAD(HashtableEntry)

}  // namespace tolv::base::java::util
