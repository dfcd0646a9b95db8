#pragma once
// The property set without properties. One shared, immutable instance is the properties of every
// feature that has none; writes are refused.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/props/PropertySet.h"

namespace com::kest::map::tarnel::feature::props {

TOLV_DECLARE_PTR(EmptyPropertySet, PropertySetPtr);
class EmptyPropertySet : public java::lang::Extends<EmptyPropertySet, PropertySet> {
    TOLV_CLASS(EmptyPropertySet, "com.kest.map.tarnel.feature.props.EmptyPropertySet", Default)
public:
    EmptyPropertySet() = default;
    // A new, separate set: the copy is never the shared instance.
    EmptyPropertySet(const EmptyPropertySet&) = default;
    ~EmptyPropertySet() override;

    // Null for every key.
    java::lang::ObjectPtr getProperty(const java::lang::StringPtr& key) override;
    // 0.
    std::int32_t size() override;
    // Both the shared empty enumeration.
    java::util::EnumerationPtr keys() override;
    java::util::EnumerationPtr elements() override;
    // RuntimeException "properties cannot be set".
    void setProperty(const java::lang::StringPtr& key, const java::lang::ObjectPtr& value) override;
    // RuntimeException "properties cannot be removed", whatever the key.
    void removeProperty(const java::lang::StringPtr& key) override;
    // Nothing.
    void clear() override;

    // Made on first use.
    TOLV_STATIC_FIELD(const EmptyPropertySetPtr, instance, new EmptyPropertySet())
};

}  // namespace com::kest::map::tarnel::feature::props
