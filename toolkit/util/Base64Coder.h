#pragma once
// Base64 of bytes (standard alphabet, "=" padding, no line breaks).
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"

namespace com::kest::map::tarnel::util {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(Base64Coder, java::lang::ObjectPtr);
class Base64Coder : public java::lang::Extends<Base64Coder, java::lang::Object> {
    TOLV_CLASS(Base64Coder, "com.kest.map.tarnel.util.Base64Coder", Default)
public:
    Base64Coder() = default;
    Base64Coder(const Base64Coder&) = default;
    ~Base64Coder() override;

    static java::lang::CharArrayPtr encode(const java::lang::ByteArrayPtr& bytes);
    // The first length bytes. ArrayIndexOutOfBoundsException for a length outside 0 .. the
    // array's length; OutOfMemoryError when the result would pass 2^31 - 1 units.
    static java::lang::CharArrayPtr encode(const java::lang::ByteArrayPtr& bytes, std::int32_t length);

protected:
    // "A" to "Z", "a" to "z", "0" to "9", "+", "/".
    TOLV_STATIC_FIELD(const java::lang::CharArrayPtr, encodeTable, makeTable())

private:
    static java::lang::CharArrayPtr makeTable();
};

}  // namespace com::kest::map::tarnel::util
