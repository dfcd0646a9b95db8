#pragma once
// Where the log lines of Debug go.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringPtr.h"
#include "tolv/base/java/lang/Throwable.h"

namespace com::kest::debug {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(LogWriter);
class LogWriter : public java::lang::InterfaceExtends<LogWriter> {
    TOLV_INTERFACE(LogWriter, "com.kest.debug.LogWriter")
public:
    // One message at a level (1 error, 2 warning, 3 info); the throwable may be null. Implementing
    // classes provide it; this one throws "NOT IMPLEMENTED".
    virtual void log(std::int32_t level, const java::lang::StringPtr& message,
                     const java::lang::ThrowablePtr& throwable);
};

}  // namespace com::kest::debug
