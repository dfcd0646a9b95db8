#pragma once
// A registered class of the conversion protocol that nothing raises; not a throwable.
#include "tolv/base/java/lang/ClassPattern.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(ConversionBufferFullException, lang::ObjectPtr);
class ConversionBufferFullException : public lang::Extends<ConversionBufferFullException, lang::Object> {
    TOLV_CLASS(ConversionBufferFullException, "tolv.base.java.io.ConversionBufferFullException", Default)
public:
    ConversionBufferFullException() = default;
    ConversionBufferFullException(const ConversionBufferFullException&) = default;
    ~ConversionBufferFullException() override;
};

}  // namespace tolv::base::java::io
