#pragma once
// The toolkit's one logging front. Each call passes the level gate (level 0 logs nothing, 1 errors,
// 2 errors and warnings, 3 and above all three) and goes to the current writer in the caller's
// thread; an exception from the writer reaches the caller. Callers test the switch of a kind
// (errorEnabled, warningEnabled, infoEnabled) before they build a message; the calls themselves
// never look at the switches. Debug also owns the start time of the elapsed times in log lines
// and profile records.
//
// The level and the switches are atomics, constant-initialised: read and written as plain values,
// one load each. Nothing in the library changes them.
#include <atomic>
#include <cstdint>

#include "debug/GuardedReference.h"
#include "debug/LogWriter.h"
#include "debug/StartTime.h"

namespace com::kest::debug {

TOLV_DECLARE_PTR(Debug, java::lang::ObjectPtr);
class Debug : public java::lang::Extends<Debug, java::lang::Object> {
    TOLV_CLASS(Debug, "com.kest.debug.Debug", Default)
public:
    // An instance holds nothing; everything is static.
    Debug() = default;
    Debug(const Debug&) = default;
    ~Debug() override;

    static inline std::atomic<std::int32_t> level{10};
    static inline std::atomic<bool> errorEnabled{true};
    static inline std::atomic<bool> warningEnabled{true};
    static inline std::atomic<bool> infoEnabled{true};
    static inline StartTime startTime;

    static void error(const java::lang::StringPtr& message);
    static void error(const java::lang::StringPtr& message, const java::lang::ThrowablePtr& throwable);
    static void warning(const java::lang::StringPtr& message);
    static void warning(const java::lang::StringPtr& message, const java::lang::ThrowablePtr& throwable);
    static void info(const java::lang::StringPtr& message);

    // "" for 0, "error", "warning", "info", "debug", "verbose" for 1 to 5, "all" for any other level.
    static java::lang::StringPtr getLevelName(std::int32_t levelNumber);
    // Milliseconds since the start time; the first call gives 0, or -1 when the clock moved on
    // between its two readings.
    static std::int64_t elapsedTime();
    // Null silences all logging.
    static void setLogWriter(const LogWriterPtr& writer);

    // The writer, a PrintStreamLogWriter on standard output until replaced. Never destroyed:
    // threads still running while the process exits may log.
    static GuardedReference<LogWriterPtr>& logWriter();

private:
    static void log(std::int32_t at, const java::lang::StringPtr& message, const java::lang::ThrowablePtr& throwable);
};

}  // namespace com::kest::debug
