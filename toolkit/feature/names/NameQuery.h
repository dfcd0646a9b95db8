#pragma once
// A name search as the feature database passes it to its name loaders: the searched text, an
// optional key to search under and property conditions that the results must meet.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/props/PropertyPattern.h"

namespace com::kest::map::tarnel::feature::names {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(NameQuery, java::lang::ObjectPtr);
class NameQuery : public java::lang::Extends<NameQuery, java::lang::Object> {
    TOLV_CLASS(NameQuery, "com.kest.map.tarnel.feature.names.NameQuery", Default)
public:
    using Conditions = java::lang::TypedObjectArray<props::PropertyPatternPtr>;
    using ConditionsPtr = java::lang::TypedObjectArrayPtr<props::PropertyPatternPtr>;

    // No conditions, no key, no text.
    NameQuery() = default;
    NameQuery(const java::lang::StringPtr& searchKey, const java::lang::StringPtr& searchText)
        : key(searchKey), text(searchText) {}
    // Shares the conditions and the texts.
    NameQuery(const NameQuery&) = default;
    ~NameQuery() override;

    // Each a property name (name) and the value it must hold (value); null for none.
    ConditionsPtr conditions;
    // Null: any key.
    java::lang::StringPtr key;
    java::lang::StringPtr text;
};

}  // namespace com::kest::map::tarnel::feature::names
