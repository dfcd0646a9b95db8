#pragma once
// Hands out the elements of a vector one by one, reading the vector live.
#include <cstdint>

#include "tolv/base/java/util/Enumeration.h"
#include "tolv/base/java/util/Vector.h"

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(VectorEnumerator, lang::ObjectPtr);
class VectorEnumerator : public lang::Extends<VectorEnumerator, lang::Object, Enumeration> {
    TOLV_CLASS(VectorEnumerator, "tolv.base.java.util.VectorEnumerator", None)
public:
    explicit VectorEnumerator(const VectorPtr& walked);
    VectorEnumerator(const VectorEnumerator&) = default;
    ~VectorEnumerator() override;

    // Reads the count without the vector's monitor.
    bool hasMoreElements() override;
    // NoSuchElementException "VectorEnumerator" when none is left.
    lang::ObjectPtr nextElement() override;

private:
    VectorPtr vector;
    std::int32_t count = 0;
};

}  // namespace tolv::base::java::util
