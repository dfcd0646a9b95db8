#pragma once
// The hook through which toolkit code reports how long a piece of work took. Callers test enabled
// before they measure or build any text; it is off at start and nothing in the library switches
// it on. A constant-initialised atomic: read and written as a plain value, one load.
#include <atomic>
#include <cstdint>

#include "debug/GuardedReference.h"
#include "debug/ProfileWriter.h"

namespace com::kest::debug {

TOLV_DECLARE_PTR(Profiler, java::lang::ObjectPtr);
class Profiler : public java::lang::Extends<Profiler, java::lang::Object> {
    TOLV_CLASS(Profiler, "com.kest.debug.Profiler", Default)
public:
    // An instance holds nothing; everything is static.
    Profiler() = default;
    Profiler(const Profiler&) = default;
    ~Profiler() override;

    static inline std::atomic<bool> enabled{false};

    // Hands the record to the writer, in the caller's thread, when enabled and there is a writer.
    static void profile(const java::lang::StringPtr& category, std::int64_t millis, const java::lang::StringPtr& detail);

    // The writer; callers replace it by assigning. Made, a PrintStreamProfileWriter on standard
    // output, at the first record with profiling on. Never destroyed: threads still running while
    // the process exits may report.
    static GuardedReference<ProfileWriterPtr>& profileWriter();
};

}  // namespace com::kest::debug
