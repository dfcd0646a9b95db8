#include "debug/Profiler.h"

#include "debug/PrintStreamProfileWriter.h"

namespace com::kest::debug {

namespace {

ProfileWriterPtr standardOutputWriter() { return ProfileWriterPtr(new PrintStreamProfileWriter()); }

}  // namespace

Profiler::~Profiler() = default;

GuardedReference<ProfileWriterPtr>& Profiler::profileWriter() {
    static GuardedReference<ProfileWriterPtr>* const writer =
        new GuardedReference<ProfileWriterPtr>(&standardOutputWriter);
    return *writer;
}

void Profiler::profile(const java::lang::StringPtr& category, std::int64_t millis, const java::lang::StringPtr& detail) {
    if (!enabled) return;
    const ProfileWriterPtr writer = profileWriter().get();
    if (writer.isNull()) return;
    writer->write(category, millis, detail);
}

TOLV_REGISTER_CLASS_AT_LOAD(Profiler)

}  // namespace com::kest::debug
