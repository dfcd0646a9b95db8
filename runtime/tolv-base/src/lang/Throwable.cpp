#include "tolv/base/java/lang/Throwable.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace tolv::base::java::lang {

Throwable::Throwable() { fillInStackTrace(); }

Throwable::Throwable(const StringPtr& message) {
    fillInStackTrace();
    message_ = message;
}

Throwable::Throwable(const Throwable& other) : Extends(other), backtrace(other.backtrace), message_(other.message_) {}

Throwable::~Throwable() = default;

StringPtr Throwable::toString() { throwNotImplemented(); }

StringPtr Throwable::getMessage() { return message_; }

StringPtr Throwable::getLocalizedMessage() { return getMessage(); }

void Throwable::printStackTrace(const io::PrintStreamPtr&) { throwNotImplemented(); }

void Throwable::printStackTrace() { throwNotImplemented(); }

void Throwable::printBacktrace(const io::PrintStreamPtr&) { throwNotImplemented(); }

ThrowablePtr Throwable::fillInStackTrace() { return ThrowablePtr(); }

}  // namespace tolv::base::java::lang
