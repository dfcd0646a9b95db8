#include "debug/TimedLogWriter.h"

#include "debug/Debug.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::debug {

using java::lang::String;
using java::lang::StringPtr;

namespace {

void appendRightAligned(const java::lang::StringBufferPtr& buffer, const StringPtr& text, std::int32_t width) {
    for (std::int32_t i = text->length(); i < width; ++i) buffer->append(u' ');
    buffer->append(text);
}

}  // namespace

TimedLogWriter::TimedLogWriter() : lineBuffer(new java::lang::StringBuffer()) {}

TimedLogWriter::~TimedLogWriter() = default;

void TimedLogWriter::log(std::int32_t level, const StringPtr& message, const java::lang::ThrowablePtr& throwable) {
    static const StringPtr* const afterTime = new StringPtr(String::fromUTF8("ms|          |"));
    static const StringPtr* const afterLevel = new StringPtr(String::fromUTF8("| "));
    java::lang::MonitorGuard whole(lineBuffer);
    lineBuffer->setLength(0);
    appendRightAligned(lineBuffer, String::valueOf(static_cast<long long>(Debug::elapsedTime())), 10);
    lineBuffer->append(*afterTime);
    appendRightAligned(lineBuffer, Debug::getLevelName(level), 15);
    lineBuffer->append(*afterLevel);
    // A null message appends "null".
    lineBuffer->append(message);
    lineBuffer->append(u'\n');
    write(lineBuffer->toString(), throwable);
}

TOLV_REGISTER_CLASS_AT_LOAD(TimedLogWriter)

}  // namespace com::kest::debug
