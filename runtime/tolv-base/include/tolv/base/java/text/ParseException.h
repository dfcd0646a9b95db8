#pragma once
#include <cstdint>

#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/Exception.h"

namespace tolv::base::java::text {

TOLV_EXCEPTION(ParseException, lang::Exception, "tolv.base.java.text.ParseException", None, Custom,
        ParseException(const lang::StringPtr& message, std::int32_t errorOffset);
        std::int32_t getErrorOffset() const noexcept { return errorOffset_; }

    private:
        std::int32_t errorOffset_;);

}  // namespace tolv::base::java::text
