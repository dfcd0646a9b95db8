#pragma once
// The property names a feature string template refers to; in the multi-part form the
// pseudo-properties are left out.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/util/Enumeration.h"
#include "toolkit/feature/FeatureStringFactory.h"

namespace com::kest::map::tarnel::feature {

TOLV_DECLARE_PTR(PropertyEnumeration, java::lang::ObjectPtr);
class PropertyEnumeration
    : public java::lang::Extends<PropertyEnumeration, java::lang::Object, java::util::Enumeration> {
    TOLV_CLASS(PropertyEnumeration, "com.kest.map.tarnel.feature.PropertyEnumeration", None)
public:
    explicit PropertyEnumeration(const FeatureStringFactoryPtr& over);
    PropertyEnumeration(const PropertyEnumeration&) = default;
    ~PropertyEnumeration() override;

    // In the multi-part form, steps index past pseudo-property references.
    virtual void skipPseudo();
    bool hasMoreElements() override;
    // The name at index (the single key at index 1), then index moves on by two.
    java::lang::ObjectPtr nextElement() override;

    std::int32_t index = 1;
    FeatureStringFactoryPtr factory;
};

}  // namespace com::kest::map::tarnel::feature
