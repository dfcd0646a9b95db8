#include "tolv/base/java/util/ListResourceBundle.h"

#include <algorithm>

#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/NullPointerException.h"

namespace tolv::base::java::util {

using lang::ObjectPtr;

ListResourceBundle::ListResourceBundle() = default;

ListResourceBundle::ListResourceBundle(const ListResourceBundle& other)
    : Extends(other), lookup(other.lookup), lookupPublished(other.lookupPublished.load(std::memory_order_acquire)) {}

ListResourceBundle::~ListResourceBundle() = default;

ObjectPtr ListResourceBundle::handleGetObject(const lang::StringPtr& key) {
    // Bundles are shared through the cache: two first lookups at once must not build two tables.
    if (!lookupPublished.load(std::memory_order_acquire)) {
        const lang::MonitorGuard guard(this);
        if (!lookupPublished.load(std::memory_order_relaxed)) {
            try {
                loadLookup();
            } catch (...) {
                if (!lookup.isNull()) lookupPublished.store(true, std::memory_order_release);
                throw;
            }
            lookupPublished.store(true, std::memory_order_release);
        }
    }
    return lookup->get(key);
}

EnumerationPtr ListResourceBundle::getKeys() { lang::throwNotImplemented(); }

BundleContentsPtr ListResourceBundle::getContents() { lang::throwNotImplemented(); }

void ListResourceBundle::loadLookup() {
    const BundleContentsPtr contents = getContents();
    if (contents.isNull()) lang::detail::throwNullPointer();
    lookup = HashtablePtr(new Hashtable(std::max(contents->length, 1)));
    for (std::int32_t i = 0; i < contents->length; ++i) {
        const lang::ObjectArrayPtr& row = (*contents)[i];
        if (row.isNull()) lang::detail::throwNullPointer();
        if (row->length < 2) {
            throw lang::ArrayIndexOutOfBoundsExceptionPtr(new lang::ArrayIndexOutOfBoundsException(std::max(row->length, 0)));
        }
        lookup->put((*row)[0], (*row)[1]);
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(ListResourceBundle)

}  // namespace tolv::base::java::util
