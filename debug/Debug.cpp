#include "debug/Debug.h"

#include <array>

#include "base/Saturate.h"
#include "debug/PrintStreamLogWriter.h"
#include "runtime/platform/Clock.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"

namespace com::kest::debug {

using java::lang::String;
using java::lang::StringPtr;
using java::lang::ThrowablePtr;

namespace {

LogWriterPtr standardOutputWriter() { return LogWriterPtr(new PrintStreamLogWriter(java::lang::System::out())); }

}  // namespace

Debug::~Debug() = default;

GuardedReference<LogWriterPtr>& Debug::logWriter() {
    static GuardedReference<LogWriterPtr>* const writer = new GuardedReference<LogWriterPtr>(&standardOutputWriter);
    return *writer;
}

void Debug::log(std::int32_t at, const StringPtr& message, const ThrowablePtr& throwable) {
    if (level < at) return;
    const LogWriterPtr writer = logWriter().get();
    if (writer.isNull()) return;
    writer->log(at, message, throwable);
}

void Debug::error(const StringPtr& message) { log(1, message, ThrowablePtr()); }

void Debug::error(const StringPtr& message, const ThrowablePtr& throwable) { log(1, message, throwable); }

void Debug::warning(const StringPtr& message) { log(2, message, ThrowablePtr()); }

void Debug::warning(const StringPtr& message, const ThrowablePtr& throwable) { log(2, message, throwable); }

void Debug::info(const StringPtr& message) { log(3, message, ThrowablePtr()); }

StringPtr Debug::getLevelName(std::int32_t levelNumber) {
    // Never destroyed, as the writer: a line may still be logged while the process exits.
    static const auto* const names = new std::array<StringPtr, 7>{
        String::fromUTF8(""),     String::fromUTF8("error"),   String::fromUTF8("warning"), String::fromUTF8("info"),
        String::fromUTF8("debug"), String::fromUTF8("verbose"), String::fromUTF8("all"),
    };
    return (*names)[levelNumber >= 0 && levelNumber <= 5 ? static_cast<std::size_t>(levelNumber) : 6];
}

std::int64_t Debug::elapsedTime() {
    const std::int64_t now = com::kest::platform::steadyClockMillis();
    return com::kest::base::saturatingSubtract(now, startTime);
}

void Debug::setLogWriter(const LogWriterPtr& writer) { logWriter().set(writer); }

TOLV_REGISTER_CLASS_AT_LOAD(Debug)

}  // namespace com::kest::debug
