#pragma once
// Runtime texts to and from narrow test text.
#include <string>

#include "tolv/base/java/lang/String.h"

namespace velmo::test {

// Null for a null pointer.
inline tolv::base::java::lang::StringPtr str(const char* s) {
    return s == nullptr ? tolv::base::java::lang::StringPtr() : tolv::base::java::lang::String::fromUTF8(s);
}

// "<null>" for a null reference.
inline std::string utf8(const tolv::base::java::lang::StringPtr& s) {
    return s.isNull() ? std::string("<null>") : std::string(s->toUTF8());
}

}  // namespace velmo::test
