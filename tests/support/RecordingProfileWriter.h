#pragma once
// A profile writer that records every call (category, milliseconds, detail text), for tests of
// code that reports through Profiler.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "debug/ProfileWriter.h"
#include "debug/Profiler.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"

namespace velmo::test {

class RecordingProfileWriter;
using RecordingProfileWriterPtr =
    ::tolv::base::java::lang::TypedPtr<RecordingProfileWriter, ::tolv::base::java::lang::ObjectPtr>;

class RecordingProfileWriter
    : public ::tolv::base::java::lang::Extends<RecordingProfileWriter, ::tolv::base::java::lang::Object,
                                               ::com::kest::debug::ProfileWriter> {
    TOLV_CLASS(RecordingProfileWriter, "velmo.test.RecordingProfileWriter", None)
public:
    struct Record {
        std::string category;  // "null" for a null text
        std::int64_t millis;
        std::string detail;  // "null" for a null text
    };

    RecordingProfileWriter() = default;
    RecordingProfileWriter(const RecordingProfileWriter&) = delete;

    void write(const ::tolv::base::java::lang::StringPtr& category, std::int64_t millis,
               const ::tolv::base::java::lang::StringPtr& detail) override {
        std::lock_guard<std::mutex> locked(mutex_);
        records_.push_back({utf8(category), millis, utf8(detail)});
    }

    std::vector<Record> records() const {
        std::lock_guard<std::mutex> locked(mutex_);
        return records_;
    }

    // The detail texts alone, in order.
    std::vector<std::string> details() const {
        std::vector<std::string> out;
        for (const Record& r : records()) out.push_back(r.detail);
        return out;
    }

    // Installs a new one as the profiler's writer and switches profiling on.
    static RecordingProfileWriterPtr install() {
        RecordingProfileWriterPtr writer(new RecordingProfileWriter());
        ::com::kest::debug::Profiler::profileWriter() = ::com::kest::debug::ProfileWriterPtr(writer.get());
        ::com::kest::debug::Profiler::enabled = true;
        return writer;
    }

private:
    static std::string utf8(const ::tolv::base::java::lang::StringPtr& s) {
        return s.isNull() ? std::string("null") : std::string(s->toUTF8());
    }

    mutable std::mutex mutex_;
    std::vector<Record> records_;
};

}  // namespace velmo::test
