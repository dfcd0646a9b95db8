#pragma once
// Turns each logged message into one line: the milliseconds since Debug's start time right-aligned
// in 10 characters, "ms|          |", the level name right-aligned in 15, "| ", the message and a
// line feed. Subclasses decide where the finished line goes.
//
// One line buffer is reused for every line. Its monitor is held from the start of a line to the
// end of write, so lines (with their stack traces) from several threads never interleave on one
// writer, nor on copies, which share the buffer.
#include <cstdint>

#include "debug/LogWriter.h"
#include "tolv/base/java/lang/StringBuffer.h"

namespace com::kest::debug {

TOLV_DECLARE_PTR(TimedLogWriter, java::lang::ObjectPtr);
class TimedLogWriter : public java::lang::Extends<TimedLogWriter, java::lang::Object, LogWriter> {
    TOLV_CLASS(TimedLogWriter, "com.kest.debug.TimedLogWriter", None)
public:
    TimedLogWriter();
    TimedLogWriter(const TimedLogWriter&) = default;
    ~TimedLogWriter() override;

    // Receives the finished line, which ends with its line feed, under the line buffer's monitor.
    virtual void write(const java::lang::StringPtr& line, const java::lang::ThrowablePtr& throwable) = 0;

    void log(std::int32_t level, const java::lang::StringPtr& message,
             const java::lang::ThrowablePtr& throwable) override;

protected:
    java::lang::StringBufferPtr lineBuffer;
};

}  // namespace com::kest::debug
