#pragma once
// Every feature of a collection, over the arrays its table had when the enumeration was made.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/util/Enumeration.h"
#include "toolkit/feature/FeatureEnumeration.h"
#include "toolkit/util/table/LOHashtable.h"

namespace com::kest::map::tarnel::feature {

TOLV_DECLARE_PTR(AllFeatureEnumeration, java::lang::ObjectPtr);
class AllFeatureEnumeration
    : public java::lang::Extends<AllFeatureEnumeration, java::lang::Object, FeatureEnumeration> {
    TOLV_CLASS(AllFeatureEnumeration, "com.kest.map.tarnel.feature.AllFeatureEnumeration", None)
public:
    explicit AllFeatureEnumeration(const util::table::LOHashtablePtr& features);
    // Shares the enumeration.
    AllFeatureEnumeration(const AllFeatureEnumeration&) = default;
    ~AllFeatureEnumeration() override;

    // The table's values enumeration answers null after the last one.
    FeaturePtr nextFeature() override;

    java::util::EnumerationPtr enumeration;
};

}  // namespace com::kest::map::tarnel::feature
