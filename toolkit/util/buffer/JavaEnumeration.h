#pragma once
// Walks an ObjectBuffer as it is at each call (not a snapshot), without a lock.
#include <cstdint>

#include "tolv/base/java/util/Enumeration.h"
#include "toolkit/util/buffer/ObjectBuffer.h"

namespace com::kest::map::tarnel::util::buffer {

TOLV_DECLARE_PTR(JavaEnumeration, java::lang::ObjectPtr);
class JavaEnumeration
    : public java::lang::Extends<JavaEnumeration, java::lang::Object, java::util::Enumeration> {
    TOLV_CLASS(JavaEnumeration, "com.kest.map.tarnel.util.buffer.JavaEnumeration", None)
public:
    explicit JavaEnumeration(const ObjectBufferPtr& buffer);
    JavaEnumeration(const JavaEnumeration&) = default;
    ~JavaEnumeration() override;

    bool hasMoreElements() override;
    // The element at the position, which then moves on; null, staying put, once the position has
    // reached the buffer's size.
    java::lang::ObjectPtr nextElement() override;

private:
    ObjectBufferPtr buffer;
    std::int32_t position = 0;
};

}  // namespace com::kest::map::tarnel::util::buffer
