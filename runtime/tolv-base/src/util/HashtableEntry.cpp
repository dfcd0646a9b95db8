#include "tolv/base/java/util/HashtableEntry.h"

#include <utility>

namespace tolv::base::java::util {

HashtableEntry::~HashtableEntry() {
    // A chain held by nothing else goes entry by entry, so a long chain cannot exhaust the stack.
    HashtableEntryPtr rest = std::move(next);
    while (!rest.isNull() && rest->referenceCount() == 1) {
        HashtableEntryPtr after = std::move(rest->next);
        rest = std::move(after);
    }
}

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
