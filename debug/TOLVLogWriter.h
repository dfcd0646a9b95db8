#pragma once
// Discards every log line. Installed when the library loads, so that a host sees no log line
// until it installs a PrintStreamLogWriter.
#include "debug/TimedLogWriter.h"

namespace com::kest::debug {

TOLV_DECLARE_PTR(TOLVLogWriter, TimedLogWriterPtr);
class TOLVLogWriter : public java::lang::Extends<TOLVLogWriter, TimedLogWriter> {
    TOLV_CLASS(TOLVLogWriter, "com.kest.debug.TOLVLogWriter", Default)
public:
    TOLVLogWriter() = default;
    TOLVLogWriter(const TOLVLogWriter&) = default;
    ~TOLVLogWriter() override;

    void write(const java::lang::StringPtr& line, const java::lang::ThrowablePtr& throwable) override;
};

}  // namespace com::kest::debug
