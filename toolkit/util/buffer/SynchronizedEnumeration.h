#pragma once
// Walks an ObjectBuffer as it is at each call, each step under the buffer's monitor, so that a
// step sees one consistent position and size; the walk as a whole is not atomic. Null at the end,
// and again on every later call.
#include <cstdint>

#include "toolkit/util/ObjectEnumeration.h"
#include "toolkit/util/buffer/ObjectBuffer.h"

namespace com::kest::map::tarnel::util::buffer {

TOLV_DECLARE_PTR(SynchronizedEnumeration, java::lang::ObjectPtr);
class SynchronizedEnumeration
    : public java::lang::Extends<SynchronizedEnumeration, java::lang::Object, ObjectEnumeration> {
    TOLV_CLASS(SynchronizedEnumeration, "com.kest.map.tarnel.util.buffer.SynchronizedEnumeration", None)
public:
    explicit SynchronizedEnumeration(const ObjectBufferPtr& buffer);
    SynchronizedEnumeration(const SynchronizedEnumeration&) = default;
    ~SynchronizedEnumeration() override;

    java::lang::ObjectPtr nextElement() override;

private:
    ObjectBufferPtr buffer;
    std::int32_t position = -1;
};

}  // namespace com::kest::map::tarnel::util::buffer
