#include "tolv/base/java/util/PropertyResourceBundle.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace tolv::base::java::util {

PropertyResourceBundle::PropertyResourceBundle(const io::InputStreamPtr& stream) : lookup(new Properties()) {
    lookup->load(stream);
}

PropertyResourceBundle::PropertyResourceBundle(const PropertyResourceBundle& other)
    : Extends(other), lookup(other.lookup) {}

PropertyResourceBundle::~PropertyResourceBundle() = default;

lang::ObjectPtr PropertyResourceBundle::handleGetObject(const lang::StringPtr& key) { return lookup->get(key); }

EnumerationPtr PropertyResourceBundle::getKeys() { lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(PropertyResourceBundle)

}  // namespace tolv::base::java::util
