#pragma once
// What a call throws, as a value a test can compare.
#include <string>

#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/Throwable.h"

namespace velmo::test {

// The message of the exception of reference type E that fn throws: "<no message>" when it has
// none, "<no exception>" when fn returns. Any other exception passes through.
template <class E, class Fn>
std::string failureOf(Fn fn) {
    try {
        fn();
    } catch (const E& e) {
        const tolv::base::java::lang::StringPtr message = e->getMessage();
        return message.isNull() ? std::string("<no message>") : std::string(message->toUTF8());
    }
    return "<no exception>";
}

}  // namespace velmo::test

namespace velmo::test {

// True when fn throws the runtime's plain text "NOT IMPLEMENTED".
template <class Fn>
bool notImplemented(Fn fn) {
    try {
        fn();
    } catch (const char* text) {
        return std::string(text) == "NOT IMPLEMENTED";
    }
    return false;
}

}  // namespace velmo::test
