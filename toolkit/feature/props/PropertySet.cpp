#include "toolkit/feature/props/PropertySet.h"

#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::feature::props {

namespace lang = java::lang;

PropertySet::~PropertySet() = default;

lang::ObjectPtr PropertySet::getProperty(const lang::StringPtr&) { lang::throwNotImplemented(); }

std::int32_t PropertySet::size() { lang::throwNotImplemented(); }

java::util::EnumerationPtr PropertySet::keys() { lang::throwNotImplemented(); }

java::util::EnumerationPtr PropertySet::elements() { lang::throwNotImplemented(); }

void PropertySet::setProperty(const lang::StringPtr&, const lang::ObjectPtr&) { lang::throwNotImplemented(); }

void PropertySet::removeProperty(const lang::StringPtr&) { lang::throwNotImplemented(); }

void PropertySet::clear() { lang::throwNotImplemented(); }

void PropertySet::setProperties(const PropertySetPtr& other) {
    PropertySet& source = *other;
    // Clearing first would leave nothing to copy.
    if (&source == this) return;
    clear();
    const java::util::EnumerationPtr names = source.keys();
    while (names->hasMoreElements()) {
        const lang::StringPtr key(names->nextElement());
        setProperty(key, source.getProperty(key));
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(PropertySet)

}  // namespace com::kest::map::tarnel::feature::props
