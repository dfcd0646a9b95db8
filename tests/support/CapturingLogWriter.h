#pragma once
// A log writer that records every call (level, message text, throwable) and can throw on request,
// for tests of code that logs through Debug.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "debug/Debug.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"

namespace velmo::test {

class CapturingLogWriter;
using CapturingLogWriterPtr = ::tolv::base::java::lang::TypedPtr<CapturingLogWriter, ::tolv::base::java::lang::ObjectPtr>;

class CapturingLogWriter : public ::tolv::base::java::lang::Extends<CapturingLogWriter, ::tolv::base::java::lang::Object,
                                                                     ::com::kest::debug::LogWriter> {
    TOLV_CLASS(CapturingLogWriter, "velmo.test.CapturingLogWriter", None)
public:
    struct Entry {
        std::int32_t level;
        std::string message;  // "null" for a null message
        ::tolv::base::java::lang::ThrowablePtr throwable;
    };

    CapturingLogWriter() = default;
    CapturingLogWriter(const CapturingLogWriter&) = delete;

    void log(std::int32_t level, const ::tolv::base::java::lang::StringPtr& message,
             const ::tolv::base::java::lang::ThrowablePtr& throwable) override {
        namespace lang = ::tolv::base::java::lang;
        {
            std::lock_guard<std::mutex> locked(mutex_);
            entries_.push_back({level, message.isNull() ? std::string("null") : std::string(message->toUTF8()), throwable});
            if (!throwWith_.empty()) {
                throw lang::ExceptionPtr(new lang::Exception(lang::String::fromUTF8(throwWith_.c_str())));
            }
        }
    }

    // Every later call throws an Exception with this message, after recording.
    void throwOnLog(const std::string& message) {
        std::lock_guard<std::mutex> locked(mutex_);
        throwWith_ = message;
    }

    std::vector<Entry> entries() const {
        std::lock_guard<std::mutex> locked(mutex_);
        return entries_;
    }

    // Forgets what was recorded so far.
    void clear() {
        std::lock_guard<std::mutex> locked(mutex_);
        entries_.clear();
    }
    // The messages alone, in order.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const Entry& e : entries()) out.push_back(e.message);
        return out;
    }

    // Installs a new one as Debug's writer.
    static CapturingLogWriterPtr install() {
        CapturingLogWriterPtr writer(new CapturingLogWriter());
        ::com::kest::debug::Debug::setLogWriter(::com::kest::debug::LogWriterPtr(writer.get()));
        return writer;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::string throwWith_;
};

}  // namespace velmo::test

