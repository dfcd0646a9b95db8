#pragma once
// Prints each profile record as one line to a print stream or a file: the milliseconds since
// Debug's start time right-aligned in 10 characters, "ms|", the duration in 8, "ms|", the
// category in 15, "| " and the detail, ended by the stream's line separator. Without a stream
// records are dropped.
//
// A record is printed under the stream's monitor, so records from several threads stay whole.
// A replaced stream is only released, never flushed or closed.
#include <cstdint>

#include "debug/GuardedReference.h"
#include "debug/ProfileWriter.h"
#include "tolv/base/java/io/OutputStream.h"
#include "tolv/base/java/io/PrintStream.h"

namespace com::kest::debug {

TOLV_DECLARE_PTR(PrintStreamProfileWriter, java::lang::ObjectPtr);
class PrintStreamProfileWriter
    : public java::lang::Extends<PrintStreamProfileWriter, java::lang::Object, ProfileWriter> {
    TOLV_CLASS(PrintStreamProfileWriter, "com.kest.debug.PrintStreamProfileWriter", Default)
public:
    // On standard output.
    PrintStreamProfileWriter();
    explicit PrintStreamProfileWriter(const java::io::PrintStreamPtr& stream);
    // Shares the stream.
    PrintStreamProfileWriter(const PrintStreamProfileWriter&) = default;
    ~PrintStreamProfileWriter() override;

    // Null drops later records.
    virtual void setPrintStream(const java::io::PrintStreamPtr& stream);
    // A new print stream, without automatic flushing, over the stream.
    virtual void setOutputStream(const java::io::OutputStreamPtr& stream);
    // Writes to the named file. When it cannot be opened the error is logged and later records
    // are dropped.
    virtual void setFile(const java::lang::StringPtr& fileName);

    // A null category or detail prints "null".
    void write(const java::lang::StringPtr& category, std::int64_t millis, const java::lang::StringPtr& detail) override;

protected:
    GuardedReference<java::io::PrintStreamPtr> out;
};

}  // namespace com::kest::debug
