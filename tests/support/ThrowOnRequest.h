#pragma once
// What a test listener throws when asked: a runtime Exception, the runtime's "NOT IMPLEMENTED"
// text, or a standard exception.
#include <stdexcept>
#include <string>

#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/String.h"

namespace velmo::test {

enum class Throw { Nothing, Exception, NotImplemented, StdRuntimeError };

// The Exception carries the message; the standard exception's what() is the message.
inline void throwAsRequested(Throw what, const std::string& message) {
    namespace lang = ::tolv::base::java::lang;
    switch (what) {
        case Throw::Nothing:
            return;
        case Throw::Exception:
            throw lang::ExceptionPtr(new lang::Exception(lang::String::fromUTF8(message.c_str())));
        case Throw::NotImplemented:
            lang::throwNotImplemented();
        case Throw::StdRuntimeError:
            throw std::runtime_error(message);
    }
}

}  // namespace velmo::test
