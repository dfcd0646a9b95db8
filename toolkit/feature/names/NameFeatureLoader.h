#pragma once
// A feature source that answers name queries; the feature database asks its loaders in turn.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/names/NameEnumeration.h"
#include "toolkit/feature/names/NameQuery.h"

namespace com::kest::map::tarnel::feature::names {

TOLV_DECLARE_INTERFACE_PTR(NameFeatureLoader);
class NameFeatureLoader : public java::lang::InterfaceExtends<NameFeatureLoader> {
    TOLV_INTERFACE(NameFeatureLoader, "com.kest.map.tarnel.feature.names.NameFeatureLoader")
public:
    // Implementing classes provide both; these throw "NOT IMPLEMENTED".
    // Never null: nothing to search answers EmptyNameEnumeration::instance.
    virtual NameEnumerationPtr findNames(const NameQueryPtr& query);
    virtual void resetNames();
};

}  // namespace com::kest::map::tarnel::feature::names
