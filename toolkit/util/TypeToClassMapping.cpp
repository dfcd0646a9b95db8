#include "toolkit/util/TypeToClassMapping.h"

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Enumeration.h"

namespace com::kest::map::tarnel::util {

namespace lang = java::lang;

TypeToClassMapping::TypeToClassMapping() : table_(new table::OOHashtable()) {}

TypeToClassMapping::~TypeToClassMapping() = default;

lang::StringPtr TypeToClassMapping::toString() { return table_->toString(); }

void TypeToClassMapping::putAll(const ::com::kest::sdf::SDFNodePtr& node) {
    if (node.isNull()) return;
    const java::util::EnumerationPtr names = node->keys();
    while (names->hasMoreElements()) {
        const lang::StringPtr name(names->nextElement());
        const lang::ObjectPtr value = node->get(name);
        if (lang::String::classInfo()->isInstance(value)) table_->put(name, value);
    }
}

void TypeToClassMapping::clear() { table_->clear(); }

void TypeToClassMapping::put(const lang::StringPtr& typeName, const lang::StringPtr& className) {
    table_->put(typeName, className);
}

void TypeToClassMapping::remove(const lang::StringPtr& typeName) { table_->remove(typeName); }

lang::StringPtr TypeToClassMapping::getClassName(const lang::StringPtr& typeName) {
    return lang::StringPtr(table_->get(typeName));
}

TOLV_REGISTER_CLASS_AT_LOAD(TypeToClassMapping)

}  // namespace com::kest::map::tarnel::util
