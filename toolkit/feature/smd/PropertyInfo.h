#pragma once
// One entry of a map file's property-name table.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::feature::smd {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(PropertyInfo, java::lang::ObjectPtr);
class PropertyInfo : public java::lang::Extends<PropertyInfo, java::lang::Object> {
    TOLV_CLASS(PropertyInfo, "com.kest.map.tarnel.feature.smd.PropertyInfo", None)
public:
    PropertyInfo() = default;
    PropertyInfo(const PropertyInfo&) = default;
    ~PropertyInfo() override;

    std::int32_t index = -1;
    java::lang::StringPtr name;
    bool wanted = false;
};

}  // namespace com::kest::map::tarnel::feature::smd
