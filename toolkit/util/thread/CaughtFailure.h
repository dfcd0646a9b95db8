#pragma once
// What a catch-all handler of the worker and the timer caught: the exception object, or the text
// of anything else thrown ("NOT IMPLEMENTED" as a char*, a standard exception's what(), or
// "unknown exception"). Nothing thrown by a task, a listener or a runnable ends those threads.
#include "debug/Debug.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::util::thread {

namespace java = ::tolv::base::java;

struct CaughtFailure {
    // Null when no exception object was thrown; text holds what was.
    java::lang::ThrowablePtr throwable;
    java::lang::StringPtr text;

    // Only inside a catch handler.
    static CaughtFailure current();

    // The exception itself, or a RuntimeException carrying the text (an Error's text form).
    java::lang::ExceptionPtr asException() const;
};

// Inside a catch handler: logs message() at error level with what was caught, when errors are
// switched on: an exception object as the throwable, any other text appended as ": " + text. A
// failure of the logging itself is dropped.
template <class Message>
void logCaughtFailure(Message message) noexcept {
    try {
        if (!::com::kest::debug::Debug::errorEnabled) return;
        const CaughtFailure failure = CaughtFailure::current();
        if (failure.throwable.isNull()) {
            ::com::kest::debug::Debug::error(message() + ": " + failure.text);
        } else {
            ::com::kest::debug::Debug::error(message(), failure.throwable);
        }
    } catch (...) {
    }
}

}  // namespace com::kest::map::tarnel::util::thread
