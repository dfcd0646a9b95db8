#pragma once
// The class object of the missing value; its instances are plain objects.
#include "tolv/base/java/lang/ClassPattern.h"

namespace tolv::base::java::lang {

TOLV_DECLARE_PTR(Void, ObjectPtr);
class Void : public Extends<Void, Object> {
    TOLV_CLASS(Void, "tolv.base.java.lang.Void", Default)
public:
    Void() = default;
    Void(const Void&) = default;
    ~Void() override;
};

}  // namespace tolv::base::java::lang
