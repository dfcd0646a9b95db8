#pragma once
// An int out-parameter.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::util::holder {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(IntHolder, java::lang::ObjectPtr);
class IntHolder : public java::lang::Extends<IntHolder, java::lang::Object> {
    TOLV_CLASS(IntHolder, "com.kest.map.tarnel.util.holder.IntHolder", Default)
public:
    IntHolder() = default;
    IntHolder(const IntHolder&) = default;
    ~IntHolder() override;

    std::int32_t value = 0;
};

}  // namespace com::kest::map::tarnel::util::holder
