#include "toolkit/feature/props/EmptyPropertySet.h"

#include "tolv/base/java/lang/RuntimeException.h"
#include "toolkit/util/EmptyEnumeration.h"

namespace com::kest::map::tarnel::feature::props {

namespace lang = java::lang;
using ::com::kest::map::tarnel::util::EmptyEnumeration;

namespace {

[[noreturn]] void refuse(const char* message) {
    throw lang::RuntimeExceptionPtr(new lang::RuntimeException(lang::String::fromUTF8(message)));
}

}  // namespace

EmptyPropertySet::~EmptyPropertySet() = default;

lang::ObjectPtr EmptyPropertySet::getProperty(const lang::StringPtr&) { return lang::ObjectPtr(); }

std::int32_t EmptyPropertySet::size() { return 0; }

java::util::EnumerationPtr EmptyPropertySet::keys() { return EmptyEnumeration::instance(); }

java::util::EnumerationPtr EmptyPropertySet::elements() { return EmptyEnumeration::instance(); }

void EmptyPropertySet::setProperty(const lang::StringPtr&, const lang::ObjectPtr&) {
    refuse("properties cannot be set");
}

void EmptyPropertySet::removeProperty(const lang::StringPtr&) { refuse("properties cannot be removed"); }

void EmptyPropertySet::clear() {}

TOLV_REGISTER_CLASS_AT_LOAD(EmptyPropertySet)

}  // namespace com::kest::map::tarnel::feature::props
