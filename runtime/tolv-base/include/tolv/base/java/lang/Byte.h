#pragma once
// 8-bit integers: the class object only; no instances are made.
#include "tolv/base/java/lang/Number.h"

namespace tolv::base::java::lang {

TOLV_DECLARE_PTR(Byte, NumberPtr);
class Byte : public Extends<Byte, Number> {
    TOLV_CLASS(Byte, "tolv.base.java.lang.Byte", None)
public:
    ~Byte() override;

private:
    Byte() = default;
};

}  // namespace tolv::base::java::lang
