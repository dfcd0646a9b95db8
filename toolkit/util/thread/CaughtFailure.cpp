#include "toolkit/util/thread/CaughtFailure.h"

#include <exception>

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/RuntimeException.h"

namespace com::kest::map::tarnel::util::thread {

using java::lang::String;

CaughtFailure CaughtFailure::current() {
    CaughtFailure failure;
    try {
        throw;
    } catch (const java::lang::ThrowablePtr& t) {
        failure.throwable = t;
    } catch (const char* text) {
        failure.text = String::fromUTF8(text);
    } catch (const std::exception& e) {
        failure.text = String::fromUTF8(e.what());
    } catch (...) {
        failure.text = String::fromUTF8("unknown exception");
    }
    return failure;
}

java::lang::ExceptionPtr CaughtFailure::asException() const {
    if (!throwable.isNull()) {
        if (java::lang::Object::instanceOf(throwable, java::lang::Exception::classInfo().get())) {
            return java::lang::ExceptionPtr(throwable);
        }
        return java::lang::ExceptionPtr(new java::lang::RuntimeException(throwable->toString()));
    }
    return java::lang::ExceptionPtr(new java::lang::RuntimeException(text));
}

}  // namespace com::kest::map::tarnel::util::thread
