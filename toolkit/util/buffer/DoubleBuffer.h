#pragma once
// A growable array of doubles with the growth rule of ObjectBuffer. There is no add: users call
// setSize or ensureCapacity and write into array themselves. Takes no lock.
//
// An instance copy (clone) shares the array until either side replaces it.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"

namespace com::kest::map::tarnel::util::buffer {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(DoubleBuffer, java::lang::ObjectPtr);
class DoubleBuffer : public java::lang::Extends<DoubleBuffer, java::lang::Object> {
    TOLV_CLASS(DoubleBuffer, "com.kest.map.tarnel.util.buffer.DoubleBuffer", Default)
public:
    // No array, size 0.
    DoubleBuffer() = default;
    DoubleBuffer(const DoubleBuffer&) = default;
    ~DoubleBuffer() override;

    virtual void trimToSize();
    virtual void reset();

    // New positions hold 0.0. IllegalArgumentException for a negative n.
    void setSize(std::int32_t n);
    void ensureCapacity(std::int32_t minimum);
    // IllegalArgumentException for a negative n.
    void setCapacity(std::int32_t n);

    java::lang::DoubleArrayPtr array;
    std::int32_t size = 0;
};

}  // namespace com::kest::map::tarnel::util::buffer
