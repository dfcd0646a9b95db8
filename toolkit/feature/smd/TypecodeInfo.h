#pragma once
// One entry of a map file's type-code table: its index, its text, whether the load being prepared
// wants it, and the data section that holds its features (none when no section lists it).
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/smd/SMDLoadRequest.h"

namespace com::kest::map::tarnel::feature::smd {

TOLV_DECLARE_PTR(TypecodeInfo, java::lang::ObjectPtr);
class TypecodeInfo : public java::lang::Extends<TypecodeInfo, java::lang::Object> {
    TOLV_CLASS(TypecodeInfo, "com.kest.map.tarnel.feature.smd.TypecodeInfo", None)
public:
    TypecodeInfo() = default;
    TypecodeInfo(const TypecodeInfo&) = default;
    ~TypecodeInfo() override;

    std::int32_t index = -1;
    java::lang::StringPtr typecode;
    bool wanted = false;
    SMDLoadRequestPtr request;
};

}  // namespace com::kest::map::tarnel::feature::smd
