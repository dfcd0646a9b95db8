#pragma once
// Byte arrays and failures of the text classes, as values a test can compare.
#include <cstdint>
#include <string>
#include <vector>

#include "support/Failures.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringIndexOutOfBoundsException.h"

namespace text_test {

inline tolv::base::java::lang::ByteArrayPtr bytes(const std::vector<int>& values) {
    tolv::base::java::lang::ByteArrayPtr array(
        new tolv::base::java::lang::ByteArray(static_cast<std::int32_t>(values.size())));
    for (std::size_t i = 0; i < values.size(); ++i) array->data[i] = static_cast<std::int8_t>(values[i]);
    return array;
}

inline std::vector<int> contents(const tolv::base::java::lang::ByteArrayPtr& array) {
    std::vector<int> out;
    for (std::int32_t i = 0; i < array->length; ++i) out.push_back(static_cast<unsigned char>(array->data[i]));
    return out;
}

// The message of the StringIndexOutOfBoundsException that fn throws: "-" when it has none.
template <class Fn>
std::string indexFailure(Fn fn) {
    try {
        fn();
    } catch (const tolv::base::java::lang::StringIndexOutOfBoundsExceptionPtr& e) {
        tolv::base::java::lang::StringPtr message = e->getMessage();
        return message ? std::string(message->toUTF8()) : std::string("-");
    }
    return "no exception";
}

// True when fn throws a NullPointerException without a message.
template <class Fn>
bool throwsNullPointer(Fn fn) {
    try {
        fn();
    } catch (const tolv::base::java::lang::NullPointerExceptionPtr& e) {
        return e->getMessage().isNull();
    }
    return false;
}

// True when fn throws the plain text "NOT IMPLEMENTED".
template <class Fn>
bool throwsNotImplemented(Fn fn) {
    return velmo::test::notImplemented(fn);
}

}  // namespace text_test
