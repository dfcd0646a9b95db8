#pragma once
// Short type names of one kind of object to the class names they stand for.
#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/util/table/OOHashtable.h"

namespace com::kest::map::tarnel::util {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(TypeToClassMapping, java::lang::ObjectPtr);
class TypeToClassMapping : public java::lang::Extends<TypeToClassMapping, java::lang::Object> {
    TOLV_CLASS(TypeToClassMapping, "com.kest.map.tarnel.util.TypeToClassMapping", Default)
public:
    TypeToClassMapping();
    // A copy shares the table: a put through either is seen by both.
    TypeToClassMapping(const TypeToClassMapping&) = default;
    ~TypeToClassMapping() override;

    // The table's text form.
    java::lang::StringPtr toString() override;

    // Every text property of the node as type name to class name, replacing entries of the same
    // name; nodes and vectors are skipped. Null does nothing.
    virtual void putAll(const ::com::kest::sdf::SDFNodePtr& node);
    virtual void clear();
    virtual void put(const java::lang::StringPtr& typeName, const java::lang::StringPtr& className);
    virtual void remove(const java::lang::StringPtr& typeName);
    // The class name of the type (case-sensitive), or null.
    virtual java::lang::StringPtr getClassName(const java::lang::StringPtr& typeName);

private:
    table::OOHashtablePtr table_;
};

}  // namespace com::kest::map::tarnel::util
