#pragma once
// Prints each log line, and the stack trace of its throwable, to a print stream.
#include "debug/GuardedReference.h"
#include "debug/TimedLogWriter.h"
#include "tolv/base/java/io/PrintStream.h"

namespace com::kest::debug {

TOLV_DECLARE_PTR(PrintStreamLogWriter, TimedLogWriterPtr);
class PrintStreamLogWriter : public java::lang::Extends<PrintStreamLogWriter, TimedLogWriter> {
    TOLV_CLASS(PrintStreamLogWriter, "com.kest.debug.PrintStreamLogWriter", None)
public:
    // NullPointerException for a null stream.
    explicit PrintStreamLogWriter(const java::io::PrintStreamPtr& out);
    // Shares the line buffer and the stream.
    PrintStreamLogWriter(const PrintStreamLogWriter&) = default;
    ~PrintStreamLogWriter() override;

    // The line as it stands (it ends with its own line feed), then the throwable's stack trace.
    void write(const java::lang::StringPtr& line, const java::lang::ThrowablePtr& throwable) override;
    // NullPointerException for a null stream.
    virtual void setPrintStream(const java::io::PrintStreamPtr& stream);

protected:
    GuardedReference<java::io::PrintStreamPtr> out;
};

}  // namespace com::kest::debug
