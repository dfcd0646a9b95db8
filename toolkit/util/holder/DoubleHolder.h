#pragma once
// A double out-parameter.
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::util::holder {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(DoubleHolder, java::lang::ObjectPtr);
class DoubleHolder : public java::lang::Extends<DoubleHolder, java::lang::Object> {
    TOLV_CLASS(DoubleHolder, "com.kest.map.tarnel.util.holder.DoubleHolder", Default)
public:
    DoubleHolder() = default;
    DoubleHolder(const DoubleHolder&) = default;
    ~DoubleHolder() override;

    double value = 0.0;
};

}  // namespace com::kest::map::tarnel::util::holder
