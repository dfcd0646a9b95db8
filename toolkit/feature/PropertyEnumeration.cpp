#include "toolkit/feature/PropertyEnumeration.h"

#include "tolv/base/java/util/NoSuchElementException.h"

namespace com::kest::map::tarnel::feature {

PropertyEnumeration::PropertyEnumeration(const FeatureStringFactoryPtr& over) : factory(over) { skipPseudo(); }

PropertyEnumeration::~PropertyEnumeration() = default;

void PropertyEnumeration::skipPseudo() {
    if (!factory->singleKey.isNull() || factory->parts.isNull()) return;
    const FeatureStringFactory::PartsPtr& parts = factory->parts;
    while (index < parts->length) {
        const java::lang::StringPtr& name = (*parts)[index];
        if (name != FeatureStringFactory::keyId() && name != FeatureStringFactory::keyType() &&
            name != FeatureStringFactory::keySource()) {
            return;
        }
        index += 2;
    }
}

bool PropertyEnumeration::hasMoreElements() {
    if (!factory->singleKey.isNull()) return index == 1;
    return !factory->parts.isNull() && index < factory->parts->length;
}

java::lang::ObjectPtr PropertyEnumeration::nextElement() {
    const std::int32_t i = index;
    if (factory->singleKey.isNull()) {
        // The factory may have been given a new template since; never read past its parts.
        if (factory->parts.isNull() || i < 0 || i >= factory->parts->length) {
            throw java::util::NoSuchElementExceptionPtr(new java::util::NoSuchElementException());
        }
    }
    index += 2;
    skipPseudo();
    if (!factory->singleKey.isNull()) return i == 1 ? java::lang::ObjectPtr(factory->singleKey) : java::lang::ObjectPtr();
    return (*factory->parts)[i];
}

TOLV_REGISTER_CLASS_AT_LOAD(PropertyEnumeration)

}  // namespace com::kest::map::tarnel::feature
